// Stand-ins for the ad and analytics plug-in layer (AdMob, Unity Ads,
// Firebase Analytics) on the desktop and in headless runs. The real networks
// do not exist here: the modules record what the game asks of them, and the
// scenario runner (or the desktop's demo-ad card) plays the networks' part by
// firing listener events.
//
// What is recorded (main thread only; no locking):
//   ads()        every call the game made into the plug-in layer, in order, as
//                a short string, whether or not it took effect:
//                  "admob.init"  "admob.listener"  "admob.cache gameover"
//                  "admob.show rewarded"
//                  "unity.init"  "unity.listener"  "unity.ready video"
//                  "unity.show video"
//                  "analytics.init"  "analytics.enable" / "analytics.disable"
//                  "analytics.log MainScreen"
//   analytics()  the events the analytics module actually logged:
//                {event, item_id, item_name}. An event logged before
//                "analytics.init" is lost: it shows in ads() but not here.
//
// Calls before a module's init() have no effect: setListener is ignored (so no
// listener event reaches the game), isReady answers false, cache and show do
// nothing, and analytics events are dropped. They are still listed in ads(),
// because that list is what the game asked for.
//
// Driving the networks (what `ad admob ...` / `ad unity ...` do):
//   fireAdMob(event, placement)         event: received failed willPresent
//                                       reward willDismiss didDismiss willLeave
//   fireUnity(event, placement, state)  event: start finish click error;
//                                       state (finish only): completed skipped error
//   setUnityReady(placement, ready)     what isReady(placement) answers from now
//                                       on (default: not ready); becoming ready
//                                       also tells the listener (unityAdsReady)
// fire* return false for an unknown event or state (nothing happens then); a
// valid event with no listener registered is accepted and reaches nobody.
//
// modules() returns the three modules for eng::Director::Services::plugins.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Plugins.h"

namespace tidy::standin {

struct AnalyticsEvent {
    std::string event;
    std::string itemId;    // "item_id"
    std::string itemName;  // "item_name"
};

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    eng::Plugins modules();

    const std::vector<std::string>& ads() const { return ads_; }
    const std::vector<AnalyticsEvent>& analytics() const { return analytics_; }

    bool fireAdMob(const std::string& event, const std::string& placement);
    bool fireUnity(const std::string& event, const std::string& placement, const std::string& state = "");
    void setUnityReady(const std::string& placement, bool ready);

    bool adMobInitialised() const;
    bool unityInitialised() const;
    bool analyticsInitialised() const;
    bool analyticsEnabled() const;

    // Back to the state of a fresh process: nothing initialised or recorded.
    // The modules keep their addresses, so installed services stay valid.
    void reset();

    // Used by the modules.
    void record(std::string call) { ads_.push_back(std::move(call)); }
    void logAnalytics(AnalyticsEvent e) { analytics_.push_back(std::move(e)); }
    bool unityReady(const std::string& placement) const;

private:
    struct Modules;
    std::unique_ptr<Modules> modules_;
    std::vector<std::string> ads_;
    std::vector<AnalyticsEvent> analytics_;
    std::map<std::string, bool> unityReady_;
};

// The process's one recorder.
Recorder& recorder();

}  // namespace tidy::standin
