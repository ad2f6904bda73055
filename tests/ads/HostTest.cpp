// The host-activity calls (by name and JNI signature, missing ones skipped)
// and the game-side effects of the host's callbacks.
#include "app/HostCallbacks.h"
#include "engine/Node.h"
#include "game/HostActivity.h"
#include "tests/ads/Fixture.h"

namespace {

using adtest::EngineFixture;
using Strings = std::vector<std::string>;

// Checks both directions between game and host: outgoing HostCalls against the fake host's record
// of queries and calls, and incoming callbacks, fired by name, against their effect on volumes,
// settings and scene scale. The body is empty because the base fixture already installs the host;
// the class only gives these tests their own suite name.
class HostTest : public EngineFixture {};

// The order here fixes the order of the lists expected below, so a call added or moved changes
// them too.
void callAll() {
    HostCalls::allLoadAd();
    HostCalls::displayAppLovinBennerAd();
    HostCalls::displayAppLovinFullAd();
    HostCalls::NetworkisConnected();
    HostCalls::callShare();
    HostCalls::AlertDialougeBox(0);
}

TEST_F(HostTest, EachCallAsksForItsNameAndSignature) {
    callAll();
    EXPECT_EQ(host.queried, (Strings{"allLoadAd ()V", "displayAppLovinBennerAd ()V", "displayAppLovinFullAd ()Z",
                                     "NetworkisConnected ()Z", "callShare ()V", "AlertDialougeBox (I)V"}));
    EXPECT_EQ(host.calls, (Strings{"allLoadAd", "displayAppLovinBennerAd", "displayAppLovinFullAd",
                                   "NetworkisConnected", "callShare", "AlertDialougeBox 0"}));
}

TEST_F(HostTest, MissingMethodsAreSkippedAndBoolCallsAnswerFalse) {
    // The fake host answers true by default, so the false answers further down can only come from
    // the methods being missing.
    EXPECT_TRUE(HostCalls::NetworkisConnected());
    host.missing = {"NetworkisConnected", "displayAppLovinFullAd", "callShare", "AlertDialougeBox"};
    // Drops the record of the successful call above, so that the final list shows only what got
    // through while four of the six methods were missing.
    host.calls.clear();
    EXPECT_FALSE(HostCalls::NetworkisConnected());
    EXPECT_FALSE(HostCalls::displayAppLovinFullAd());
    callAll();
    EXPECT_EQ(host.calls, (Strings{"allLoadAd", "displayAppLovinBennerAd"}));
}

// Without the fixture and with empty services there is no host to ask, and the bool calls must
// still give a definite false.
TEST(HostCallsNoHost, EveryCallIsSkippedWithoutAHost) {
    eng::Director::instance().setServices({});
    callAll();
    EXPECT_FALSE(HostCalls::NetworkisConnected());
    EXPECT_FALSE(HostCalls::displayAppLovinFullAd());
}

// Shows that the two callbacks are not symmetrical: soundOff mutes whatever the switch says, while
// soundOn acts only when isMusicOn is true. The starting volumes differ from every restored or
// muted value, so an untouched volume can be told from a changed one.
TEST_F(HostTest, SoundCallbacksFollowTheMusicSwitch) {
    struct Case {
        bool musicOn;
        const char* callback;
        float music, effects;  // starting from 0.04 and 0.5
    };
    const Case cases[] = {
        {true, "soundOn", 0.3f, 1.f},
        {false, "soundOn", 0.04f, 0.5f},  // music off: nothing changes
        {true, "soundOff", 0.f, 0.f},
        {false, "soundOff", 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.callback) + (c.musicOn ? " music on" : " music off"));
        isMusicOn = c.musicOn;
        audio().setBackgroundMusicVolume(0.04f);
        audio().setEffectsVolume(0.5f);
        ASSERT_TRUE(tidy::hostcb::call(c.callback));
        EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c.effects);
    }
}

TEST_F(HostTest, ViewScaleSqueezesTheRunningSceneOnlyAndResetRestoresIt) {
    eng::Director& director = eng::Director::instance();
    settings().setFloat(keys::AdScale, 1.f);
    eng::Scene* menu = eng::Scene::create();
    director.runWithScene(menu);
    director.step(1.f / 60.f);

    ASSERT_TRUE(tidy::hostcb::call("ViewScale"));
    // The new scale is stored at once, while the scene itself takes a second to reach it.
    EXPECT_FLOAT_EQ(settings().getFloat(keys::AdScale), 0.87f);
    for (int i = 0; i < 30; ++i) director.step(1.f / 60.f);
    // Half of the way from 1 to 0.87 is 1 - 0.13 / 2 = 0.935. One frame moves the scale by about
    // 0.002, so the tolerance allows for a few frames of offset.
    EXPECT_NEAR(menu->scaleY(), 0.935f, 0.01f);  // half way through the second
    for (int i = 0; i < 31; ++i) director.step(1.f / 60.f);
    EXPECT_NEAR(menu->scaleY(), 0.87f, 1e-4f);
    EXPECT_NEAR(menu->scaleX(), 1.f, 1e-4f);

    // A scene entered afterwards is drawn at full height.
    eng::Scene* next = eng::Scene::create();
    director.replaceScene(next);
    for (int i = 0; i < 61; ++i) director.step(1.f / 60.f);
    ASSERT_EQ(director.runningScene(), next);
    // The stored scale is still 0.87 at this point; it is not applied to a scene on entry, only to
    // the one running when the callback arrives.
    EXPECT_FLOAT_EQ(next->scaleY(), 1.f);

    // The same value again changes nothing; the reset squeezes back to full height.
    ASSERT_TRUE(tidy::hostcb::call("ViewScale"));
    ASSERT_TRUE(tidy::hostcb::call("resetViewScale"));
    for (int i = 0; i < 61; ++i) director.step(1.f / 60.f);
    EXPECT_FLOAT_EQ(settings().getFloat(keys::AdScale), 1.f);
    EXPECT_NEAR(next->scaleY(), 1.f, 1e-4f);
}

TEST_F(HostTest, FullAdCloseRestoresSoundAndStampsTheClose) {
    // Mutes first, so that the volumes checked below must have been raised by the close. The
    // fixture left the music switch on.
    tidy::hostcb::call("soundOff");
    ASSERT_TRUE(tidy::hostcb::call("fulladCloseAnroid"));
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.f);
    EXPECT_GT(settings().getInt(keys::AdDisplayTime), 0);
    EXPECT_EQ(settings().getInt(keys::AdCounter), settings().getInt(keys::AdDisplayTime));
}

TEST_F(HostTest, EveryCallbackNameIsKnownAndTheNoOpsChangeNothing) {
    ASSERT_EQ(tidy::hostcb::names().size(), 10u);
    for (const char* noop : {"applovinIdSet", "bannerAdNotShow", "rewardAdShowDone", "rewardAdShowFailed", "vungleFullAdNotLoad"}) {
        SCOPED_TRACE(noop);
        EXPECT_TRUE(tidy::hostcb::call(noop));
    }
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), BG_Music_Vol);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.f);
    // Must come before the loop over all names, because other callbacks do write settings.
    EXPECT_TRUE(settings().all().empty());
    // Only acceptance is checked here. No scene has been started in this test, so the scale
    // callbacks must also cope with that.
    for (const std::string& name : tidy::hostcb::names()) EXPECT_TRUE(tidy::hostcb::call(name)) << name;
    EXPECT_FALSE(tidy::hostcb::call("soundon"));  // names are exact
    EXPECT_FALSE(tidy::hostcb::call(""));
}

}  // namespace
