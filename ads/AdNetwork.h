// AdNetwork: the one place through which the game shows advertisements.
// AdMob and Unity Ads go through the plug-in layer, AppLovin through the host
// activity. It silences the game while a network's full-screen ad covers it,
// restores the sound when an interstitial closes, and stores the outcome of
// rewarded videos. A process-wide singleton, never shown, never destroyed.
//
// Placements: AdMob "gameover" (interstitial), "rewarded" (rewarded video);
// Unity Ads "video" (interstitial), "rewardedVideo" (rewarded video).
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Plugins.h"

class AdNetwork : public eng::Layer, public eng::AdMobListener, public eng::UnityAdsListener {
public:
    static AdNetwork* getInstance();
    bool init() override;

    // --- set-up (the splash screen) ---------------------------------------------
    void AndroidAllAdLoad();   // host "allLoadAd"
    void initAdplug();         // AdMob, Unity Ads, then analytics
    void loadAdplug();         // listeners, analytics on, AdMob caches, AppLovin banner

    // --- showing (the loading screen) ---------------------------------------------
    void DisplayAppLovinFullAd();
    void showUnityFullAd();
    void FullAdComplateTapCloseBtn();   // an interstitial closed

    // --- AdMob listener -------------------------------------------------------------
    void adMobReceived(const std::string& placement) override;
    void adMobFailed(const std::string& placement) override;
    void adMobWillPresent(const std::string& placement) override;
    void adMobReward(const std::string& placement) override;
    void adMobWillDismiss(const std::string& placement) override;
    void adMobDidDismiss(const std::string& placement) override;
    void adMobWillLeave(const std::string& placement) override;

    // --- Unity Ads listener ---------------------------------------------------------
    void unityAdsReady(const std::string& placement) override;
    void unityAdsStart(const std::string& placement) override;
    void unityAdsFinish(const std::string& placement, eng::UnityFinishState state) override;
    void unityAdsClick(const std::string& placement) override;
    void unityAdsError(const std::string& placement) override;

    std::string_view className() const override { return "AdNetwork"; }
};
