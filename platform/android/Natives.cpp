// The host activity's callbacks. The activity may call them from any of its
// threads; each one (except "applovinIdSet", which answers at once) is handed
// to the engine's main thread and acts there at the next frame, in the order
// the calls arrived.
#include "platform/android/Natives.h"

#include "app/HostCallbacks.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/android/Jvm.h"

namespace tidy::android {

namespace {

void post(const char* name, void (*callback)()) {
    eng::Director::instance().postToMainThread([name, callback] {
        eng::logTagged(eng::LogLevel::Debug, "host", "%s", name);
        callback();
    });
}

jstring JNICALL applovinIdSet(JNIEnv* env, jclass) {
    return env->NewStringUTF(tidy::hostcb::applovinIdSet().c_str());
}

void JNICALL fulladCloseAnroid(JNIEnv*, jclass) { post("fulladCloseAnroid", &tidy::hostcb::fulladCloseAnroid); }
void JNICALL ViewScale(JNIEnv*, jclass) { post("ViewScale", &tidy::hostcb::ViewScale); }
void JNICALL resetViewScale(JNIEnv*, jclass) { post("resetViewScale", &tidy::hostcb::resetViewScale); }
void JNICALL soundOn(JNIEnv*, jclass) { post("soundOn", &tidy::hostcb::soundOn); }
void JNICALL soundOff(JNIEnv*, jclass) { post("soundOff", &tidy::hostcb::soundOff); }
void JNICALL bannerAdNotShow(JNIEnv*, jclass) { post("bannerAdNotShow", &tidy::hostcb::bannerAdNotShow); }
void JNICALL rewardAdShowDone(JNIEnv*, jclass) { post("rewardAdShowDone", &tidy::hostcb::rewardAdShowDone); }
void JNICALL rewardAdShowFailed(JNIEnv*, jclass) { post("rewardAdShowFailed", &tidy::hostcb::rewardAdShowFailed); }
void JNICALL vungleFullAdNotLoad(JNIEnv*, jclass) { post("vungleFullAdNotLoad", &tidy::hostcb::vungleFullAdNotLoad); }

// The second parameter is the class for static natives and the activity for
// instance natives; neither is used, so the activity may declare them either way.
const JNINativeMethod kNatives[] = {
    {const_cast<char*>("applovinIdSet"), const_cast<char*>("()Ljava/lang/String;"), reinterpret_cast<void*>(&applovinIdSet)},
    {const_cast<char*>("fulladCloseAnroid"), const_cast<char*>("()V"), reinterpret_cast<void*>(&fulladCloseAnroid)},
    {const_cast<char*>("ViewScale"), const_cast<char*>("()V"), reinterpret_cast<void*>(&ViewScale)},
    {const_cast<char*>("resetViewScale"), const_cast<char*>("()V"), reinterpret_cast<void*>(&resetViewScale)},
    {const_cast<char*>("soundOn"), const_cast<char*>("()V"), reinterpret_cast<void*>(&soundOn)},
    {const_cast<char*>("soundOff"), const_cast<char*>("()V"), reinterpret_cast<void*>(&soundOff)},
    {const_cast<char*>("bannerAdNotShow"), const_cast<char*>("()V"), reinterpret_cast<void*>(&bannerAdNotShow)},
    {const_cast<char*>("rewardAdShowDone"), const_cast<char*>("()V"), reinterpret_cast<void*>(&rewardAdShowDone)},
    {const_cast<char*>("rewardAdShowFailed"), const_cast<char*>("()V"), reinterpret_cast<void*>(&rewardAdShowFailed)},
    {const_cast<char*>("vungleFullAdNotLoad"), const_cast<char*>("()V"), reinterpret_cast<void*>(&vungleFullAdNotLoad)},
};

}  // namespace

int registerNatives(JNIEnv* env, jclass cls) {
    int registered = 0;
    for (const JNINativeMethod& native : kNatives) {
        // One at a time: a native the class lacks must not keep the others out.
        if (env->RegisterNatives(cls, &native, 1) == JNI_OK) {
            ++registered;
        } else {
            clearException(env);
            eng::log("host activity declares no native %s %s", native.name, native.signature);
        }
    }
    return registered;
}

}  // namespace tidy::android
