// The VM handle, per-thread environments (attach on demand, detach at thread
// exit) and the host activity's class.
#include "platform/android/Jvm.h"

#include <atomic>

#include "engine/Log.h"

namespace tidy::android {

namespace {

std::atomic<JavaVM*> vm_{nullptr};
std::atomic<jclass> hostClass_{nullptr};

// Detaches a thread that we attached, when that thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attached;

}  // namespace

void setJavaVm(JavaVM* vm) { vm_ = vm; }
JavaVM* javaVm() { return vm_; }

JNIEnv* currentEnv() {
    JavaVM* vm = vm_;
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) {
        eng::log("jni: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    JNIEnv* attachedEnv = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attachedEnv), nullptr) != JNI_OK) {
        eng::log("jni: could not attach a thread to the VM");
        return nullptr;
    }
    attached.vm = vm;
    return attachedEnv;
}

void setHostClass(jclass cls) { hostClass_ = cls; }
jclass hostClass() { return hostClass_; }

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace tidy::android
