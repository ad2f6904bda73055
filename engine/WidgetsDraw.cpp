/*
 * Turns a node-space rectangle into four world-space vertices and moves a widget's own picture to
 * and from the GPU. A widget calls uploadOwned when it draws, hands the texture id and the quad to
 * the renderer, and calls releaseOwned before it drops or rebuilds the picture.
 */
#include "engine/WidgetsDraw.h"

#include "engine/Director.h"
#include "engine/Texture.h"

namespace eng::widgets {

void appendQuad(std::vector<Vertex>& out, const Affine& toWorld, const Rect& local, const UvRect& uv, Tint tint) {
    const Vec2 bl = toWorld.apply({local.minX(), local.minY()});
    const Vec2 br = toWorld.apply({local.maxX(), local.minY()});
    const Vec2 tl = toWorld.apply({local.minX(), local.maxY()});
    const Vec2 tr = toWorld.apply({local.maxX(), local.maxY()});
    out.push_back({bl.x, bl.y, uv.uLeft, uv.vBottom, tint.r, tint.g, tint.b, tint.a});
    out.push_back({br.x, br.y, uv.uRight, uv.vBottom, tint.r, tint.g, tint.b, tint.a});
    out.push_back({tl.x, tl.y, uv.uLeft, uv.vTop, tint.r, tint.g, tint.b, tint.a});
    out.push_back({tr.x, tr.y, uv.uRight, uv.vTop, tint.r, tint.g, tint.b, tint.a});
}

UvRect uvFor(const Rect& shown, Size content) {
    if (content.width <= 0.f || content.height <= 0.f) return {};
    UvRect uv;
    uv.uLeft = shown.minX() / content.width;
    uv.uRight = shown.maxX() / content.width;
    // Node space has y upwards but v runs downwards, hence the flip: the lower quarter of a
    // content 100 high gives vBottom 1 and vTop 0.75.
    uv.vBottom = 1.f - shown.minY() / content.height;
    uv.vTop = 1.f - shown.maxY() / content.height;
    return uv;
}

TextureId uploadOwned(Renderer* renderer, Texture& texture) {
    if (renderer == nullptr) return 0;
    if (texture.gpu == 0 && texture.pixels.width > 0 && texture.pixels.height > 0) {
        texture.gpu = renderer->createTexture(texture.pixels);
        // A failed upload keeps the pixels, so the next call can try again.
        if (texture.gpu != 0) texture.pixels = Image{};
    }
    return texture.gpu;
}

void releaseOwned(Renderer* renderer, Texture& texture) {
    if (renderer != nullptr && texture.gpu != 0) renderer->destroyTexture(texture.gpu);
    texture.gpu = 0;
}

Renderer* currentRenderer() { return Director::instance().services().renderer; }

}  // namespace eng::widgets
