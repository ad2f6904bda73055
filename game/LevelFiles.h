// The levels' files when they are not all there from the start. The browser
// build begins with the front scenes' files only and fetches a level's when
// it is chosen; the desktop and headless builds read the whole pack from disk
// and install no source, so every level is always there.
#pragma once

#include <string_view>

namespace LevelFiles {

enum class State { Ready, Fetching, Failed };

// Where a level's files come from (the web build's page).
class Source {
public:
    virtual ~Source() = default;
    // Whether the scene's files are all there; asking starts the fetch of
    // those that are not (once: a failed fetch stays failed until retry()).
    virtual State want(std::string_view scene) = 0;
    virtual float progress(std::string_view scene) = 0;  // 0..1 of what `scene` still needed
    virtual void retry(std::string_view scene) = 0;
    // The menu is up: the other levels' files may come in the background.
    virtual void menuShown() = 0;
};

void setSource(Source* source);  // nullptr: no source, every level is there

State want(std::string_view scene);
float progress(std::string_view scene);
void retry(std::string_view scene);
void menuShown();

}  // namespace LevelFiles
