// The Java VM the library was loaded into, and the host activity's class.
// Both are set once by JNI_OnLoad, before any other JNI call can reach us.
#pragma once

#include <jni.h>

namespace tidy::android {

void setJavaVm(JavaVM* vm);
JavaVM* javaVm();

// The calling thread's JNIEnv; a thread the VM does not know is attached (and
// detached again when it ends). Null when no VM is loaded or attaching fails.
JNIEnv* currentEnv();

// Global reference to the host activity's class; null when it was not found.
void setHostClass(jclass cls);
jclass hostClass();

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env);

}  // namespace tidy::android
