// Soak: every built level entered and left again and again the way a child
// does it (from the map with the fade, out through the setting panel's
// leave button and the loading screen, back on the map), checking after each
// return to the map that nothing is left behind: the texture cache holds the
// same pictures, the count of live nodes is the same, and the resident memory
// after the last cycle is within a small margin of the one after the first.
//
// The levels are the registered scenes whose running layer lends the setting
// panel's leave button (so a level added to the registry is soaked with no
// list to keep here).
#pragma once

#include <string>

namespace tidy::headless {

class Session;

struct SoakResult {
    int exitCode = 0;
    std::string summary;  // "soak: 50 cycles of 8 levels, ..., exit 0"
};

SoakResult runSoak(Session& session, long cycles);

}  // namespace tidy::headless
