// Scenario files: any bytes are parsed, or refused with a line and a reason.
#include <cstdint>
#include <string_view>

#include "platform/headless/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tidy::headless::Scenario scenario;
    tidy::headless::ParseError error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!tidy::headless::parseScenario(text, scenario, error) && error.reason.empty())
        __builtin_trap();  // refused with no reason
    return 0;
}
