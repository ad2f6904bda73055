// An in-memory FileSystem for tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace enginetest {

// Keeps files as byte vectors in a map so that tests can run file code without a disk. Tests fill
// or inspect the map through put() and text(), and the overrides work on that same map. Failures
// are switched on from outside: a path in the unreadable list fails to read, and failWrites fails
// writes, each with a fixed reason text.
class MemoryFiles : public eng::FileSystem {
public:
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> unreadable;  // exist but cannot be read
    bool failWrites = false;
    // Counts attempts, so failed reads are included.
    int reads = 0;

    void put(const std::string& path, const std::string& text) { files[path] = {text.begin(), text.end()}; }
    std::string text(const std::string& path) const {
        auto it = files.find(path);
        return it == files.end() ? std::string() : std::string(it->second.begin(), it->second.end());
    }

    std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) override {
        ++reads;
        // Checked before the map, so a path can be unreadable without having any contents in
        // files.
        for (const auto& u : unreadable)
            if (u == path) {
                reason = "permission denied";
                return std::nullopt;
            }
        auto it = files.find(path);
        if (it == files.end()) {
            reason = "no such file";
            return std::nullopt;
        }
        return it->second;
    }
    bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) override {
        // Leaves before the map is touched, so the old contents survive a failed write.
        if (failWrites) {
            reason = "disk full";
            return false;
        }
        files[path] = bytes;
        return true;
    }
    std::string moveAside(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end()) return "";
        // The suffix is fixed: moving the same path aside twice replaces the first copy. An empty
        // result means there was nothing to move.
        const std::string to = path + ".broken-1";
        files[to] = it->second;
        files.erase(it);
        return to;
    }
    // Unreadable paths count as existing, which sets them apart from missing ones.
    bool exists(const std::string& path) override {
        for (const auto& u : unreadable)
            if (u == path) return true;
        return files.count(path) > 0;
    }
};

}  // namespace enginetest
