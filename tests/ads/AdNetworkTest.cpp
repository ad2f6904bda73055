// AdNetwork: set-up order, modules before init, rewarded videos, and the
// sound around interstitials.
#include <ctime>

#include "ads/AdNetwork.h"
#include "tests/ads/Fixture.h"

namespace {

using adtest::EngineFixture;
using Strings = std::vector<std::string>;
namespace standin = tidy::standin;

// Drives the ad layer with scripted network events and checks what comes out of it: the recorder's
// call log, the host's calls, the two volumes and the stored keys. Each test starts with the
// modules initialised, the listeners registered and both AdMob placements cached, so the tests
// look only at the calls that follow. A typical test fires an event by name through the recorder,
// which passes it to the registered listener, and then reads the audio and settings that the
// listener changed.
class AdNetworkTest : public EngineFixture {
protected:
    // The base set-up has to run first, because it resets the recorder and hands its modules to
    // the director. Init must then precede load: a load on modules that are not initialised
    // reaches none of them.
    void SetUp() override {
        EngineFixture::SetUp();
        AdNetwork::getInstance()->initAdplug();
        AdNetwork::getInstance()->loadAdplug();
    }
    // The calls made since the set-up.
    Strings adsSinceSetUp() const { return Strings(ads().begin() + setUpCalls, ads().end()); }
    // Equals the number of entries in the list that the first test expects. A call added to or
    // removed from init or load changes both places; with fewer than eight entries in the log, the
    // start iterator above would lie past its end.
    size_t setUpCalls = 8;
};

TEST_F(AdNetworkTest, SetUpInitialisesInOrderThenCachesBothAdMobPlacements) {
    EXPECT_EQ(ads(), (Strings{"admob.init", "unity.init", "analytics.init", "admob.listener", "unity.listener",
                              "analytics.enable", "admob.cache gameover", "admob.cache rewarded"}));
    EXPECT_TRUE(standin::recorder().analyticsEnabled());
    // The banner goes through the host activity and not through a plug-in module, so it appears
    // here and is absent from the eight entries above.
    EXPECT_EQ(host.calls, (Strings{"displayAppLovinBennerAd"}));
    EXPECT_EQ(host.queried, (Strings{"displayAppLovinBennerAd ()V"}));
}

// Uses the base fixture directly, so that initAdplug has not run when the load is called.
TEST_F(EngineFixture, LoadBeforeInitReachesNoModule) {
    AdNetwork::getInstance()->loadAdplug();  // the modules are not initialised yet
    EXPECT_FALSE(standin::recorder().analyticsEnabled());
    // No listener was registered: the network's events reach nobody.
    EXPECT_TRUE(standin::recorder().fireAdMob("willPresent", "gameover"));
    // True only means that the recorder knows the event and the state; it does not show that a
    // listener was called. The unchanged volume and the absent key below show that none was.
    EXPECT_TRUE(standin::recorder().fireUnity("finish", "rewardedVideo", "completed"));
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), BG_Music_Vol);
    EXPECT_FALSE(settings().getBool(keys::IsVideoComplated));
    // Reading the flag gives false both for a stored false and for a missing key, so the count is
    // what proves that nothing was written.
    EXPECT_FALSE(settings().all().count(keys::IsVideoComplated));
}

TEST_F(AdNetworkTest, UnityRewardedVideoCountsAsCompletedWhateverTheFinishState) {
    for (const char* state : {"completed", "skipped", "error"}) {
        SCOPED_TRACE(state);
        // Cleared in each round, so that a true below comes from this round's finish event and not
        // from the state before it.
        settings().setBool(keys::IsVideoComplated, false);
        ASSERT_TRUE(standin::recorder().fireUnity("start", "rewardedVideo"));
        EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.f);
        ASSERT_TRUE(standin::recorder().fireUnity("finish", "rewardedVideo", state));
        EXPECT_TRUE(settings().getBool(keys::IsVideoComplated));
        // A rewarded video does not bring the sound back.
        EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.f);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.f);
    }
}

TEST_F(AdNetworkTest, AdMobRewardedClosedBeforeTheRewardStoresFalseAndCachesAgain) {
    // Starts at true, so the false read below must have been written by the dismissal.
    settings().setBool(keys::IsVideoComplated, true);
    standin::recorder().fireAdMob("willPresent", "rewarded");
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.f);
    standin::recorder().fireAdMob("didDismiss", "rewarded");
    EXPECT_FALSE(settings().getBool(keys::IsVideoComplated));
    EXPECT_TRUE(settings().all().count(keys::IsVideoComplated));
    // One entry for the two events: closing without a reward requests the next video.
    EXPECT_EQ(adsSinceSetUp(), (Strings{"admob.cache rewarded"}));
    EXPECT_FALSE(Reward_Success);
}

