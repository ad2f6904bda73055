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
};

// Reads the options; a bad or unknown option is logged and the default kept.
// "--headless" (the binary's own switch) is accepted and ignored.
Options parseOptions(const std::vector<std::string>& args);

// The settings folder: `xdgDataHome`/tidyhome when it is an absolute path,
// else `home`/.local/share/tidyhome; "" when neither is usable.
std::string settingsFolder(const char* xdgDataHome, const char* home);

// The folder of the running binary (from /proc/self/exe, else argv[0]).
std::string binaryFolder(const char* argv0);

}  // namespace tidy::desktop
