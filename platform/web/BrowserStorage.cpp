/*
 * Keeps files under one folder as base64 entries in localStorage and hands other paths to the
 * in-memory file system. Each public operation first asks stored() where the path belongs, then
 * turns it into a key and calls one of the JavaScript helpers. The helpers catch the browser's
 * exceptions and return codes, which the C++ side turns into a reason, an empty result or a log
 * line. Entries are written and read whole.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "engine/Log.h"

// localStorage holds strings: the bytes go in as base64. Each call answers
// -1 (or null) when the storage cannot be reached.
// clang-format off
EM_JS(int, tidy_storage_put, (const char* key, const uint8_t* bytes, int size), {
    try {
        let text = "";
        // Each byte becomes one character, which btoa needs. The slices of 32768 keep the argument
        // list of apply within what engines accept: 70000 bytes go in as 32768, 32768 and 4464.
        for (let i = 0; i < size; i += 0x8000)
            text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 0x8000)));
        window.localStorage.setItem(UTF8ToString(key), btoa(text));
        return 0;
    } catch (e) {
        return -1;
    }
});
// The entry's bytes in a malloc'd block (its size in *size); null when absent
// (*size 0) or unreadable (*size -1).
EM_JS(uint8_t*, tidy_storage_get, (const char* key, int* size), {
    let text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        HEAP32[size >> 2] = -1;
        return 0;
    }
    if (text === null) {
        HEAP32[size >> 2] = 0;
        return 0;
    }
    let raw;
    try {
        raw = atob(text);
    } catch (e) {
        // -2 tells an entry that exists but does not decode from storage that cannot be reached
        // (-1); exists() relies on the difference.
        HEAP32[size >> 2] = -2;
        return 0;
    }
    const out = _malloc(raw.length + 1);
    for (let i = 0; i < raw.length; ++i) HEAPU8[out + i] = raw.charCodeAt(i);
    HEAP32[size >> 2] = raw.length;
    return out;
});
// Moves an entry to a new key as it is (readable or not); -1 when it cannot.
EM_JS(int, tidy_storage_rename, (const char* from, const char* to), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(from));
        if (text === null) return -1;
        // Written before the old key is removed: if setItem throws because the storage is full,
        // the original entry is still there.
        window.localStorage.setItem(UTF8ToString(to), text);
        window.localStorage.removeItem(UTF8ToString(from));
        return 0;
    } catch (e) {
        return -1;
    }
});
// clang-format on

namespace tidy::web {

BrowserStorage::BrowserStorage(std::string storedFolder) : folder_(std::move(storedFolder)) {
    // The closing slash keeps the prefix test to whole folder names: "/stored" becomes "/stored/",
    // which "/stored2/a" does not match.
    if (folder_.empty() || folder_.back() != '/') folder_ += '/';
}

bool BrowserStorage::stored(const std::string& path) const { return path.rfind(folder_, 0) == 0; }

std::string BrowserStorage::key(const std::string& path) { return "tidyhome:" + path; }

std::optional<std::vector<uint8_t>> BrowserStorage::readFile(const std::string& path, std::string& reason) {
    if (!stored(path)) return memory_.readFile(path, reason);
    int size = 0;
    uint8_t* bytes = tidy_storage_get(key(path).c_str(), &size);
    if (!bytes) {
        reason = size == 0 ? "not in the browser's storage"
                 : size == -2 ? "the browser's storage holds something that is not base64"
                              : "the browser's storage cannot be read";
        return std::nullopt;
    }
    // size can be 0: an empty file still gets a block, thanks to the spare byte in the malloc, and
    // reads as an empty vector, not as absent.
    std::vector<uint8_t> out(bytes, bytes + size);
    std::free(bytes);
    return out;
}

bool BrowserStorage::writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                                     std::string& reason) {
    if (!stored(path)) return memory_.writeFileAtomic(path, bytes, reason);
    if (tidy_storage_put(key(path).c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0) {
        reason = "the browser's storage refused the write (blocked or full)";
        return false;
    }
    return true;
}

std::string BrowserStorage::moveAside(const std::string& path) {
    if (!stored(path)) return memory_.moveAside(path);
    const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    // Two moves within the same second get the names base and base-1. If the storage cannot be
    // reached, exists() is false, the loop ends and the rename reports the failure.
    for (int n = 1; exists(aside); ++n) aside = base + "-" + std::to_string(n);
    // Kept as it was stored, readable or not: nothing of it is lost.
    if (tidy_storage_rename(key(path).c_str(), key(aside).c_str()) != 0) {
        eng::logTagged(eng::LogLevel::Warning, "web", "cannot keep %s aside in the browser's storage", path.c_str());
        return "";
    }
    return aside;
}

bool BrowserStorage::exists(const std::string& path) {
    if (!stored(path)) return memory_.exists(path);
    int size = 0;
    uint8_t* bytes = tidy_storage_get(key(path).c_str(), &size);
    std::free(bytes);
    // An entry that does not decode still counts as existing, so moveAside does not pick its name
    // and overwrite it.
    return bytes != nullptr || size == -2;
}

}  // namespace tidy::web
