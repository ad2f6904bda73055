// The ad and analytics plug-in layer: AdMob, Unity Ads and Firebase Analytics
// modules as the game sees them. The real networks do not exist on a desktop;
// platform/standin records every call and lets scenarios drive the listeners.
// Calls made before a module's init() have no effect.
#pragma once

#include <map>
#include <string>

namespace eng {

class AdMobListener {
public:
    virtual ~AdMobListener() = default;
    virtual void adMobReceived(const std::string& placement) = 0;
    virtual void adMobFailed(const std::string& placement) = 0;
    virtual void adMobWillPresent(const std::string& placement) = 0;
    virtual void adMobReward(const std::string& placement) = 0;
    virtual void adMobWillDismiss(const std::string& placement) = 0;
    virtual void adMobDidDismiss(const std::string& placement) = 0;
    virtual void adMobWillLeave(const std::string& placement) = 0;
};

enum class UnityFinishState { Completed, Skipped, Error };

class UnityAdsListener {
public:
    virtual ~UnityAdsListener() = default;
    virtual void unityAdsReady(const std::string& placement) = 0;
    virtual void unityAdsStart(const std::string& placement) = 0;
    virtual void unityAdsFinish(const std::string& placement, UnityFinishState state) = 0;
    virtual void unityAdsClick(const std::string& placement) = 0;
    virtual void unityAdsError(const std::string& placement) = 0;
};

class AdMobModule {
public:
    virtual ~AdMobModule() = default;
    virtual void init() = 0;
    virtual void setListener(AdMobListener* listener) = 0;
    virtual void cache(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;
};

class UnityAdsModule {
public:
    virtual ~UnityAdsModule() = default;
    virtual void init() = 0;
    virtual void setListener(UnityAdsListener* listener) = 0;
    virtual bool isReady(const std::string& placement) = 0;
    virtual void show(const std::string& placement) = 0;
};

class AnalyticsModule {
public:
    virtual ~AnalyticsModule() = default;
    virtual void init() = 0;
    virtual void setAnalyticsCollectionEnabled(bool on) = 0;
    virtual void logEvent(const std::string& event, const std::map<std::string, std::string>& params) = 0;
};

struct Plugins {
    AdMobModule* adMob = nullptr;
    UnityAdsModule* unityAds = nullptr;
    AnalyticsModule* analytics = nullptr;
};

}  // namespace eng
