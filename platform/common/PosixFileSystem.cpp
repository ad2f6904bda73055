/*
 * Reads whole files and replaces them so that a reader finds either the old contents or the new,
 * never a half-written mix. A write goes to a temporary file beside the target, which is synced,
 * closed and then renamed over it; a failure before the rename removes the temporary file and
 * leaves the target as it was. Failures come back as a false or empty result with a reason text,
 * while problems after the rename are at most logged. The first successful write of each path also
 * sweeps up what dead writers left.
 */
#include "platform/common/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>

#include "engine/Log.h"

namespace tidy::common {
namespace {

// Reads errno, so callers build the text before they close or unlink anything, as those calls may
// overwrite it.
std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a folder name.
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes all bytes, retrying short writes and interrupted calls.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own sync for the new name to
// survive a power cut.
bool syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// Removes "<path>.tmp-<pid>" files of processes that no longer run: a writer
// killed between creating its temporary file and renaming it leaves one.
void sweepLeftovers(const std::string& path) {
    const std::string dir = parentOf(path);
    // Without a slash, npos + 1 wraps round to 0 and the whole path is taken as the name.
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp-";
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view digits = name.substr(prefix.size());
        pid_t pid = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        // The rest of the name must be one positive number. Zero or a negative value would make
        // kill() below ask about a process group instead of one process.
        if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 delivers nothing and just tests whether the process exists. ESRCH alone proves
        // it gone; EPERM, for instance, means it runs under another user.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer may still be at work
        const std::string leftover = dir + "/" + std::string(name);
        if (::unlink(leftover.c_str()) == 0)
            eng::logTagged(eng::LogLevel::Info, "files", "removed %s, left by an interrupted write", leftover.c_str());
    }
    ::closedir(folder);
}

}  // namespace

std::optional<std::vector<uint8_t>> PosixFileSystem::readFile(const std::string& path, std::string& reason) {
    // O_NONBLOCK: a FIFO or a device in a file's place opens at once (a FIFO
    // would otherwise wait for a writer for ever) and is refused just below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = errnoText("cannot open", path);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file: " + path;
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // The size is just a hint for the allocation: the loop reads until read() returns 0, so a file
    // that grows or shrinks meanwhile is still taken to its end.
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = errnoText("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

bool PosixFileSystem::makeFolders(const std::string& dir, std::string& reason) {
    if (dir.empty()) return true;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" gives "/a", then "/a/b" once
        // find returns npos, which also ends the loop.
        pos = dir.find('/', pos + 1);
        const std::string part = dir.substr(0, pos);
        if (part.empty()) continue;
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            reason = errnoText("cannot create folder", part);
            return false;
        }
    }
    // EEXIST above is also what mkdir reports when a plain file has the name, so the final path is
    // checked to be a folder.
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        reason = "not a folder: " + dir;
        return false;
    }
    return true;
}

bool PosixFileSystem::writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                                      std::string& reason) {
    if (path.empty()) {
        reason = "empty path";
        return false;
    }
    const std::string dir = parentOf(path);
    if (!makeFolders(dir, reason)) return false;

    // In the target's own folder, because rename() cannot cross file systems; the process id keeps
    // two processes from sharing a temporary file.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = errnoText("cannot create", temp);
        return false;
    }
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        reason = errnoText("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // Must come before the rename, or a power cut could leave the new name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) {
        reason = errnoText("cannot sync", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // Some file systems report a failed write as late as close(), so the target is not replaced
    // until this has succeeded.
    if (::close(fd) != 0) {
        reason = errnoText("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        reason = errnoText("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    if (!syncFolder(dir)) {
        // The new file is in place; only its durability across a power cut is in doubt.
        eng::logTagged(eng::LogLevel::Warning, "files", "cannot sync folder %s: %s", dir.c_str(),
                       std::strerror(errno));
    }
    // insert() reports true just the first time a path is added, so later writes skip the folder
    // scan.
    if (swept_.insert(path).second) sweepLeftovers(path);
    return true;
}

std::string PosixFileSystem::moveAside(const std::string& path) {
    const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    // If "x.broken-5" is taken, "x.broken-5-2" is tried, then "x.broken-5-3"; rename() would
    // silently replace an existing file.
    for (int n = 2; exists(target); ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        eng::logTagged(eng::LogLevel::Error, "files", "cannot move %s aside: %s", path.c_str(),
                       std::strerror(errno));
        return "";
    }
    syncFolder(parentOf(path));
    return target;
}

bool PosixFileSystem::exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link counts as existing and moveAside will not
    // overwrite it.
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace tidy::common
