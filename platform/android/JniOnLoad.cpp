// Library load: keep the VM, run the game's native start-up entry (it
// creates the application object), find the host activity's class once (on
// the loading thread, whose class loader knows the application's classes) and
// register the natives on it.
#include <jni.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/Globals.h"
#include "platform/android/Jvm.h"
#include "platform/android/Natives.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    using namespace tidy::android;
    setJavaVm(vm);
    eng::appNativeInit();
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        eng::log("jni: no environment at load");
        return JNI_VERSION_1_6;
    }
    jclass local = env->FindClass(HostActivityClassPath.c_str());
    if (!local) {
        clearException(env);
        eng::log("jni: host activity class %s not found; host calls are skipped", HostActivityClassPath.c_str());
        return JNI_VERSION_1_6;
    }
    auto cls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    setHostClass(cls);
    registerNatives(env, cls);
    return JNI_VERSION_1_6;
}
