// The scenes' analytics events and their logging through the analytics module.
#include "ads/Analytics.h"

#include <array>

#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Rows are found by their first column, and AnalyticsScenes() exposes them in this order. Keep the
// size equal to the number of rows: a surplus row does not compile, while a missing one leaves
// null pointers that LogSceneEvent() would compare with a string.
constexpr std::array<AnalyticsScene, 12> kScenes = {{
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
}};

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and callers
// need not copy it.
std::span<const AnalyticsScene> AnalyticsScenes() { return kScenes; }

void AnalyticsLog(const std::string& event, const std::string& itemId, const std::string& itemName) {
    eng::AnalyticsModule* analytics = eng::Director::instance().services().plugins.analytics;
    if (!analytics) return;
    analytics->logEvent(event, {{"item_id", itemId}, {"item_name", itemName}});
}

void LogSceneEvent(const std::string& sceneClass) {
    for (const AnalyticsScene& scene : kScenes) {
        // The whole name must match, including case. "KitchenClean_View", for example, sends event
        // "Level2" with "LId2" and "KitchenClean", so the class name and the item name may differ.
        if (sceneClass == scene.sceneClass) {
            AnalyticsLog(scene.event, scene.itemId, scene.itemName);
            return;
        }
    }
    eng::log("analytics: no event for scene class '%s'", sceneClass.c_str());
}
