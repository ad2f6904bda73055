/*
 * Writes one report into a folder of its own: a free name is found, the folder made, then each
 * part written independently. Only a missing data folder or a folder that cannot be made ends it
 * early; later failures are logged and the path is still returned.
 */
#include "platform/desktop/Report.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "platform/common/PosixFileSystem.h"
#include "platform/common/WallClock.h"
#include "platform/headless/egl/HeadlessGL.h"

namespace tidy::desktop {
namespace {

std::string stamp() { return common::localNow("%Y%m%d-%H%M%S"); }

// Logs its own failure, which is why writeReport can drop the result and go on to the next part.
bool writeText(common::PosixFileSystem& files, const std::string& path, const std::string& text) {
    std::string reason;
    if (files.writeFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()), reason)) return true;
    eng::logTagged(eng::LogLevel::Error, "desktop", "report: %s not written: %s", path.c_str(), reason.c_str());
    return false;
}

}  // namespace

std::string writeReport(common::PosixFileSystem& files, const std::string& dataFolder, const ReportParts& parts) {
    if (dataFolder.empty()) {
        eng::logTagged(eng::LogLevel::Error, "desktop", "report: no data folder to write it in");
        return "";
    }
    const std::string base = dataFolder + "/reports/report-" + stamp();
    std::string folder = base;
    // The stamp counts whole seconds, so a second report within one second gets "-2" and a third
    // "-3", each added to `base` rather than to the last name tried.
    for (int n = 2; files.exists(folder); ++n) folder = base + "-" + std::to_string(n);
    std::string reason;
    if (!common::PosixFileSystem::makeFolders(folder, reason)) {
        eng::logTagged(eng::LogLevel::Error, "desktop", "report: cannot make %s: %s", folder.c_str(), reason.c_str());
        return "";
    }
    writeText(files, folder + "/session.scn", parts.scenario);
    writeText(files, folder + "/state.json", parts.state);
    if (!parts.screen) {
        eng::logTagged(eng::LogLevel::Warning, "desktop", "report: no screenshot (the frame could not be read)");
    } else if (!egl::writePng(folder + "/screen.png", *parts.screen, &reason)) {
        eng::logTagged(eng::LogLevel::Error, "desktop", "report: screen.png not written: %s", reason.c_str());
    }
    return folder;
}

}  // namespace tidy::desktop