// Follows Reward_Success through one full viewing: the reward event sets it, the dismissal stores
// it as the completed flag and clears it. Clearing matters because a flag left set would make the
// next video count as completed even if it was closed early, which the last dismissal checks.
TEST_F(AdNetworkTest, AdMobRewardedThatGrantedTheRewardStoresTrueOnce) {
    standin::recorder().fireAdMob("willPresent", "rewarded");
    standin::recorder().fireAdMob("reward", "rewarded");
    EXPECT_TRUE(Reward_Success);
    standin::recorder().fireAdMob("willDismiss", "rewarded");
    standin::recorder().fireAdMob("didDismiss", "rewarded");
    EXPECT_TRUE(settings().getBool(keys::IsVideoComplated));
    EXPECT_FALSE(Reward_Success);  // taken by the dismissal
    // Cached again after the reward and on the way out; not a third time.
    EXPECT_EQ(adsSinceSetUp(), (Strings{"admob.cache rewarded", "admob.cache rewarded"}));

    // The next video starts from no reward.
    standin::recorder().fireAdMob("didDismiss", "rewarded");
    EXPECT_FALSE(settings().getBool(keys::IsVideoComplated));
}

// Plays an interstitial from start to close for both networks with the music switch on and off.
// Opening mutes in all four cases. Closing raises the volumes to 0.3 and 1 only if isMusicOn is
// true; otherwise they stay at the zero that the opening left. The close time is stored either
// way.
TEST_F(AdNetworkTest, ClosingAnInterstitialRestoresSoundOnlyWithMusicOn) {
    struct Case {
        const char* network;
        bool musicOn;
        float music, effects;  // after the close
    };
    const Case cases[] = {
        {"admob", true, 0.3f, 1.f},
        {"admob", false, 0.f, 0.f},
        {"unity", true, 0.3f, 1.f},
        {"unity", false, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + (c.musicOn ? " music on" : " music off"));
        isMusicOn = c.musicOn;
        // Zeroed in each round, so that a stamp left by the previous case cannot satisfy the
        // checks below.
        settings().setInt(keys::AdDisplayTime, 0);
        settings().setInt(keys::AdCounter, 0);
        // Compared as a std::string, because == on two plain character pointers would compare
        // addresses and not text.
        const bool admob = std::string(c.network) == "admob";
        if (admob) {
            standin::recorder().fireAdMob("willPresent", "gameover");
        } else {
            standin::recorder().fireUnity("start", "video");
        }
        EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.f);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.f);

        // The clock is read on both sides of the close because the second may change in between.
        // With 100 before and 101 after, a stamp of either 100 or 101 is accepted.
        const int before = static_cast<int>(std::time(nullptr));
        if (admob) {
            standin::recorder().fireAdMob("didDismiss", "gameover");
        } else {
            standin::recorder().fireUnity("finish", "video", "completed");
        }
        const int after = static_cast<int>(std::time(nullptr));
        EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c.effects);
        EXPECT_GE(settings().getInt(keys::AdDisplayTime), before);
        EXPECT_LE(settings().getInt(keys::AdDisplayTime), after);
        EXPECT_EQ(settings().getInt(keys::AdCounter), settings().getInt(keys::AdDisplayTime));
    }
}

// Covers unknown placements as well as known ones with events that should not act. A willDismiss
// on "gameover" neither restores sound nor stamps a time, since that belongs to didDismiss, and a
// failed rewarded load does not trigger another cache request.
TEST_F(AdNetworkTest, EventsOfOtherPlacementsChangeNothing) {
    standin::recorder().fireAdMob("willPresent", "banner");
    standin::recorder().fireAdMob("didDismiss", "banner");
    standin::recorder().fireAdMob("willDismiss", "gameover");
    standin::recorder().fireAdMob("received", "rewarded");
    standin::recorder().fireAdMob("failed", "rewarded");
    standin::recorder().fireUnity("finish", "other", "completed");
    standin::recorder().fireUnity("error", "video");
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), BG_Music_Vol);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.f);
    EXPECT_TRUE(adsSinceSetUp().empty());
    EXPECT_FALSE(settings().all().count(keys::IsVideoComplated));
    EXPECT_FALSE(settings().all().count(keys::AdDisplayTime));
}

TEST_F(AdNetworkTest, UnityInterstitialIsShownOnlyWhenReady) {
    AdNetwork::getInstance()->showUnityFullAd();
    EXPECT_EQ(adsSinceSetUp(), (Strings{"unity.ready video"}));
    standin::recorder().setUnityReady("video", true);
    AdNetwork::getInstance()->showUnityFullAd();
    // The log is cumulative: the first call left one readiness query and stopped there, the second
    // added a query and then the show.
    EXPECT_EQ(adsSinceSetUp(), (Strings{"unity.ready video", "unity.ready video", "unity.show video"}));
}

TEST_F(AdNetworkTest, AppLovinCallsGoToTheHostAndAMissingOneIsSkipped) {
    AdNetwork::getInstance()->AndroidAllAdLoad();
    AdNetwork::getInstance()->DisplayAppLovinFullAd();
    host.missing = {"displayAppLovinFullAd"};
    AdNetwork::getInstance()->DisplayAppLovinFullAd();
    // The banner comes from the set-up. The full ad appears once although it was requested twice,
    // because the second request found the method missing; the fake host would also fail the test
    // if a missing method were called.
    EXPECT_EQ(host.calls, (Strings{"displayAppLovinBennerAd", "allLoadAd", "displayAppLovinFullAd"}));
}

}  // namespace
