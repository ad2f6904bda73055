// JSON: any text is read or refused with a reason; what is read is written
// out (compact and indented) and reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/headless/Json.h"

using tidy::headless::Json;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json value;
    std::string reason;
    if (!Json::parse(text, value, reason)) {
        if (reason.empty()) __builtin_trap();
        return 0;
    }
    for (bool pretty : {false, true}) {
        Json again;
        if (!Json::parse(value.write(pretty), again, reason) || !(again == value)) __builtin_trap();
    }
    return 0;
}
