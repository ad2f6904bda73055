// The level frame's set-up: each level class logs its own analytics event
// before anything is built, the level's hooks run at their step, and a level
// whose set-up fails leaves an empty scene.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/Analytics.h"
#include "engine/Director.h"
#include "engine/Plugins.h"
#include "game/Globals.h"
#include "scenes/levels/frame/LevelFrame.h"

namespace {

// Builds throwaway levels on LevelFrame and checks the order of its set-up from what was present
// at each moment. The fixture hands the Director a recording analytics module; a test sets the
// probe's class name, then creates the layer. The probe's constructor publishes the level through
// a file-wide pointer, so the recorder can count its children when an event arrives, while the
// hooks save which members were still null. The tests read both records once creation has
// returned.
struct Logged {
    std::string event, itemId, itemName;
    size_t childrenOfLevel;  // what the level held when the event was logged
};

// Set by ProbeLevel's constructor and cleared by its destructor, so it follows one probe at a
// time: a second one alive would take it over.
eng::Layer* levelBeingBuilt = nullptr;

class RecordingAnalytics : public eng::AnalyticsModule {
public:
    std::vector<Logged> events;
    void init() override {}
    void setAnalyticsCollectionEnabled(bool) override {}
    void logEvent(const std::string& event, const std::map<std::string, std::string>& params) override {
        const auto param = [&](const char* key) {
            auto it = params.find(key);
            return it == params.end() ? std::string("<missing>") : it->second;
        };
        // 99 stands for no probe alive, so that case cannot pass for a level with 0 children.
        events.push_back({event, param("item_id"), param("item_name"),
                          levelBeingBuilt ? levelBeingBuilt->children().size() : size_t(99)});
    }
};

// A level of any class name; its hooks note what the frame had built by then.
class ProbeLevel : public LevelFrame {
public:
    // Must be set before the level is created. className() returns a view of this string, so
    // changing it also renames a probe that is still alive.
    static inline std::string name;
    ProbeLevel() : LevelFrame(Params{.particleZ = 30, .indicatorCount = 3, .indicatorZ = 100}) { levelBeingBuilt = this; }
    ~ProbeLevel() override { levelBeingBuilt = nullptr; }
    std::string_view className() const override { return name; }

    // Each flag starts at the opposite of what the test expects, so a hook that never runs fails
    // the test too.
    bool panelAtCounters = true;
    bool gameLayerAtBackground = false;
    bool particlesAtPlayNodes = true;
    bool indicatorsAtPlayNodes = true;

private:
    void SetCounters() override { panelAtCounters = settingPanel != nullptr; }
    void CreateBackground() override { gameLayerAtBackground = gameLayer != nullptr; }
    void CreatePlayNodes() override {
        particlesAtPlayNodes = toolCompleteParticle != nullptr || confettiParticle != nullptr;
        indicatorsAtPlayNodes = roundIndicators[1] != nullptr;
    }
};

class FailingLevel : public eng::Layer {
public:
    bool init() override { return false; }
};

class Frame : public ::testing::Test {
protected:
    RecordingAnalytics analytics;
    void SetUp() override {
        eng::Director::instance().reset();
        eng::Director::Services services;
        services.plugins.analytics = &analytics;
        eng::Director::instance().setServices(services);
        screenSize = {1136, 640};
        GameLayerPositionX = 72;
    }
    // Runs before the fixture's members are destroyed, so the Director is reset while the
    // analytics object it was given still exists.
    void TearDown() override {
        GameLayerPositionX = 0;
        eng::Director::instance().reset();
    }
};

TEST_F(Frame, EachLevelClassLogsItsOwnEventBeforeAnythingIsBuilt) {
    int levels = 0;
    for (const AnalyticsScene& row : AnalyticsScenes()) {
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        if (std::string(row.itemId).rfind("LId", 0) != 0) continue;  // the levels only
        ++levels;
        SCOPED_TRACE(row.sceneClass);
        analytics.events.clear();
        ProbeLevel::name = row.sceneClass;
        ASSERT_NE(eng::createLayer<ProbeLevel>(), nullptr);
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].event, row.event);
        EXPECT_EQ(analytics.events[0].itemId, row.itemId);
        EXPECT_EQ(analytics.events[0].itemName, row.itemName);
        EXPECT_EQ(analytics.events[0].childrenOfLevel, 0u);
        eng::Director::instance().releaseNow();
    }
    // Guards the loop itself: if no row had the prefix, the checks above would pass without
    // running.
    EXPECT_EQ(levels, 10);
}

TEST_F(Frame, HooksRunAtTheirStepOfTheSetUp) {
    ProbeLevel::name = "ToiletClean";
    ProbeLevel* level = eng::createLayer<ProbeLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->panelAtCounters);         // step 3 comes before the panel
    EXPECT_TRUE(level->gameLayerAtBackground);    // step 5 after the game layer
    EXPECT_FALSE(level->particlesAtPlayNodes);    // step 6 before the particles
    EXPECT_FALSE(level->indicatorsAtPlayNodes);   //   and before the hint marks

    EXPECT_EQ(level->settingPanel->parent(), level);
    EXPECT_EQ(level->settingPanel->localZOrder(), 10);
    EXPECT_EQ(level->gameLayer->position(), eng::Vec2(72, 0));
    EXPECT_EQ(level->toolCompleteParticle->parent(), level->gameLayer);
    EXPECT_EQ(level->toolCompleteParticle->localZOrder(), 30);
    EXPECT_EQ(level->toolCompleteParticle->position(), kParkingPoint);
    EXPECT_EQ(level->confettiParticle->parent(), level);
    // 568 is half of 1136. The confetti hangs on the level, not on the game layer, so the 72
    // offset is not in its position.
    EXPECT_EQ(level->confettiParticle->position(), eng::Vec2(568, 820));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(level->roundIndicators[k]->localZOrder(), 100);
        EXPECT_FALSE(level->roundIndicators[k]->isVisible());
    }
    // The marks count from 1, so with indicatorCount 3 slot 4 stays null.
    EXPECT_EQ(level->roundIndicators[4], nullptr);
}

TEST_F(Frame, ASetUpThatFailsLeavesAnEmptyScene) {
    eng::Scene* scene = createLevelScene<FailingLevel>();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->children().empty());

    ProbeLevel::name = "ToiletClean";
    // The same call with a level that succeeds gives one child, so the empty scene above comes
    // from the failed init.
    EXPECT_EQ(createLevelScene<ProbeLevel>()->children().size(), 1u);
}

}  // namespace
