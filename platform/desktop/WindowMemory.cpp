/*
 * Carries the window's size from one run to the next through a small text file, and shrinks a size
 * that is too large for the screen. Reading relies on parseSize, so what is written must stay in
 * its WxH form. With an empty data folder nothing is read or written.
 */
#include "platform/desktop/WindowMemory.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "platform/desktop/Options.h"

namespace tidy::desktop {
namespace {
std::string fileIn(const std::string& folder) { return folder + "/window"; }
}  // namespace

bool rememberedWindowSize(eng::FileSystem& files, const std::string& dataFolder, int& w, int& h) {
    if (dataFolder.empty()) return false;
    const std::string path = fileIn(dataFolder);
    if (!files.exists(path)) return false;
    std::string reason;
    auto bytes = files.readFile(path, reason);
    if (!bytes) {
        // Moved aside like a broken settings file, so the size kept at the end
        // of this run can take its place.
        const std::string kept = files.moveAside(path);
        // The joined "kept as" string is a temporary that lives until this call ends, so its
        // c_str() holds for the logging.
        eng::logTagged(eng::LogLevel::Warning, "desktop", "cannot read the window size in %s: %s; ignored, %s",
                       path.c_str(), reason.c_str(), kept.empty() ? "left where it is" : ("kept as " + kept).c_str());
        return false;
    }
    // parseSize accepts nothing after the second number, so the newline rememberWindowSize writes
    // has to come off first.
    std::string text(bytes->begin(), bytes->end());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (!parseSize(text, w, h)) {
        eng::logTagged(eng::LogLevel::Warning, "desktop", "%s holds no window size (WxH, sides 64..8192); ignored",
                       path.c_str());
        return false;
    }
    return true;
}

void fitToScreen(int& w, int& h, int screenW, int screenH) {
    if (screenW <= 0 || screenH <= 0 || (w <= screenW && h <= screenH)) return;
    // The smaller ratio makes both sides fit: 2000x1000 on a 1000x800 screen gives 0.5 and 0.8,
    // hence 1000x500.
    const double scale = std::min(static_cast<double>(screenW) / w, static_cast<double>(screenH) / h);
    // The cast rounds down, which could turn a very thin side into 0; the clamp keeps at least 1.
    w = std::clamp(static_cast<int>(w * scale), 1, screenW);
    h = std::clamp(static_cast<int>(h * scale), 1, screenH);
}

void rememberWindowSize(eng::FileSystem& files, const std::string& dataFolder, int w, int h) {
    if (dataFolder.empty()) return;
    const std::string line = std::to_string(w) + "x" + std::to_string(h) + "\n";
    std::string reason;
    if (!files.writeFileAtomic(fileIn(dataFolder), std::vector<uint8_t>(line.begin(), line.end()), reason))
        eng::logTagged(eng::LogLevel::Warning, "desktop", "cannot keep the window size: %s", reason.c_str());
}

}  // namespace tidy::desktop
