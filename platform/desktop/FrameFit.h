// FrameFit: where the launch's device frame sits in a window of another size.
// The layout the launch chose stays; the frame is scaled, keeping its shape,
// to the largest size that fits the window, and centred, with bars on the
// two sides where the shapes differ. Touches go back through the same fit.
#pragma once

#include "engine/Types.h"

namespace tidy::desktop {

struct FrameFit {
    float scale = 1.f;      // window pixels per frame pixel
    float left = 0.f;       // the frame's top-left corner in the window, in pixels
    float top = 0.f;
    float windowHeight = 0.f;

    // The frame's bottom edge above the window's bottom (GL viewports count from there).
    float bottom(float frameHeight) const { return windowHeight - top - frameHeight * scale; }
    // Window pixels (origin top-left) -> frame pixels (origin top-left); points
    // in the bars land outside the frame.
    eng::Vec2 toFrame(eng::Vec2 windowPixels) const {
        return {(windowPixels.x - left) / scale, (windowPixels.y - top) / scale};
    }
};

// The fit of a frame of `frame` pixels into a window of `window` pixels. An
// empty frame or window (a minimised window) gives the identity.
FrameFit fitFrame(eng::Size frame, eng::Size window);

}  // namespace tidy::desktop
