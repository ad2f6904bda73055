// MP3 sounds: a duration (finite, not negative) or a reason.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/Mp3Duration.h"

// The bytes are copied into a vector because that is what the parser takes; empty input is tried
// too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    // Starts negative, so a success that never sets the duration is caught by the check below.
    double seconds = -1;
    std::string reason;
    if (tidy::headless::mp3Duration(bytes, seconds, reason)) {
        if (!std::isfinite(seconds) || seconds < 0) __builtin_trap();
    } else if (reason.empty()) {
        __builtin_trap();
    }
    return 0;
}
