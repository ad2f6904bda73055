// How much of a drawing surface a quad covers, in pixels: the renderer's
// culling (a quad that covers nothing is not drawn; an opaque quad that
// covers the whole surface hides what was drawn before it) and its counters
// (area drawn, area drawn at opacity 0).
#pragma once

#include "engine/Platform.h"

namespace tidy::gles2 {

// A rectangle of pixels [x0, x1) x [y0, y1).
struct ClipBox {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
};

// A quad's corners in pixels, in the engine's vertex order (bottom-left,
// bottom-right, top-left, top-right): two triangles 0-1-2 and 2-1-3.
struct QuadCorners {
    float x[4] = {};
    float y[4] = {};
};

// The area of the part of the quad inside `clip`, in pixels (0 when it lies
// wholly outside or has no area).
float coveredArea(const QuadCorners& quad, const ClipBox& clip);

// True when the quad is an axis-aligned rectangle that contains all of `clip`.
bool coversWhole(const QuadCorners& quad, const ClipBox& clip);

// The texels of a picture that are not wholly transparent, as a box of texel
// columns and rows (rows from the top); empty (x1 <= x0) when none is.
ClipBox visibleTexels(const eng::Image& image);

// The pixels where the quad (corners in pixels, texture coordinates of a
// width x height texture in its vertices) can sample a texel of `texels`
// with linear filtering and clamped edges: a box of whole pixels. False when
// the quad is no parallelogram in both (then anything may be sampled).
bool pixelsSampling(const QuadCorners& quad, const eng::Vertex* vertices, int width, int height,
                    const ClipBox& texels, ClipBox& out);

}  // namespace tidy::gles2
