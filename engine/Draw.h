// DrawContext: what a node's draw() gets. It wraps the renderer (which may be
// absent) and the current render target.
#pragma once

#include "engine/Platform.h"

namespace eng {

struct DrawContext {
    Renderer* renderer = nullptr;  // null: nothing is drawn
    // Leave out what cannot show and draw opaque pictures without blending
    // (Director::setCulling; off draws everything, for comparisons).
    bool cull = true;
};

}  // namespace eng
