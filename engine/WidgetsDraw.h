// Drawing helpers shared by the widget nodes: quads from a node-space
// rectangle, and GPU copies of textures a widget owns itself (label text,
// particle dots) rather than the texture cache.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Platform.h"
#include "engine/Types.h"

namespace eng {

struct Texture;

namespace widgets {

struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Tint of a node: its effective colour and opacity as visit() hands them over.
constexpr Tint tintOf(Color3B color, uint8_t opacity) { return {color.r, color.g, color.b, opacity}; }

// Texture coordinates of a quad: u runs left to right, v from the picture's
// top row (0) to its bottom row (1).
struct UvRect {
    float uLeft = 0.f, vBottom = 1.f, uRight = 1.f, vTop = 0.f;
};

// Appends the four vertices (bottom-left, bottom-right, top-left, top-right)
// of `local` transformed by `toWorld`.
void appendQuad(std::vector<Vertex>& out, const Affine& toWorld, const Rect& local, const UvRect& uv, Tint tint);

// The part of a w x h picture that the node-space rectangle `shown` of a
// content rectangle of `content` size covers.
UvRect uvFor(const Rect& shown, Size content);

// Uploads a widget-owned texture on first use (its pixels are dropped then);
// 0 without a renderer or without pixels.
TextureId uploadOwned(Renderer* renderer, Texture& texture);
// Frees the GPU copy of a widget-owned texture.
void releaseOwned(Renderer* renderer, Texture& texture);

// The current renderer of the director (null in logic-only runs).
Renderer* currentRenderer();

}  // namespace widgets
}  // namespace eng
