/*
 * Parses Linux's /proc/self text afresh at each call, caching nothing.
 */
#include "platform/headless/ResidentMemory.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace tidy::headless {

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // statm counts pages: 1000 resident pages of 4096 bytes give 1000 * 4 = 4000 kB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmHWM:") return (status >> kb) ? kb : 0;
        // Drops the rest of the line, so the next word read is a key again.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace tidy::headless
