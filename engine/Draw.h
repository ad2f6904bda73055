// DrawContext: what a node's draw() gets. It wraps the renderer (which may be
// absent) and the current render target.
#pragma once

#include "engine/Platform.h"

namespace eng {

struct DrawContext {
    Renderer* renderer = nullptr;  // null: nothing is drawn
};

}  // namespace eng
