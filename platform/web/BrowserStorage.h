// Files in a browser. The asset pack sits in the page's in-memory file
// system (fetched before the game starts) and is read as on a desktop. The
// settings live in the browser's storage (localStorage), one entry a file:
// a write replaces the entry in one step, so a reload at any instant finds
// the old or the new settings whole, never a mix. Paths under `storedFolder`
// are kept there; every other path goes to the in-memory files.
// Without storage (blocked, private mode, full), writes fail with a reason
// and the settings stay in memory for this visit.
#pragma once

#include <string>

#include "platform/common/PosixFileSystem.h"

namespace tidy::web {

class BrowserStorage final : public eng::FileSystem {
public:
    explicit BrowserStorage(std::string storedFolder);

    std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) override;
    bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) override;
    // Moves the entry, as stored, to "<path>.broken-<unix time>" (never over
    // an earlier one); "" when it could not be kept.
    std::string moveAside(const std::string& path) override;
    bool exists(const std::string& path) override;

    bool stored(const std::string& path) const;
    // The storage key of a stored path (its name below the page's origin).
    static std::string key(const std::string& path);

private:
    std::string folder_;  // ends with '/'
    common::PosixFileSystem memory_;
};

}  // namespace tidy::web
