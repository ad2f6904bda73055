// Static calls on the host activity's class, with a cache of method ids.
#include "platform/android/AndroidHost.h"

#include "engine/Log.h"
#include "platform/android/Jvm.h"

namespace tidy::android {

// The cache key is the pair of name and signature, so overloads of one name keep separate ids. A
// failed lookup is stored as null as well, which spares the class a second query for a method it
// lacks.
jmethodID AndroidHost::method(JNIEnv* env, const std::string& name, const std::string& signature) {
    jclass cls = hostClass();
    // Leaving before the cache is touched keeps a missing environment or class from being
    // remembered as a missing method, so a later call can still succeed.
    if (!env || !cls) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto key = std::make_pair(name, signature);
    auto it = methods_.find(key);
    if (it != methods_.end()) return it->second;
    jmethodID id = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (clearException(env)) id = nullptr;  // NoSuchMethodError: the host lacks it
    methods_.emplace(std::move(key), id);
    return id;
}

void AndroidHost::afterCall(JNIEnv* env, const std::string& name) {
    if (clearException(env)) eng::log("host activity: %s threw; ignored", name.c_str());
}

bool AndroidHost::hasMethod(const std::string& name, const std::string& signature) {
    return method(currentEnv(), name, signature) != nullptr;
}

void AndroidHost::callVoid(const std::string& name) {
    JNIEnv* env = currentEnv();
    // This also covers a null env: method() then returns null, and the function leaves before env
    // is dereferenced.
    jmethodID id = method(env, name, "()V");
    if (!id) return;
    env->CallStaticVoidMethod(hostClass(), id);
    afterCall(env, name);
}

bool AndroidHost::callBool(const std::string& name) {
    JNIEnv* env = currentEnv();
    jmethodID id = method(env, name, "()Z");
    if (!id) return false;
    const jboolean result = env->CallStaticBooleanMethod(hostClass(), id);
    // Checked before result is used, because the value returned by a Java method that threw has no
    // meaning.
    if (clearException(env)) {
        eng::log("host activity: %s threw; answered false", name.c_str());
        return false;
    }
    return result == JNI_TRUE;
}

void AndroidHost::callVoidInt(const std::string& name, int value) {
    JNIEnv* env = currentEnv();
    jmethodID id = method(env, name, "(I)V");
    if (!id) return;
    env->CallStaticVoidMethod(hostClass(), id, static_cast<jint>(value));
    afterCall(env, name);
}

AndroidHost* host() {
    static AndroidHost* h = new AndroidHost();  // never destroyed: JNI threads may outlive statics
    return h;
}

}  // namespace tidy::android
