/*
 * Turns the system clock into text, through one helper that both stamp functions share, or into a
 * seed number.
 */
#include "platform/common/WallClock.h"

#include <chrono>
#include <ctime>

namespace tidy::common {
namespace {

std::string formatNow(const char* format, bool utc) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (utc)
        gmtime_r(&now, &parts);
    else
        localtime_r(&now, &parts);
    // Room for 39 characters and the terminator; the UTC stamp takes 23.
    char buf[40];
    std::strftime(buf, sizeof buf, format, &parts);
    return buf;
}

}  // namespace

uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, which wrap about every 71.6 minutes (2^32 microseconds).
    return uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

std::string utcNow() { return formatNow("%Y-%m-%d %H:%M:%S UTC", true); }

std::string localNow(const char* format) { return formatNow(format, false); }

}  // namespace tidy::common
