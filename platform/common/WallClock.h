// The wall clock as the desktop and headless backends read it: the run's seed
// when none is given, the time stamp of a session transcript and of a report's
// file names.
#pragma once

#include <cstdint>
#include <string>

namespace tidy::common {

// The microseconds of the system clock, cut to 32 bits: a seed that differs
// from run to run.
uint32_t clockSeed();

// Now, as "YYYY-MM-DD hh:mm:ss UTC".
std::string utcNow();

// Now in local time, by a strftime format (at most 39 characters long).
std::string localNow(const char* format);

}  // namespace tidy::common
