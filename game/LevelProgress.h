// LevelProgress: which of the ten levels the child has finished at least once.
// Kept in the settings store under "FinishedLevels" (bit k - 1 for level k),
// beside the design's own keys, so the level map marks a finished level's
// signboard in every later run. Written where a level counts its completion.
#pragma once

#include <string_view>

namespace levels {

inline constexpr int kCount = 10;

// The scene of each level, by its layer's class name (index = level - 1).
inline constexpr const char* kSceneNames[kCount] = {
    "RoomCleaningView", "KitchenClean_View", "RefrigeratorView",   "ToiletClean",   "ToyCleanView",
    "phase_4_plates_cleaning", "DinningTableView", "RoomDecoration", "Toy_DecorationView", "CottonCandyView",
};

// 1 to 10 for a level's class name; 0 for any other scene.
int NumberOf(std::string_view sceneClass);

// Stores level 1 to 10 as finished (and flushes); other numbers are ignored.
void MarkFinished(int level);

// Whether level 1 to 10 has been finished in this run or an earlier one.
bool IsFinished(int level);

}  // namespace levels
