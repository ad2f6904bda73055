// Asset names stay inside the pack: the game names its pictures, particle
// files, sounds and fonts by paths relative to the pack's folder, and a name
// read from a file the game did not write (a particle file's texture name)
// must not reach outside it. A name is refused, before any file is opened,
// when it is empty, absolute, holds "..", a backslash or a NUL byte.
#pragma once

#include <string_view>

namespace eng {

// nullptr for a name that stays inside the pack, else why it is refused
// ("an absolute path", ...), for the missing-asset log line.
const char* assetNameFault(std::string_view name);

}  // namespace eng
