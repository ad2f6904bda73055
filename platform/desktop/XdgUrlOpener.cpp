#include "platform/desktop/XdgUrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/Log.h"

namespace tidy::desktop {

bool XdgUrlOpener::isOpenable(const std::string& url) {
    size_t rest = 0;
    auto startsWithNoCase = [&](const char* prefix) {
        const size_t n = std::strlen(prefix);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        rest = n;
        return true;
    };
    if (!startsWithNoCase("https://") && !startsWithNoCase("http://")) return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool XdgUrlOpener::open(const std::string& url) {
    asked_.push_back(url);
    if (!isOpenable(url)) {
        eng::logTagged(eng::LogLevel::Warning, "desktop", "refusing to open a non-web address");
        return false;
    }
    // Everything the children need is ready before fork: after it only exec,
    // fork and _exit are called.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        eng::logTagged(eng::LogLevel::Error, "desktop", "cannot start xdg-open: %s", std::strerror(errno));
        return false;
    }
    if (child == 0) {
        // The middle child leaves at once; the browser's starter is adopted by
        // init and never becomes the game's zombie.
        ::setsid();
        if (::fork() != 0) ::_exit(0);
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, STDIN_FILENO);
            ::dup2(devnull, STDOUT_FILENO);
        }
        ::execvp(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    eng::logTagged(eng::LogLevel::Info, "desktop", "opening %s", url.c_str());
    return true;
}

}  // namespace tidy::desktop
