// Options: reading and checking each option's value.
#include "platform/headless/Options.h"

#include <charconv>

namespace tidy::headless {

namespace {

// What applyOption checks about a name before it looks at the value: whether a value must follow,
// and whether a scenario file may set it.
struct OptionInfo {
    const char* name;
    bool takesValue;
    bool fileAllowed;
};
// A new option needs a row here and a branch in applyOption. A row alone would be accepted and
// recorded in `given`, yet set nothing.
constexpr OptionInfo kOptions[] = {
    {"--headless", false, false}, {"--scenario", true, false}, {"--screen", true, true},
    {"--data-dir", true, true},   {"--seed", true, true},      {"--online", true, true},
    {"--start", true, true},      {"--assets", true, true},    {"--monkey", true, false},
    {"--log", true, true},        {"--watchdog", true, true},
    {"--dump-at-exit", true, false}, {"--keep", true, false}, {"--transcript", true, false},
    {"--soak", true, false},      {"--list-scenes", false, false}, {"--no-gl", false, true},
};

const OptionInfo* findOption(std::string_view name) {
    for (const OptionInfo& o : kOptions)
        if (name == o.name) return &o;
    return nullptr;
}

// The whole text has to be the number: "12x", " 7" and "+7" fail, and so does a value too large
// for T, such as 4294967296 for a uint32_t.
template <class T>
bool parseInteger(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool parseScreen(std::string_view s, int& w, int& h) {
    // Split at the first 'x': "1136x640" gives 1136 and 640, while "1136x640x2" fails because
    // "640x2" is not a whole number. A missing side, as in "x640", leaves an empty part, which
    // parseInteger refuses.
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    if (!parseInteger(s.substr(0, x), w) || !parseInteger(s.substr(x + 1), h)) return false;
    constexpr int kMax = 16384;
    return w > 0 && h > 0 && w <= kMax && h <= kMax;
}

}  // namespace

// False is the answer both for a flag and for a name not in the table; `known` tells the two
// apart.
bool optionTakesValue(std::string_view name, bool& known) {
    const OptionInfo* info = findOption(name);
    known = info != nullptr;
    return info && info->takesValue;
}

bool applyOption(Options& opts, std::string_view name, std::string_view value, bool fromFile, std::string& reason) {
    const OptionInfo* info = findOption(name);
    if (!info) {
        reason = "unknown option " + std::string(name);
        return false;
    }
    if (fromFile && !info->fileAllowed) {
        reason = "option " + std::string(name) + " cannot be set inside a scenario file";
        return false;
    }
    // An empty value stands for no value at all, so "--seed=" is refused here, while "--no-gl="
    // passes as the plain flag.
    if (info->takesValue && value.empty()) {
        reason = "option " + std::string(name) + " needs a value";
        return false;
    }
    if (!info->takesValue && !value.empty()) {
        reason = "option " + std::string(name) + " takes no value";
        return false;
    }
    // A file's options are checked in full, but the command line keeps its word.
    Options scratch;
    // This relies on the command line being applied to the same `opts` before the file's lines.
    // `given` also collects names from the file itself, so of a repeated `option` line the first
    // counts and later ones are only checked; on the command line the last one wins.
    Options& target = fromFile && opts.given.count(std::string(name)) ? scratch : opts;
    const std::string v(value);
    if (name == "--headless") {
        // the mode switch itself
    } else if (name == "--scenario") {
        target.scenario = v;
    } else if (name == "--screen") {
        if (!parseScreen(value, target.screenWidth, target.screenHeight)) {
            reason = "--screen wants WIDTHxHEIGHT in pixels (e.g. 1136x640), got '" + v + "'";
            return false;
        }
    } else if (name == "--data-dir") {
        target.dataDir = v;
    } else if (name == "--seed") {
        uint32_t seed = 0;
        if (!parseInteger(value, seed)) {
            reason = "--seed wants a whole number from 0 to 4294967295, got '" + v + "'";
            return false;
        }
        target.seed = seed;
    } else if (name == "--online") {
        if (v != "yes" && v != "no") {
            reason = "--online wants yes or no, got '" + v + "'";
            return false;
        }
        target.online = v == "yes";
    } else if (name == "--start") {
        target.start = v;
    } else if (name == "--assets") {
        target.assets = v;
    } else if (name == "--monkey") {
        long n = 0;
        // Zero is accepted and still counts as a run, since parseCommandLine asks whether the
        // optional holds a value, not whether it is above 0.
        if (!parseInteger(value, n) || n < 0) {
            reason = "--monkey wants a number of events, got '" + v + "'";
            return false;
        }
        target.monkey = n;
    } else if (name == "--soak") {
        long n = 0;
        if (!parseInteger(value, n) || n < 1) {
            reason = "--soak wants a number of cycles (1 or more), got '" + v + "'";
            return false;
        }
        target.soak = n;
    } else if (name == "--list-scenes") {
        target.listScenes = true;
    } else if (name == "--no-gl") {
        target.noGl = true;
    } else if (name == "--log") {
        target.logFile = v;
    } else if (name == "--dump-at-exit") {
        target.dumpAtExit = v;
    } else if (name == "--keep") {
        target.keep = v;
    } else if (name == "--transcript") {
        target.transcript = v;
    } else if (name == "--watchdog") {
        double seconds = 0;
        auto res = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // Written as !(seconds > 0) so that NaN, which from_chars can read from "nan", is refused
        // as well; `seconds <= 0` would let it through. Infinity fails the upper limit.
        if (res.ec != std::errc() || res.ptr != value.data() + value.size() || !(seconds > 0) || seconds > 3600) {
            reason = "--watchdog wants seconds (more than 0, at most 3600), got '" + v + "'";
            return false;
        }
        target.watchdogSeconds = seconds;
    }
    // Reached only once the value has been accepted, so a refused option leaves no mark in
    // `given`.
    opts.given.insert(std::string(name));
    return true;
}

bool parseCommandLine(int argc, char** argv, Options& opts, std::string& reason) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg, value;
        const size_t eq = arg.find('=');
        bool inlineValue = false;
        // Only arguments that begin with "--" are split, at their first '=', so a value may hold
        // further ones: "--log=a=b" sets the log file to "a=b".
        if (arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        bool known = false;
        const bool takesValue = optionTakesValue(name, known);
        if (!known) {
            reason = "unknown option " + std::string(name);
            return false;
        }
        if (takesValue && !inlineValue) {
            if (i + 1 >= argc) {
                reason = "option " + std::string(name) + " needs a value";
                return false;
            }
            // Moving `i` on here keeps the loop from reading the value as the next option's name.
            value = argv[++i];
        }
        if (!applyOption(opts, name, value, false, reason)) return false;
    }
    // Counted after the loop, so the options may come in any order. Each kind of run adds 1, and
    // exactly one is wanted; repeating the same option still counts once.
    const int runs = int(!opts.scenario.empty()) + int(opts.monkey.has_value()) + int(opts.soak.has_value()) +
                     int(opts.listScenes);
    if (runs == 0) {
        reason = "nothing to run: give --scenario FILE, --monkey N, --soak CYCLES or --list-scenes";
        return false;
    }
    if (runs > 1) {
        reason = "--scenario, --monkey, --soak and --list-scenes name two different runs; give one";
        return false;
    }
    // Checked last, when it is known whether --monkey was given anywhere on the line.
    if ((!opts.keep.empty() || !opts.transcript.empty()) && !opts.monkey) {
        reason = std::string(opts.keep.empty() ? "--transcript" : "--keep") +
                 " FILE writes a monkey run's events; give --monkey N";
        return false;
    }
    return true;
}

const char* usageText() {
    return "usage: tidyhome --headless --scenario FILE [--screen WxH] [--data-dir DIR] [--seed N]\n"
           "                [--online yes|no] [--start SCENE] [--assets DIR] [--log FILE] [--watchdog S] [--no-gl]\n"
           "                [--dump-at-exit FILE]\n"
           "       tidyhome --headless --monkey N [--seed N] [--keep FILE | --transcript FILE] [same options]\n"
           "       tidyhome --headless --soak CYCLES [same options]\n"
           "       tidyhome --headless --list-scenes\n";
}

}  // namespace tidy::headless
