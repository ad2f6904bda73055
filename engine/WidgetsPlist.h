// Reader of Apple XML property lists as particle-designer files write them: a
// top-level <dict> of <key> / value pairs. Numbers (<real>, <integer>, <true/>,
// <false/>) and texts (<string>, <data>) are kept; nested dictionaries and
// arrays are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng::plist {

struct Value {
    bool isNumber = false;
    double number = 0.0;
    std::string text;
};

using Dict = std::map<std::string, Value>;

// The top-level dictionary, or nothing with the reason (not XML, no <dict>,
// a key without a value, a number that does not read as one).
std::optional<Dict> parse(const std::vector<uint8_t>& bytes, std::string& reason);

}  // namespace eng::plist
