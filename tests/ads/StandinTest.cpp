// The recording plug-in stand-ins: what they record, what reaches the
// listeners, and calls made before init().
#include "platform/standin/Recorder.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using tidy::standin::Recorder;

// Exercises the recorder and its modules directly, without the game's ad code in between. The two
// spies turn each listener call into a line of text that begins with the event name the recorder
// is fired with, so a test can compare whole sequences, order included. Most tests build a local
// Recorder, take its modules, initialise them, register a spy and then fire events. Leaving out
// the init is a case of its own.
struct AdMobSpy : eng::AdMobListener {
    void adMobReceived(const std::string& p) override { seen.push_back("received " + p); }
    void adMobFailed(const std::string& p) override { seen.push_back("failed " + p); }
    void adMobWillPresent(const std::string& p) override { seen.push_back("willPresent " + p); }
    void adMobReward(const std::string& p) override { seen.push_back("reward " + p); }
    void adMobWillDismiss(const std::string& p) override { seen.push_back("willDismiss " + p); }
    void adMobDidDismiss(const std::string& p) override { seen.push_back("didDismiss " + p); }
    void adMobWillLeave(const std::string& p) override { seen.push_back("willLeave " + p); }
    Strings seen;
};

// The finish state is written as its enum number, so "completed", "skipped" and "error" show up as
// 0, 1 and 2 in the expected lists.
struct UnitySpy : eng::UnityAdsListener {
    void unityAdsReady(const std::string& p) override { seen.push_back("ready " + p); }
    void unityAdsStart(const std::string& p) override { seen.push_back("start " + p); }
    void unityAdsFinish(const std::string& p, eng::UnityFinishState s) override {
        seen.push_back("finish " + p + " " + std::to_string(static_cast<int>(s)));
    }
    void unityAdsClick(const std::string& p) override { seen.push_back("click " + p); }
    void unityAdsError(const std::string& p) override { seen.push_back("error " + p); }
    Strings seen;
};

// Separates the two things the recorder keeps: the log of calls, which grows even before init, and
// their effects, which need it. The event, for instance, leaves "analytics.log MainScreen" in the
// log but no entry in analytics().
TEST(Standin, CallsBeforeInitAreRecordedButHaveNoEffect) {
    Recorder rec;
    eng::Plugins m = rec.modules();
    AdMobSpy admob;
    UnitySpy unity;
    rec.setUnityReady("video", true);
    m.adMob->setListener(&admob);
    m.unityAds->setListener(&unity);
    // The placement was marked ready above, yet the answer is no until the module is initialised.
    EXPECT_FALSE(m.unityAds->isReady("video"));
    m.analytics->logEvent("MainScreen", {{"item_id", "Id1"}, {"item_name", "MainScreen"}});
    // True because the event name is known; the empty spies below show that it was not delivered.
    EXPECT_TRUE(rec.fireAdMob("reward", "rewarded"));
    EXPECT_TRUE(rec.fireUnity("start", "video"));
    EXPECT_TRUE(admob.seen.empty());
    EXPECT_TRUE(unity.seen.empty());
    EXPECT_TRUE(rec.analytics().empty());
    // Holds only calls made on the modules. Marking a placement ready and firing events are the
    // test's own actions and leave no entry.
    EXPECT_EQ(rec.ads(), (Strings{"admob.listener", "unity.listener", "unity.ready video", "analytics.log MainScreen"}));
}

