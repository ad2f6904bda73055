// Small helpers the cotton-candy stage files share (the frame's own are in
// scenes/levels/frame/LevelParts.h).
#pragma once

#include "engine/Action.h"
#include "scenes/levels/frame/LevelParts.h"

namespace cotton {

inline constexpr const char* kEntrySound = "Tool Entry & Exit 1.mp3";

// Frames "format" 1, 2, 3, each shown `seconds`.
inline eng::Animation ThreeFrames(const char* format, float seconds) {
    eng::Animation animation;
    for (int k = 1; k <= 3; ++k) animation.frames.push_back(Numbered(format, k));
    animation.delayPerUnit = seconds;
    return animation;
}

}  // namespace cotton
