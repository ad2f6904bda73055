// Test hooks for JniBridgeTest.java: a second library, loaded after the
// game's, that sets the engine up, steps its frames on the calling Java
// thread (the test's main thread) and reports what the host callbacks did.
#include <jni.h>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "game/Globals.h"
#include "game/HostActivity.h"
#include "platform/android/AndroidHost.h"

namespace {

// Guards acted and keyLogged, because log lines can arrive from any thread while Java reads the
// results. mainThread needs no lock: it is set before the sink is installed.
std::mutex mutex;
std::thread::id mainThread;
std::vector<std::string> acted;  // "name@main" / "name@other"
bool keyLogged = false;          // a log line held the AppLovin SDK key

// Must be called first, on the Java main thread: the thread that runs it is the one later reported
// as "@main". The sink goes in before the director is touched, so lines logged during set-up are
// caught as well.
void JNICALL setUp(JNIEnv*, jclass) {
    mainThread = std::this_thread::get_id();
    eng::setLogSink([](eng::LogLevel, const std::string& tag, const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        const std::string& key = build::appLovinSdkKey();
        // An empty key has to be ruled out, since find of an empty string matches every line. The
        // check comes before the tag filter below, so it covers lines of all tags.
        if (!key.empty() && (line.find(key) != std::string::npos || tag.find(key) != std::string::npos))
            keyLogged = true;
        if (tag != "host") return;
        acted.push_back(line + (std::this_thread::get_id() == mainThread ? "@main" : "@other"));
    });
    eng::Director& director = eng::Director::instance();
    director.reset();
    eng::Director::Services services;
    services.host = tidy::android::host();
    director.setServices(services);
    // Music, volumes and ad scale start from known values, so that a change made by a host
    // callback shows up in the audio and sceneScaleY hooks.
    isMusicOn = true;
    director.audio().setBackgroundMusicVolume(BG_Music_Vol);
    director.audio().setEffectsVolume(1.f);
    director.settings().setFloat(keys::AdScale, 1.f);
    director.runWithScene(eng::Scene::create());
    director.step(1.f / 60.f);
}

void JNICALL stepFrames(JNIEnv*, jclass, jint count) {
    // Each step is a fixed 1/60 s of engine time, however long the call really takes: a count of
    // 60 is one second.
    for (jint i = 0; i < count; ++i) eng::Director::instance().step(1.f / 60.f);
}

// Calls the host the way the game does, on the calling thread. The calls without a result can be
// followed only through the "host" log lines; the two answers come back in one string as name=true
// or name=false, split by a space.
jstring JNICALL callHostFromGame(JNIEnv* env, jclass) {
    HostCalls::allLoadAd();
    HostCalls::displayAppLovinBennerAd();
    const bool full = HostCalls::displayAppLovinFullAd();
    const bool online = HostCalls::NetworkisConnected();
    HostCalls::callShare();  // the activity lacks it
    HostCalls::AlertDialougeBox(0);
    std::string answer = std::string("displayAppLovinFullAd=") + (full ? "true" : "false") +
                         " NetworkisConnected=" + (online ? "true" : "false");
    return env->NewStringUTF(answer.c_str());
}

jboolean JNICALL networkFromNativeThread(JNIEnv*, jclass) {
    bool online = false;
    // A new native thread starts out unattached to the Java VM, so the host call has to obtain its
    // own JNIEnv there. join comes before online is read, and it blocks the caller meanwhile, so
    // the call must not wait for that thread.
    std::thread worker([&] { online = HostCalls::NetworkisConnected(); });
    worker.join();
    return online ? JNI_TRUE : JNI_FALSE;
}

// Joins the entries with spaces, as in "a@main b@other". Reading does not clear the list, so each
// answer holds everything since the start.
jstring JNICALL actedSoFar(JNIEnv* env, jclass) {
    std::string all;
    {
        // The lock covers only the copying; the JNI call below runs without it.
        std::lock_guard<std::mutex> lock(mutex);
        for (const std::string& a : acted) all += (all.empty() ? "" : " ") + a;
    }
    return env->NewStringUTF(all.c_str());
}

// Music volume first, then effects, with two decimals each, so a volume of 1 reads "1.00".
jstring JNICALL audio(JNIEnv* env, jclass) {
    eng::AudioEngine& a = eng::Director::instance().audio();
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", a.backgroundMusicVolume(), a.effectsVolume());
    return env->NewStringUTF(text);
}

jfloat JNICALL sceneScaleY(JNIEnv*, jclass) {
    eng::Scene* scene = eng::Director::instance().runningScene();
    // NaN cannot be mistaken for a scale when no scene is running.
    return scene ? scene->scaleY() : NAN;
}

jint JNICALL settingInt(JNIEnv* env, jclass, jstring key) {
    const char* k = env->GetStringUTFChars(key, nullptr);
    // The value is read before the characters are released, as k is invalid afterwards. The key
    // must not be null here.
    const int value = eng::Director::instance().settings().getInt(k);
    env->ReleaseStringUTFChars(key, k);
    return value;
}

jboolean JNICALL wasKeyLogged(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(mutex);
    return keyLogged ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL hasApplication(JNIEnv*, jclass) {
    return eng::Application::instance() ? JNI_TRUE : JNI_FALSE;
}

// The comparison is made on this side, so Java learns only yes or no and not the key itself. Null
// answers no, as GetStringUTFChars needs a real string.
jboolean JNICALL isConfiguredKey(JNIEnv* env, jclass, jstring key) {
    if (!key) return JNI_FALSE;
    const char* k = env->GetStringUTFChars(key, nullptr);
    const bool same = build::appLovinSdkKey() == k;
    env->ReleaseStringUTFChars(key, k);
    return same ? JNI_TRUE : JNI_FALSE;
}

// The casts serve jni.h headers that declare these fields as plain char*. The first name is the
// Java one and may differ from the function's, as "acted" does; the signature must match the Java
// declaration exactly or registration fails.
#define HOOK(name, sig, fn) {const_cast<char*>(name), const_cast<char*>(sig), reinterpret_cast<void*>(fn)}
const JNINativeMethod kHooks[] = {
    HOOK("setUp", "()V", &setUp),
    HOOK("stepFrames", "(I)V", &stepFrames),
    HOOK("callHostFromGame", "()Ljava/lang/String;", &callHostFromGame),
    HOOK("networkFromNativeThread", "()Z", &networkFromNativeThread),
    HOOK("acted", "()Ljava/lang/String;", &actedSoFar),
    HOOK("audio", "()Ljava/lang/String;", &audio),
    HOOK("sceneScaleY", "()F", &sceneScaleY),
    HOOK("settingInt", "(Ljava/lang/String;)I", &settingInt),
    HOOK("isConfiguredKey", "(Ljava/lang/String;)Z", &isConfiguredKey),
    HOOK("hasApplication", "()Z", &hasApplication),
    HOOK("wasKeyLogged", "()Z", &wasKeyLogged),
};
#undef HOOK

}  // namespace

// Runs when Java loads the library and binds the hooks to the test class, whose name is set at
// build time. JNI_ERR makes the load itself fail, so a missing class or a wrong signature shows at
// once and not at the first call.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass cls = env->FindClass(TIDY_JNI_TEST_CLASS);
    if (!cls) return JNI_ERR;
    if (env->RegisterNatives(cls, kHooks, sizeof kHooks / sizeof kHooks[0]) != JNI_OK) return JNI_ERR;
    return JNI_VERSION_1_6;
}
