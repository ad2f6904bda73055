// Command line of the desktop backend and where its files live.
#pragma once

#include <string>
#include <vector>

namespace tidy::desktop {

struct Options {
    int screenWidth = 1136;
    int screenHeight = 640;
    std::string assetDir;   // empty: "assets" beside the binary
    std::string dataDir;    // empty: the user's data folder (settingsFolder)
    bool demoAds = false;
    std::string start;      // a scene class name: replaces the splash right after the launch
    bool seeded = false;    // --seed given: every random source starts from `seed`
    unsigned seed = 0;
    bool screenGiven = false;  // --screen given (else the window's remembered size)
    bool fullscreen = false;   // --fullscreen: desktop full screen from the start
    std::string record;        // --record FILE: the session written as a scenario, on fixed frames
    bool keepData = false;     // --keep-data: a recording's fresh data folder stays after the run
    std::string dumpAtExit;    // --dump-at-exit FILE: the state dump when the window closes
    std::string error;      // an unknown option or one without its value: the run stops (exit 2)
};

// Reads the options. A bad value is logged and the default kept; an unknown
// option, or one missing its value, sets `error`. "--headless" (the binary's
// own switch) is accepted and ignored.
Options parseOptions(const std::vector<std::string>& args);

// "WxH" with sides 64..8192 (a window or screen size); false leaves w and h alone.
bool parseSize(const std::string& text, int& w, int& h);

// The usage of both forms of the binary, desktop window and headless.
const char* usageText();

// The settings folder: `xdgDataHome`/tidyhome when it is an absolute path,
// else `home`/.local/share/tidyhome; "" when neither is usable.
std::string settingsFolder(const char* xdgDataHome, const char* home);

}  // namespace tidy::desktop
