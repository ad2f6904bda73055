/*
 * Reads the command line in one pass from left to right into an Options value that starts from the
 * defaults in its header. Bad values are logged here and leave the earlier setting standing, while
 * an unknown option or a missing value is only noted in `error`, which the caller has to look at.
 * parseSize also serves the remembered window size, so both sources accept the same form and
 * range. The usage text and the settings folder rule stand apart and share no state with the
 * parsing.
 */
#include "platform/desktop/Options.h"

#include <charconv>

#include "engine/Log.h"

namespace tidy::desktop {
namespace {

// Both limits are themselves allowed. WindowMemory.cpp writes the same range out as text in its
// warning, so a change here needs one there.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

}  // namespace

// Splits at the first 'x' and requires each number to fill its whole side: "800x600" gives 800 and
// 600, while "800x" has no second number and "800x600x2" stops before the end, so both fail.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    const char* end = text.data() + text.size();
    auto r1 = std::from_chars(text.data(), text.data() + x, a);
    auto r2 = std::from_chars(text.data() + x + 1, end, b);
    // The pointer checks refuse trailing characters, which from_chars itself would accept; `ec`
    // catches an empty side and a number too large for int.
    if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() || r2.ptr != end) return false;
    if (a < kMinSide || a > kMaxSide || b < kMinSide || b > kMaxSide) return false;
    // Written only after every check has passed, so callers can hand in their defaults directly.
    w = a;
    h = b;
    return true;
}

// A repeated option overrides the earlier one. Parsing goes on after an error, so the result may
// be partly filled when `error` is set.
Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--screen" || a == "--assets" || a == "--data-dir" || a == "--start" || a == "--seed" ||
            a == "--record" || a == "--dump-at-exit") {
            if (!hasValue) {
                // Only the first error is kept, here and for unknown options below.
                if (o.error.empty()) o.error = "option " + a + " needs a value";
                continue;
            }
            // The next argument is taken whatever it looks like: in "--start --demo-ads" the
            // second word becomes the scene name and demoAds stays false.
            const std::string& v = args[++i];
            if (a == "--screen") {
                // On failure the size fields are untouched, so the warning prints the size really
                // in force: 1136x640, or that of an earlier valid --screen.
                if (parseSize(v, o.screenWidth, o.screenHeight)) o.screenGiven = true;
                else
                    eng::logTagged(eng::LogLevel::Warning, "desktop",
                                   "--screen %s: expected WxH with sides %d..%d; using %dx%d", v.c_str(), kMinSide,
                                   kMaxSide, o.screenWidth, o.screenHeight);
            } else if (a == "--seed") {
                // Parsed as unsigned, so "-1" is refused, as are "12a" and an empty value.
                unsigned n = 0;
                const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
                if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                    eng::logTagged(eng::LogLevel::Warning, "desktop", "--seed %s: expected a whole number; ignored",
                                   v.c_str());
                } else {
                    // A separate flag, because 0 is a valid seed and could not mean "not given".
                    o.seeded = true;
                    o.seed = n;
                }
            } else if (v.empty()) {
                // Reached only by the text options; --screen and --seed have already refused an
                // empty value in their own parsing.
                eng::logTagged(eng::LogLevel::Warning, "desktop", "option %s: empty value; ignored", a.c_str());
            } else if (a == "--assets") {
                o.assetDir = v;
            } else if (a == "--start") {
                o.start = v;
            } else if (a == "--record") {
                o.record = v;
            } else if (a == "--dump-at-exit") {
                o.dumpAtExit = v;
            } else {
                // Only --data-dir is left here. An option added to the list of names above needs
                // its own branch, or its value would land in dataDir.
                o.dataDir = v;
            }
        } else if (a == "--demo-ads") {
            o.demoAds = true;
        } else if (a == "--keep-data") {
            o.keepData = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            // chosen by the binary before the desktop starts
        } else if (o.error.empty()) {
            o.error = "unknown option " + a;
        }
    }
    return o;
}

// Kept by hand beside parseOptions: the default size repeats the initial values in Options, and a
// new option has to be added in both places.
const char* usageText() {
    return "usage: tidyhome [--screen WxH] [--fullscreen] [--start SCENE] [--demo-ads] [--seed N] [--assets DIR]\n"
           "                [--data-dir DIR] [--record FILE [--keep-data]] [--dump-at-exit FILE]\n"
           "       tidyhome --headless --scenario FILE [options]\n"
           "       tidyhome --headless --monkey N [--seed N] [--keep FILE] [options]\n"
           "       tidyhome --headless --soak CYCLES [options] | --list-scenes\n"
           "       tidyhome --help | --version\n"
           "\n"
           "  --screen WxH       window size in pixels for this start (default: the last one, fitted to the\n"
           "                     screen, else 1136x640); not kept for the next start\n"
           "  --fullscreen       desktop full screen, laid out for the screen (F11 turns it on and off;\n"
           "                     it needs a window manager)\n"
           "  --start SCENE      straight into a scene (a level, e.g. ToiletClean) after the launch\n"
           "  --demo-ads         the stand-in host shows a card for each interstitial\n"
           "  --seed N           seeds every random choice of the game\n"
           "  --assets DIR       where the asset pack is read from (default: beside the binary)\n"
           "  --data-dir DIR     folder of the stored settings (default: ~/.local/share/tidyhome)\n"
           "  --record FILE      write the session as a scenario (fixed 1/60 s frames, a fresh data folder,\n"
           "                     removed at exit unless --keep-data or a report was written in it)\n"
           "  --keep-data        (with --record) keep the session's fresh data folder\n"
           "  --dump-at-exit FILE  the state dump (as a scenario's dump) when the window closes\n"
           "                     F12 in the window writes a report (scenario, screenshot, state) to DATA/reports/\n"
           "  --headless         no window: a virtual clock for scenarios and the monkey\n"
           "  --scenario FILE    (headless) play a scenario file; see docs/scenarios.md\n"
           "  --monkey N         (headless) N random touches, keys and pauses\n"
           "  --online yes|no    (headless) what the host answers to a network check\n"
           "  --log FILE         (headless) the log into FILE\n"
           "  --watchdog S       (headless) abort a frame that runs longer than S seconds\n"
           "  --keep FILE        (headless, with --monkey) on a failure, the events that led there as a scenario\n"
           "  --transcript FILE  (headless, with --monkey) the monkey's events as a scenario while they happen\n"
           "  --soak CYCLES      (headless) every level entered from the map and left, CYCLES times, checked for leaks\n"
           "  --list-scenes      (headless) the scene class names --start takes\n"
           "  --no-gl            (headless) no GL context (logic only; shot writes nothing)\n"
           "  --help             this text\n"
           "  --version          the game's name and version\n";
}

// Testing the first character covers an empty variable too. With "data" and "/home/me" the
// relative first path is passed over and the result is "/home/me/.local/share/tidyhome".
std::string settingsFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/tidyhome";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/tidyhome";
    return "";
}

}  // namespace tidy::desktop
