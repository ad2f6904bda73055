// Points of the running scene's space (design units of the visible view,
// origin bottom-left, y up) and device frame pixels (origin top-left), both
// ways, through the director's view. Scenario runs feed touches with
// sceneToPixels; a recorded desktop session writes pixelsToScene and feeds the
// game sceneToPixels of what it wrote, so both runs meet the same numbers.
#pragma once

#include "engine/Types.h"

namespace tidy::common {

eng::Vec2 sceneToPixels(eng::Vec2 scenePoint);
eng::Vec2 pixelsToScene(eng::Vec2 framePixels);

}  // namespace tidy::common
