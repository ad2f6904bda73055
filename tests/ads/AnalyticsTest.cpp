// The scenes' analytics events, as the analytics module receives them.
#include "ads/AdNetwork.h"
#include "ads/Analytics.h"
#include "tests/ads/Fixture.h"

namespace {

using adtest::EngineFixture;
namespace standin = tidy::standin;

// Tests on this fixture start with the analytics module initialised. A test of the time before
// that has to use EngineFixture directly.
class AnalyticsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must follow the base set-up, which clears the recorder and installs its modules as the
        // plug-ins.
        AdNetwork::getInstance()->initAdplug();
    }
};

// One row ties a scene class to what must be logged for it. The texts can all differ:
// "KitchenClean_View" logs event "Level2" with id "LId2" and name "KitchenClean".
struct Expected {
    const char* sceneClass;
    const char* event;
    const char* itemId;
    const char* itemName;
};

// Written out from the game's design, not from the code's table.
const Expected kEvents[] = {
    {"MainScreen", "MainScreen", "Id1", "MainScreen"},
    {"LevelScreen", "LevelScreen", "Id2", "LevelScreen"},
    {"RoomCleaningView", "Level1", "LId1", "RoomCleaningView"},
    {"KitchenClean_View", "Level2", "LId2", "KitchenClean"},
    {"RefrigeratorView", "Level3", "LId3", "RefrigeratorView"},
    {"ToiletClean", "Level4", "LId4", "ToiletClean"},
    {"ToyCleanView", "Level5", "LId5", "ToyCleanView"},
    {"phase_4_plates_cleaning", "Level6", "LId6", "PlatCleanView"},
    {"DinningTableView", "Level7", "LId7", "DinningTableView"},
    {"RoomDecoration", "Level8", "LId8", "RoomDecoration"},
    {"Toy_DecorationView", "Level9", "LId9", "ToyDecorationView"},
    {"CottonCandyView", "Level10", "LId10", "CottonCandyView"},
};

TEST_F(AnalyticsTest, EachSceneLogsItsOwnEventWithItemIdAndName) {
    for (const Expected& e : kEvents) {
        SCOPED_TRACE(e.sceneClass);
        // The recorder keeps the events of earlier rows, so each row checks for growth by exactly
        // one and then reads the last entry.
        const size_t before = standin::recorder().analytics().size();
        LogSceneEvent(e.sceneClass);
        ASSERT_EQ(standin::recorder().analytics().size(), before + 1);
        const standin::AnalyticsEvent& logged = standin::recorder().analytics().back();
        EXPECT_EQ(logged.event, e.event);
        EXPECT_EQ(logged.itemId, e.itemId);
        EXPECT_EQ(logged.itemName, e.itemName);
    }
    // Catches the opposite gap: a scene added to the code's table but not to the 12 rows here.
    EXPECT_EQ(AnalyticsScenes().size(), std::size(kEvents));
}

// Five entries into the same scene must give five events, so a filter for repeats would fail here.
TEST_F(AnalyticsTest, EveryEntryIsLoggedAgainWithoutDeduplication) {
    for (int i = 0; i < 5; ++i) LogSceneEvent("LevelScreen");
    ASSERT_EQ(standin::recorder().analytics().size(), 5u);
    for (const standin::AnalyticsEvent& e : standin::recorder().analytics()) EXPECT_EQ(e.event, "LevelScreen");
}

TEST_F(AnalyticsTest, SplashLoadingAndUnknownScenesLogNothing) {
    // Includes the empty name, which must be ignored like an unknown one.
    for (const char* cls : {"SplashScreen", "Loding_Screen", "NoSuchScene", ""}) LogSceneEvent(cls);
    EXPECT_TRUE(standin::recorder().analytics().empty());
}

// Built on EngineFixture, so nothing has initialised the module yet. The single event at the end
// shows that the early one is dropped, not queued and sent later.
TEST_F(EngineFixture, EventsBeforeTheModuleIsInitialisedAreLost) {
    LogSceneEvent("MainScreen");
    EXPECT_TRUE(standin::recorder().analytics().empty());
    AdNetwork::getInstance()->initAdplug();
    LogSceneEvent("LevelScreen");
    ASSERT_EQ(standin::recorder().analytics().size(), 1u);
    EXPECT_EQ(standin::recorder().analytics()[0].event, "LevelScreen");
}

// With no analytics module among the plug-ins (a build without one), a
// scene's event goes nowhere: not to a module that was there before, and no
// crash; once a module is back, events reach it again.
TEST_F(AnalyticsTest, WithoutAnAnalyticsModuleEventsGoNowhere) {
    LogSceneEvent("MainScreen");
    ASSERT_EQ(standin::recorder().analytics().size(), 1u);

    // Kept so that the same module can be put back below; only the analytics pointer is cleared in
    // the copy.
    const eng::Director::Services with = eng::Director::instance().services();
    eng::Director::Services without = with;
    without.plugins.analytics = nullptr;
    eng::Director::instance().setServices(without);
    // Tries both ways in, the direct call and the lookup by scene; the count must stay at 1 after
    // the two.
    AnalyticsLog("MainScreen", "Id1", "MainScreen");
    LogSceneEvent("LevelScreen");
    EXPECT_EQ(standin::recorder().analytics().size(), 1u);

    eng::Director::instance().setServices(with);
    LogSceneEvent("ToiletClean");
    // Two, not four: the events sent in between are not made up for. It also guards the index 1
    // below.
    ASSERT_EQ(standin::recorder().analytics().size(), 2u);
    EXPECT_EQ(standin::recorder().analytics()[1].event, "Level4");
}

}  // namespace
