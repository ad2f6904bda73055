// The wall clock as the desktop and headless mains read it: the run's seed when
// none is given, and the time stamp of a session transcript.
#pragma once

#include <cstdint>
#include <string>

namespace tidy::common {

// The microseconds of the system clock, cut to 32 bits: a seed that differs
// from run to run.
uint32_t clockSeed();

// Now, as "YYYY-MM-DD hh:mm:ss UTC".
std::string utcNow();

}  // namespace tidy::common
