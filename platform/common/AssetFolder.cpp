/*
 * Finds the running binary's folder through the kernel's link, with argv[0] as fallback, and tests
 * candidate asset folders relative to it.
 */
#include "platform/common/AssetFolder.h"

#include <limits.h>
#include <unistd.h>

#include <filesystem>

namespace tidy::common {

std::string binaryFolder(const char* argv0) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink writes no terminating zero, so the string's length comes from n.
    std::string exe = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
    const auto slash = exe.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

std::string defaultAssetFolder(const std::string& binaryFolder) {
    namespace fs = std::filesystem;
    // Passing ec makes is_directory answer false instead of throwing when a folder cannot be
    // examined.
    std::error_code ec;
    const fs::path beside = fs::path(binaryFolder) / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
    const fs::path installed = fs::path(binaryFolder) / ".." / TIDY_INSTALLED_ASSETS;
    if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
    return beside.string();
}

}  // namespace tidy::common
