// The host activity over JNI: static methods of the class named by the build
// setting HostActivityClassPath, looked up by name and signature. A method the
// class lacks is skipped silently; a method that throws is logged and its
// exception cleared, so no Java exception is ever left pending. Any thread may
// call: threads the VM does not know are attached as needed.
//
// The Android backend puts host() into eng::Director::Services::host.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <jni.h>

#include "engine/Platform.h"

namespace tidy::android {

class AndroidHost : public eng::HostActivity {
public:
    bool hasMethod(const std::string& name, const std::string& signature) override;
    void callVoid(const std::string& name) override;
    bool callBool(const std::string& name) override;
    void callVoidInt(const std::string& name, int value) override;

private:
    // The static method, or null when the class lacks it (the answer is kept).
    jmethodID method(JNIEnv* env, const std::string& name, const std::string& signature);
    void afterCall(JNIEnv* env, const std::string& name);

    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, jmethodID> methods_;
};

// The process's one JNI host.
AndroidHost* host();

}  // namespace tidy::android