TEST(Standin, EventsReachTheRegisteredListeners) {
    Recorder rec;
    eng::Plugins m = rec.modules();
    AdMobSpy admob;
    UnitySpy unity;
    // Init comes before the events are fired, since an uninitialised module passes nothing on to
    // its listener.
    m.adMob->init();
    m.unityAds->init();
    m.adMob->setListener(&admob);
    m.unityAds->setListener(&unity);
    for (const char* e : {"received", "failed", "willPresent", "reward", "willDismiss", "didDismiss", "willLeave"})
        EXPECT_TRUE(rec.fireAdMob(e, "gameover")) << e;
    EXPECT_EQ(admob.seen, (Strings{"received gameover", "failed gameover", "willPresent gameover", "reward gameover",
                                   "willDismiss gameover", "didDismiss gameover", "willLeave gameover"}));
    EXPECT_TRUE(rec.fireUnity("start", "video"));
    EXPECT_TRUE(rec.fireUnity("finish", "video", "completed"));
    EXPECT_TRUE(rec.fireUnity("finish", "rewardedVideo", "skipped"));
    EXPECT_TRUE(rec.fireUnity("finish", "rewardedVideo", "error"));
    EXPECT_TRUE(rec.fireUnity("click", "video"));
    EXPECT_TRUE(rec.fireUnity("error", "video"));
    EXPECT_EQ(unity.seen, (Strings{"start video", "finish video 0", "finish rewardedVideo 1", "finish rewardedVideo 2",
                                   "click video", "error video"}));
}

// The return value tells a misspelt event from one that nobody hears. Unity is not initialised
// here, but that is not why its events are refused: known events return true even then, as the
// test of calls before init shows.
TEST(Standin, UnknownEventsAndStatesAreRefused) {
    Recorder rec;
    AdMobSpy admob;
    rec.modules().adMob->init();
    rec.modules().adMob->setListener(&admob);
    EXPECT_FALSE(rec.fireAdMob("dismiss", "gameover"));
    EXPECT_FALSE(rec.fireAdMob("", "gameover"));
    // A finish event needs one of the three known states; an empty one is refused like any unknown
    // word, with no default taken.
    EXPECT_FALSE(rec.fireUnity("finish", "video", ""));
    EXPECT_FALSE(rec.fireUnity("finish", "video", "done"));
    EXPECT_FALSE(rec.fireUnity("ready", "video"));  // readiness is setUnityReady
    EXPECT_TRUE(admob.seen.empty());
}

// The listener hears only the change from not ready to ready. Three settings of "video" (true,
// true, false) therefore give a single "ready video", and withdrawing readiness is silent.
TEST(Standin, UnityReadinessIsPerPlacementAndAnnouncedOnce) {
    Recorder rec;
    eng::Plugins m = rec.modules();
    UnitySpy unity;
    m.unityAds->init();
    m.unityAds->setListener(&unity);
    EXPECT_FALSE(m.unityAds->isReady("video"));
    rec.setUnityReady("video", true);
    rec.setUnityReady("video", true);
    EXPECT_TRUE(m.unityAds->isReady("video"));
    EXPECT_FALSE(m.unityAds->isReady("rewardedVideo"));
    rec.setUnityReady("video", false);
    EXPECT_FALSE(m.unityAds->isReady("video"));
    EXPECT_EQ(unity.seen, (Strings{"ready video"}));
}

// Reset clears the logs and the initialised state but leaves the module objects in place, so
// pointers obtained earlier stay usable. Code that holds on to the modules across a reset depends
// on this, and has to initialise them again before events are kept.
TEST(Standin, AnalyticsKeepsItsTwoParametersAndResetKeepsModuleAddresses) {
    Recorder rec;
    eng::Plugins before = rec.modules();
    before.analytics->init();
    before.analytics->logEvent("Level4", {{"item_id", "LId4"}, {"item_name", "ToiletClean"}});
    ASSERT_EQ(rec.analytics().size(), 1u);
    EXPECT_EQ(rec.analytics()[0].itemId, "LId4");
    EXPECT_EQ(rec.analytics()[0].itemName, "ToiletClean");

    rec.reset();
    EXPECT_TRUE(rec.ads().empty());
    EXPECT_TRUE(rec.analytics().empty());
    EXPECT_FALSE(rec.analyticsInitialised());
    eng::Plugins after = rec.modules();
    EXPECT_EQ(before.adMob, after.adMob);
    EXPECT_EQ(before.analytics, after.analytics);
    // Goes through the pointer taken before the reset on purpose: it still reaches the module,
    // which ignores the event until the next init.
    before.analytics->logEvent("Level4", {});
    EXPECT_TRUE(rec.analytics().empty());  // not initialised again yet
}

}  // namespace
