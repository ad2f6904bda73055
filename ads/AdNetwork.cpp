// AdNetwork: set-up, showing, and the reactions to the networks' callbacks.
//
//   1. singleton and set-up
//   2. showing and closing interstitials
//   3. AdMob listener
//   4. Unity Ads listener
#include "ads/AdNetwork.h"

#include <cstdint>
#include <ctime>

#include "engine/Director.h"
#include "game/Globals.h"
#include "game/HostActivity.h"
#include "game/NativeBridge.h"

namespace {

const char* const kAdMobInterstitial = "gameover";
const char* const kAdMobRewarded = "rewarded";
const char* const kUnityInterstitial = "video";
const char* const kUnityRewarded = "rewardedVideo";

// The services are looked up on every call instead of being kept. Any module pointer in the result
// may be null, so each caller tests the one it needs before using it.
const eng::Plugins& plugins() { return eng::Director::instance().services().plugins; }

void cacheAdMob(const char* placement) {
    if (eng::AdMobModule* admob = plugins().adMob) admob->cache(placement);
}

int32_t unixNow() { return static_cast<int32_t>(std::time(nullptr)); }

}  // namespace

// --- 1. singleton and set-up ------------------------------------------------------------

AdNetwork* AdNetwork::getInstance() {
    // The initialiser runs once, on the first call, so init() cannot run twice. Nothing deletes
    // the object, which keeps the listener pointers handed out in loadAdplug() valid for the rest
    // of the process.
    static AdNetwork* instance = [] {
        auto* network = new AdNetwork();
        network->init();
        return network;
    }();
    return instance;
}

bool AdNetwork::init() { return eng::Layer::init(); }

void AdNetwork::AndroidAllAdLoad() { HostCalls::allLoadAd(); }

void AdNetwork::initAdplug() {
    // Each module is optional: a null one is skipped and the others are still initialised.
    if (eng::AdMobModule* admob = plugins().adMob) admob->init();
    if (eng::UnityAdsModule* unity = plugins().unityAds) unity->init();
    if (eng::AnalyticsModule* analytics = plugins().analytics) analytics->init();
}

void AdNetwork::loadAdplug() {
    // The listeners go in before the first cache requests below, so a callback caused by those
    // requests finds its receiver.
    if (eng::AdMobModule* admob = plugins().adMob) admob->setListener(this);
    if (eng::UnityAdsModule* unity = plugins().unityAds) unity->setListener(this);
    if (eng::AnalyticsModule* analytics = plugins().analytics) analytics->setAnalyticsCollectionEnabled(true);
    cacheAdMob(kAdMobInterstitial);
    cacheAdMob(kAdMobRewarded);
    HostCalls::displayAppLovinBennerAd();
}

// --- 2. showing and closing interstitials -------------------------------------------------

void AdNetwork::DisplayAppLovinFullAd() { HostCalls::displayAppLovinFullAd(); }

void AdNetwork::showUnityFullAd() {
    eng::UnityAdsModule* unity = plugins().unityAds;
    // When the placement is not ready the call does nothing, and the caller gets no sign of it.
    if (unity && unity->isReady(kUnityInterstitial)) unity->show(kUnityInterstitial);
}

// Three routes end here: adMobDidDismiss() for "gameover", unityAdsFinish() for "video", and the
// host callback fulladCloseAnroid. A change here therefore affects the interstitials of all of
// them.
void AdNetwork::FullAdComplateTapCloseBtn() {
    NativeBridge* bridge = NativeBridge::getInstance();
    bridge->SoundOn();
    // The clock is read once so that both keys hold the same second. AppShell also writes
    // AdCounter at launch, but sets it back by SECOND_AFTER_AD.
    const int32_t now = unixNow();
    bridge->SetUserDefaultInt(keys::AdDisplayTime, now);
    bridge->SetUserDefaultInt(keys::AdCounter, now);
}

// --- 3. AdMob listener --------------------------------------------------------------------

void AdNetwork::adMobReceived(const std::string&) {}
void AdNetwork::adMobFailed(const std::string&) {}
void AdNetwork::adMobWillLeave(const std::string&) {}

void AdNetwork::adMobWillPresent(const std::string& placement) {
    if (placement == kAdMobInterstitial || placement == kAdMobRewarded) NativeBridge::getInstance()->SoundOff();
}

void AdNetwork::adMobReward(const std::string&) {
    // The reward is only noted here. adMobDidDismiss() stores it when the video closes, so
    // Reward_Success carries the result from one callback to the other.
    Reward_Success = true;
    cacheAdMob(kAdMobRewarded);
}

void AdNetwork::adMobWillDismiss(const std::string& placement) {
    if (placement == kAdMobRewarded) cacheAdMob(kAdMobRewarded);
}

void AdNetwork::adMobDidDismiss(const std::string& placement) {
    if (placement == kAdMobRewarded) {
        // The flag is copied and cleared before anything else, so one reward cannot count for the
        // next video. Reward then dismiss stores true; a second dismiss without a new reward
        // stores false.
        const bool rewarded = Reward_Success;
        Reward_Success = false;
        NativeBridge::getInstance()->SetUserDefaultBool(keys::IsVideoComplated, rewarded);
        // After a reward, adMobReward() has already requested the next video, so this request is
        // made just for a close without one.
        if (!rewarded) cacheAdMob(kAdMobRewarded);
    } else if (placement == kAdMobInterstitial) {
        FullAdComplateTapCloseBtn();
    }
}

// --- 4. Unity Ads listener ----------------------------------------------------------------

void AdNetwork::unityAdsReady(const std::string&) {}
void AdNetwork::unityAdsClick(const std::string&) {}
void AdNetwork::unityAdsError(const std::string&) {}

// The placement is not checked, so any Unity ad that starts silences the game. For "video",
// unityAdsFinish() brings the sound back through FullAdComplateTapCloseBtn().
void AdNetwork::unityAdsStart(const std::string&) { NativeBridge::getInstance()->SoundOff(); }

void AdNetwork::unityAdsFinish(const std::string& placement, eng::UnityFinishState) {
    if (placement == kUnityRewarded)
        NativeBridge::getInstance()->SetUserDefaultBool(keys::IsVideoComplated, true);
    else if (placement == kUnityInterstitial)
        FullAdComplateTapCloseBtn();
}
