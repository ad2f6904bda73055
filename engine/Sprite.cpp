// Sprite: one textured quad.
#include "engine/Sprite.h"

#include <utility>

#include "engine/Director.h"
#include "engine/Draw.h"
#include "engine/Texture.h"

namespace eng {

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->setAnchorPoint({0.5f, 0.5f});  // sprites are placed by their centre
    adoptPending(s);
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->setAnchorPoint({0.5f, 0.5f});
    s->setTexture(file);
    adoptPending(s);
    return s;
}

// The cache owns the texture; the sprite only counts itself among its users. At a count of 0,
// removeUnusedTextures() may free it.
Sprite::~Sprite() {
    if (texture_) --texture_->users;
}

void Sprite::setTexture(const std::string& file) {
    Texture* t = file.empty() ? nullptr : Director::instance().textureCache().addImage(file);
    // The counts move only when the texture really changes, so setting the same picture again
    // leaves them alone. An empty name gives null and a content size of 0.
    if (t != texture_) {
        if (texture_) --texture_->users;
        texture_ = t;
        if (texture_) ++texture_->users;
    }
    file_ = file;
    // Any part chosen with setTextureRect() is dropped here, even when the file is the same.
    customRect_ = false;
    rect_ = t ? Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height)) : Rect();
    setContentSize(rect_.size);
}

void Sprite::setTextureRect(Rect r) {
    rect_ = r;
    customRect_ = true;
    setContentSize(r.size);
}

// With a destination factor of Zero, for instance, even a clear quad wipes what is under it, so it
// must still be drawn.
bool Sprite::drawsAtOpacityZero() const { return !blend_.clearSourceKeepsDestination(); }

// Whether the sprite may be drawn with blending off: an opaque picture at full
// opacity under the usual blend replaces what is under it anyway.
bool Sprite::replacesWhatIsUnder(uint8_t opacity) const {
    // At alpha 255 both blends come to source * 1 + destination * 0.
    const bool usualBlend = blend_ == BlendFunc::alphaPremultiplied() ||
                            blend_ == BlendFunc{blend::SrcAlpha, blend::OneMinusSrcAlpha};
    // gpuTexture() sets the opaque flag at upload, so draw() calls it first; texture_ must not be
    // null here.
    return opacity == 255 && usualBlend && texture_->opaque;
}

void Sprite::draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color) {
    if (!ctx.renderer || !texture_ || texture_->width <= 0 || texture_->height <= 0) return;
    const TextureId id = Director::instance().textureCache().gpuTexture(texture_);
    if (!id) return;
    const Size s = contentSize();
    const float tw = static_cast<float>(texture_->width), th = static_cast<float>(texture_->height);
    // A part at x 16, 32 wide, in a picture 64 wide gives u from 0.25 to 0.75.
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    float v0 = rect_.minY() / th, v1 = rect_.maxY() / th;  // rows run top to bottom
    // Flipping swaps texture coordinates only; the corners stay where they are.
    if (isFlippedX()) std::swap(u0, u1);
    if (isFlippedY()) std::swap(v0, v1);
    const Vec2 bl = toWorld.apply({0, 0}), br = toWorld.apply({s.width, 0});
    const Vec2 tl = toWorld.apply({0, s.height}), tr = toWorld.apply({s.width, s.height});
    const Vertex quad[4] = {
        {bl.x, bl.y, u0, v1, color.r, color.g, color.b, opacity},
        {br.x, br.y, u1, v1, color.r, color.g, color.b, opacity},
        {tl.x, tl.y, u0, v0, color.r, color.g, color.b, opacity},
        {tr.x, tr.y, u1, v0, color.r, color.g, color.b, opacity},
    };
    ctx.renderer->drawQuads(id, ctx.cull && replacesWhatIsUnder(opacity) ? BlendFunc::opaque() : blend_, quad, 1);
}

}  // namespace eng
