// Engine-internal hooks shared between the engine's own source files. Not part
// of the API the game is written against.
#pragma once

#include <cstdint>

namespace eng::detail {

// Frame times are sums of 1/60 s steps; a timed step counts as reached when
// its end lies within this many seconds (float rounding of the sum).
inline constexpr double kTimeEpsilon = 1e-5;

// Actions and timers stopped while the frame runs stay alive until its end
// (a callback may stop the very action or timer that is calling it).
void freeRetiredWork();

// A count of frames stepped: the frame being stepped (or the last one, between frames).
// Actions and timers started during a frame begin with the next one.
uint64_t& currentFrame();

}  // namespace eng::detail
