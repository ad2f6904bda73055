// Keep: a monkey run that keeps what it found. `--monkey N --keep FILE` runs
// the monkey in a child process that writes its events as a scenario
// (--transcript). When the child fails (a crash, a sanitizer report, a hang
// the watchdog caught, a failed check: any exit but 0), FILE holds the events
// that led there; it is then shortened (halves of its events dropped, then
// quarters, ..., each candidate run in a child of its own, kept while the
// same failure still shows) and the shortest form is written beside it
// (kept.scn -> kept.short.scn). A run that does not fail keeps nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tidy::headless {

// The whole run; its exit status is the monkey's (the failure's, 128 + the
// signal for a crash), 0 when nothing failed.
int runKeptMonkey(int argc, char** argv, const std::string& keepFile);

// The name of the shortest form beside `keepFile`.
std::string shortName(const std::string& keepFile);

// The shortening on its own: `units` cut down while `stillFails` holds for
// what is left (never called with the whole list, which is known to fail),
// at most `maxTrials` calls.
std::vector<std::string> shortenUnits(std::vector<std::string> units,
                                      const std::function<bool(const std::vector<std::string>&)>& stillFails,
                                      int maxTrials, int& trials);

}  // namespace tidy::headless
