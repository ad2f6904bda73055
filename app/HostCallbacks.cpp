// The game-side effects of the host activity's callbacks, and their table by name.
#include "app/HostCallbacks.h"

#include "ads/AdNetwork.h"
#include "engine/Log.h"
#include "game/Globals.h"
#include "game/NativeBridge.h"

namespace tidy::hostcb {

// This hands back the key itself, so it is kept out of the table below, whose entries return
// nothing.
const std::string& applovinIdSet() { return build::appLovinSdkKey(); }

// An interstitial of the host activity closes the same way as a plug-in one: sound on, then both
// ad time stamps.
void fulladCloseAnroid() { AdNetwork::getInstance()->FullAdComplateTapCloseBtn(); }
void ViewScale() { NativeBridge::getInstance()->GameAdsScaleSet(0.87f, 1); }
void resetViewScale() { NativeBridge::getInstance()->GameAdsScaleSet(1.0f, 1); }
void soundOn() { NativeBridge::getInstance()->SoundOn(); }
void soundOff() { NativeBridge::getInstance()->SoundOff(); }
// The empty callbacks still have rows in the table, so call() accepts their names instead of
// logging them as unknown.
void bannerAdNotShow() {}
void rewardAdShowDone() {}
void rewardAdShowFailed() {}
void vungleFullAdNotLoad() {}

namespace {

void keyAsked() {}  // the key itself goes only to the host

// call() invokes the effect without a null check, so every row needs a real function, even one
// that does nothing.
struct Callback {
    const char* name;
    void (*effect)();
};
// Both call() and names() read this table, so a new callback needs just one row. Keep
// "applovinIdSet" first, as names() returns the rows in this order.
constexpr Callback kCallbacks[] = {
    {"applovinIdSet", &keyAsked},
    {"fulladCloseAnroid", &fulladCloseAnroid},
    {"ViewScale", &ViewScale},
    {"resetViewScale", &resetViewScale},
    {"soundOn", &soundOn},
    {"soundOff", &soundOff},
    {"bannerAdNotShow", &bannerAdNotShow},
    {"rewardAdShowDone", &rewardAdShowDone},
    {"rewardAdShowFailed", &rewardAdShowFailed},
    {"vungleFullAdNotLoad", &vungleFullAdNotLoad},
};

}  // namespace

bool call(const std::string& name) {
    for (const Callback& c : kCallbacks) {
        if (name == c.name) {
            c.effect();
            return true;
        }
    }
    eng::log("host callback: unknown '%s'", name.c_str());
    return false;
}

const std::vector<std::string>& names() {
    // The list is built on the first call and then reused, so the returned reference stays valid.
    static const std::vector<std::string> n = [] {
        std::vector<std::string> all;
        for (const Callback& c : kCallbacks) all.emplace_back(c.name);
        return all;
    }();
    return n;
}

}  // namespace tidy::hostcb
