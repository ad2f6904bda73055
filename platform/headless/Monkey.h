// Monkey: N pseudo-random events sent to the running game from its start, on
// the virtual clock: taps (mostly on or near the scene's named nodes, so it
// gets through buttons and into scenes), drags, long presses, two-finger
// touches, waits, now and then the back key, and rarely a trip to the
// background and back. The same seed gives the same run: the monkey has its
// own generator seeded with it, apart from the game's shared engine (which
// the run seeds with the same number).
#pragma once

#include <cstdint>
#include <string>

namespace tidy::headless {

class Session;

struct MonkeyResult {
    int exitCode = 0;
    long events = 0;
    std::string summary;  // "monkey: 20000 events sent, 9 scenes visited (...), exit 0"
};

MonkeyResult runMonkey(Session& session, long events, uint32_t seed);

}  // namespace tidy::headless
