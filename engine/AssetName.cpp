/*
 * Tests a name by its characters alone and returns a string literal for the first check that
 * fails; ".." is refused anywhere, so "a..b.png" fails too.
 */
#include "engine/AssetName.h"

namespace eng {

const char* assetNameFault(std::string_view name) {
    // Must stay first: front() below is undefined on an empty view.
    if (name.empty()) return "an empty name";
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL byte";
    if (name.front() == '/') return "an absolute path, outside the asset pack";
    if (name.find('\\') != std::string_view::npos) return "the name holds a backslash";
    if (name.find("..") != std::string_view::npos) return "the name holds \"..\", which may leave the asset pack";
    return nullptr;
}

}  // namespace eng
