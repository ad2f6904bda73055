#include "platform/desktop/Options.h"

#include <limits.h>
#include <unistd.h>

#include <charconv>

#include "engine/Log.h"

namespace tidy::desktop {
namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    const char* end = text.data() + text.size();
    auto r1 = std::from_chars(text.data(), text.data() + x, a);
    auto r2 = std::from_chars(text.data() + x + 1, end, b);
    if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() || r2.ptr != end) return false;
    if (a < kMinSide || a > kMaxSide || b < kMinSide || b > kMaxSide) return false;
    w = a;
    h = b;
    return true;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--screen" || a == "--assets" || a == "--data-dir" || a == "--start" || a == "--seed") {
            if (!hasValue) {
                eng::logTagged(eng::LogLevel::Warning, "desktop", "option %s needs a value; ignored", a.c_str());
                continue;
            }
            const std::string& v = args[++i];
            if (a == "--screen") {
                if (!parseSize(v, o.screenWidth, o.screenHeight))
                    eng::logTagged(eng::LogLevel::Warning, "desktop",
                                   "--screen %s: expected WxH with sides %d..%d; using %dx%d", v.c_str(), kMinSide,
                                   kMaxSide, o.screenWidth, o.screenHeight);
            } else if (a == "--seed") {
                unsigned n = 0;
                const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
                if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                    eng::logTagged(eng::LogLevel::Warning, "desktop", "--seed %s: expected a whole number; ignored",
                                   v.c_str());
                } else {
                    o.seeded = true;
                    o.seed = n;
                }
            } else if (v.empty()) {
                eng::logTagged(eng::LogLevel::Warning, "desktop", "option %s: empty value; ignored", a.c_str());
            } else if (a == "--assets") {
                o.assetDir = v;
            } else if (a == "--start") {
                o.start = v;
            } else {
                o.dataDir = v;
            }
        } else if (a == "--demo-ads") {
            o.demoAds = true;
        } else if (a == "--headless") {
            // chosen by the binary before the desktop starts
        } else {
            eng::logTagged(eng::LogLevel::Warning, "desktop", "unknown option %s; ignored", a.c_str());
        }
    }
    return o;
}

std::string settingsFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/tidyhome";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/tidyhome";
    return "";
}

std::string binaryFolder(const char* argv0) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string exe = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
    const auto slash = exe.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace tidy::desktop
