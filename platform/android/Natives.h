// The native methods the host activity calls, registered on its class.
#pragma once

#include <jni.h>

namespace tidy::android {

// Registers each of the ten natives on `cls`; a native the class does not
// declare is logged and skipped. Returns how many were registered.
int registerNatives(JNIEnv* env, jclass cls);

}  // namespace tidy::android
