// Options of a headless run, from the command line and from a scenario's
// `option --seed 7` lines. The command line wins over a file's own options,
// so a run can be repeated with another seed or screen.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tidy::headless {

struct Options {
    std::string scenario;                 // --scenario FILE
    int screenWidth = 1136;               // --screen WxH
    int screenHeight = 640;
    std::string dataDir;                  // --data-dir DIR ("" : a new temporary folder)
    std::optional<uint32_t> seed;         // --seed N (none: from the clock)
    bool online = true;                   // --online yes|no
    std::string start;                    // --start SCENE
    std::string assets;                   // --assets DIR ("" : beside the binary)
    std::optional<long> monkey;           // --monkey N
    std::optional<long> soak;             // --soak CYCLES: every level entered and left CYCLES times
    bool listScenes = false;              // --list-scenes: print the registered scenes, one a line
    bool noGl = false;                    // --no-gl: no GL context (logic only, no screenshots)
    std::string logFile;                  // --log FILE: engine log lines go there instead of stderr
    double watchdogSeconds = 10;          // --watchdog S: a frame longer than this aborts the run
    std::string dumpAtExit;               // --dump-at-exit FILE: the state dump when the run ends
    std::string keep;                     // --keep FILE: a failing monkey run kept as a scenario
    std::string transcript;               // --transcript FILE: the monkey's events as a scenario, as they go

    std::set<std::string> given;          // names set so far (for the precedence rule)
};

// Applies one option by name ("--seed") with its value (empty for flags).
// `fromFile`: an `option` line, which neither overrides the command line nor
// may name the run itself (--scenario, --monkey, --headless).
bool applyOption(Options& opts, std::string_view name, std::string_view value, bool fromFile, std::string& reason);

// Whether the option takes a value.
bool optionTakesValue(std::string_view name, bool& known);

// The whole command line (argv[0] skipped); "--name=value" and "--name value".
bool parseCommandLine(int argc, char** argv, Options& opts, std::string& reason);

// Usage text for a bad command line.
const char* usageText();

}  // namespace tidy::headless
