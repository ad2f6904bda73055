// Files on a POSIX system: whole-file reads, atomic replacement (temporary
// file, fsync, rename, fsync of the folder) and keeping a broken file aside.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace tidy::common {

class PosixFileSystem final : public eng::FileSystem {
public:
    std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) override;
    // Writes "<path>.tmp-<pid>", syncs it, renames it over `path` and syncs the
    // folder. Missing parent folders are created. The first write of a path
    // also removes the temporary files that writers killed mid-write left
    // beside it (those of processes no longer running).
    bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) override;
    // Renames `path` to "<path>.broken-<unix time>" (a "-<n>" suffix is added when
    // that name is taken, so an earlier broken file is never overwritten).
    // Returns the new name, or "" when the file could not be moved.
    std::string moveAside(const std::string& path) override;
    bool exists(const std::string& path) override;

    // Creates `dir` and every missing folder above it.
    static bool makeFolders(const std::string& dir, std::string& reason);

private:
    std::set<std::string> swept_;  // paths whose leftovers are gone
};

}  // namespace tidy::common
