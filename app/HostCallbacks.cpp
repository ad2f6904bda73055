// The game-side effects of the host activity's callbacks, and their table by name.
#include "app/HostCallbacks.h"

#include <map>

#include "ads/AdNetwork.h"
#include "app/Globals.h"
#include "app/NativeBridge.h"
#include "engine/Log.h"

namespace tidy::hostcb {

const std::string& applovinIdSet() { return build::appLovinSdkKey(); }

void fulladCloseAnroid() { AdNetwork::getInstance()->FullAdComplateTapCloseBtn(); }
void ViewScale() { NativeBridge::getInstance()->GameAdsScaleSet(0.87f, 1); }
void resetViewScale() { NativeBridge::getInstance()->GameAdsScaleSet(1.0f, 1); }
void soundOn() { NativeBridge::getInstance()->SoundOn(); }
void soundOff() { NativeBridge::getInstance()->SoundOff(); }
void bannerAdNotShow() {}
void rewardAdShowDone() {}
void rewardAdShowFailed() {}
void vungleFullAdNotLoad() {}

namespace {

void keyAsked() {}  // the key itself goes only to the host

const std::map<std::string, void (*)()>& table() {
    static const std::map<std::string, void (*)()> t = {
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
    return t;
}

}  // namespace

bool call(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) {
        eng::log("host callback: unknown '%s'", name.c_str());
        return false;
    }
    it->second();
    return true;
}

const std::vector<std::string>& names() {
    static const std::vector<std::string> n = {
        "applovinIdSet", "fulladCloseAnroid", "ViewScale", "resetViewScale", "soundOn",
        "soundOff", "bannerAdNotShow", "rewardAdShowDone", "rewardAdShowFailed", "vungleFullAdNotLoad",
    };
    return n;
}

}  // namespace tidy::hostcb
