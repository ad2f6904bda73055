// The levels' files in a browser tab: the page starts the game with the front
// scenes' files and fetches each level's bundle when it is asked for (the
// page's "tidyhome.levels.js", which writes the files into /assets as they
// arrive); this answers the game from what the page knows.
#pragma once

#include <string_view>

#include "game/LevelFiles.h"

namespace tidy::web {

class BrowserLevelFiles final : public LevelFiles::Source {
public:
    LevelFiles::State want(std::string_view scene) override;
    float progress(std::string_view scene) override;
    void retry(std::string_view scene) override;
    void menuShown() override;
};

}  // namespace tidy::web
