// The levels' playthroughs (tests/scenarios/<folder>/playthrough*.scn) as the
// frame comparison test and the scene benchmark play them: which scene, where
// its files are, and the moment of the play worth a look besides its halfway.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/Options.h"
#include "platform/headless/Scenario.h"

namespace tidy::frames {

struct LevelPlay {
    const char* scene;   // the level's scene class
    const char* folder;  // under tests/scenarios/
    double busiest;      // seconds into the play of its heaviest stretch (0: its halfway)
};

// The toilet's heaviest stretch is the cleaner bottle's erase (stage 2, from
// 9.1 s to 13.1 s into its playthrough): stamps cut into the snapshot canvas
// on every move.
inline constexpr LevelPlay kLevelPlays[] = {
    {"RoomCleaningView", "room", 0},          {"KitchenClean_View", "kitchen", 0},
    {"RefrigeratorView", "fridge", 0},        {"ToiletClean", "toilet", 9.5},
    {"ToyCleanView", "toywash", 0},           {"phase_4_plates_cleaning", "plates", 0},
    {"DinningTableView", "dining", 0},        {"RoomDecoration", "roomdeco", 0},
    {"Toy_DecorationView", "toydeco", 0},     {"CottonCandyView", "cotton", 0},
};

// The playthrough for a screen: playthrough.scn on 1136 x 640, its _wide
// twin on 2160 x 1080 (the touches moved with the game layer).
inline std::string playthroughFile(const std::string& sourceRoot, const LevelPlay& level, int screenWidth) {
    const std::string base = sourceRoot + "/tests/scenarios/" + level.folder + "/playthrough";
    return screenWidth == 2160 ? base + "_wide.scn" : base + ".scn";
}

// Reads a scenario file and applies its option lines over `options`; false
// with a reason when it cannot be read or parsed.
inline bool loadScenario(const std::string& path, headless::Scenario& scenario, headless::Options& options,
                         std::string& reason) {
    std::ifstream in(path);
    if (!in) {
        reason = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    headless::ParseError error;
    if (!headless::parseScenario(text.str(), scenario, error)) {
        reason = path + ":" + std::to_string(error.line) + ": " + error.reason;
        return false;
    }
    for (const headless::OptionLine& o : scenario.options)
        if (!headless::applyOption(options, o.name, o.value, true, reason)) return false;
    return true;
}

}  // namespace tidy::frames
