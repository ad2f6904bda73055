// Where the asset pack is when no --assets is given: beside the binary (the
// build folder's "assets"), or in the prefix's data folder when the game is
// installed (bin/tidyhome, or games/tidyhome in the package, finds ../share/tidyhome).
#pragma once

#include <string>

namespace tidy::common {

// The folder of the running binary (from /proc/self/exe, else argv[0]).
std::string binaryFolder(const char* argv0);

// `binaryFolder`/assets when that folder exists, else
// `binaryFolder`/../<the installed data folder>, else `binaryFolder`/assets
// (whose missing pictures are then logged as any missing asset).
std::string defaultAssetFolder(const std::string& binaryFolder);

}  // namespace tidy::common
