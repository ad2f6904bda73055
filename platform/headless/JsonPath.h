// JsonPath: walks the state by a scenario path.
//
//   globals.countViewDone      keys separated by dots
//   nodes.germs[1].opacity     a bracketed node name is one key ("germs[1]")
//   audio.effects[0].file      ... or, when no such key exists, a list index
//   audio.played.length        the length of a list (or object, or string)
//
// A key that exists always wins over the meaning of `length` or of an index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/Json.h"

namespace tidy::headless {

// Splits a path into its steps; false with a reason when malformed
// (empty step, unbalanced bracket).
bool splitPath(std::string_view path, std::vector<std::string>& steps, std::string& reason);

struct PathResult {
    bool found = false;
    Json value;           // when found
    std::string missing;  // when not: which step failed, e.g. "no 'foo' in nodes"
};

PathResult walkPath(const Json& root, const std::vector<std::string>& steps);

}  // namespace tidy::headless
