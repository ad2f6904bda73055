// The settings file: whatever it holds, it is read (or refused) with a
// reason, and what was read is written out and reads back the same.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, eng::Settings::Value> values;
    std::string reason;
    if (!eng::Settings::parse(text, values, reason)) return 0;
    for (const auto& [key, value] : values)
        if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) return 0;  // NaN equals nothing
    std::map<std::string, eng::Settings::Value> again;
    if (!eng::Settings::parse(eng::Settings::serialize(values), again, reason) || again != values)
        __builtin_trap();  // the store would not read back what it wrote
    return 0;
}
