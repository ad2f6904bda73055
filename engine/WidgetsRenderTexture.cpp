// RenderTexture: an off-screen RGBA8888 picture that nodes are drawn into and
// that shows like a sprite. The node's content rectangle is the picture: a
// node visited into it lands at its own position in the render texture's node
// space (origin bottom-left). Without a renderer (logic-only runs) nothing is
// drawn, but begin / end still keep track of whether drawing is open.
#include "engine/Director.h"
#include "engine/Draw.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "engine/WidgetsDraw.h"

namespace eng {
namespace {

constexpr int kMaxSide = 8192;

// The sprite that shows the target. The render target's texture is owned by
// the renderer (destroyTarget frees it); this sprite only describes it.
class TargetSprite final : public Sprite {
public:
    TargetSprite(int width, int height, TextureId gpu, const RenderTexture& owner)
        : picture_(std::make_unique<Texture>()), owner_(owner) {
        picture_->file = "(render texture)";
        picture_->width = width;
        picture_->height = height;
        picture_->gpu = gpu;
        file_ = picture_->file;
        if (gpu != 0) texture_ = picture_.get();
        setContentSize({float(width), float(height)});
        setTextureRect(Rect(0.f, 0.f, float(width), float(height)));
    }
    ~TargetSprite() override { texture_ = nullptr; }  // not a texture of the cache

    // A blank target shows nothing under the usual blend.
    void draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color) override {
        if (ctx.cull && owner_.isBlank() && blendFunc().clearSourceKeepsDestination()) return;
        Sprite::draw(ctx, toWorld, opacity, color);
    }

private:
    std::unique_ptr<Texture> picture_;
    const RenderTexture& owner_;
};

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    adoptPending(rt);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        logTagged(LogLevel::Warning, "RenderTexture", "size %d x %d is not usable; using 1 x 1", width, height);
        width = height = 1;
    }
    rt->width_ = width;
    rt->height_ = height;
    rt->setContentSize({float(width), float(height)});
    rt->setAnchorPoint({0.5f, 0.5f});

    TextureId asTexture = 0;
    if (Renderer* renderer = widgets::currentRenderer()) {
        rt->target_ = renderer->createTarget(width, height, &asTexture);
        if (rt->target_ == 0)
            logTagged(LogLevel::Warning, "RenderTexture", "the renderer made no %d x %d target; drawing into it is skipped",
                      width, height);
    }
    auto* sprite = new TargetSprite(width, height, rt->target_ != 0 ? asTexture : 0, *rt);
    adoptPending(sprite);
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(0.f, 0.f);
    rt->sprite_ = sprite;
    rt->addChild(sprite);
    return rt;
}

RenderTexture::~RenderTexture() {
    Renderer* renderer = widgets::currentRenderer();
    if (renderer == nullptr || target_ == 0) return;
    if (open_) renderer->endTarget();
    renderer->destroyTarget(target_);
}

void RenderTexture::begin() {
    if (open_) {
        logTagged(LogLevel::Warning, "RenderTexture", "begin while already drawing; ignored");
        return;
    }
    open_ = true;
    Renderer* renderer = widgets::currentRenderer();
    if (renderer != nullptr && target_ != 0)
        renderer->beginTarget(target_, Rect(0.f, 0.f, float(width_), float(height_)), nullptr);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (open_) {
        logTagged(LogLevel::Warning, "RenderTexture", "beginWithClear while already drawing; ignored");
        return;
    }
    open_ = true;
    blank_ = a <= 0.f;
    Renderer* renderer = widgets::currentRenderer();
    const Color4F clearColor{r, g, b, a};
    if (renderer != nullptr && target_ != 0)
        renderer->beginTarget(target_, Rect(0.f, 0.f, float(width_), float(height_)), &clearColor);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Renderer* renderer = widgets::currentRenderer();
    if (renderer == nullptr || target_ == 0) return;
    blank_ = a <= 0.f;
    const Color4F clearColor{r, g, b, a};
    const Rect world(0.f, 0.f, float(width_), float(height_));
    // A clear is a begin that clears; while drawing is open it cuts in and
    // drawing goes on afterwards.
    if (open_) renderer->endTarget();
    renderer->beginTarget(target_, world, &clearColor);
    if (!open_) renderer->endTarget();
}

void RenderTexture::visitInto(Node* node) {
    if (node == nullptr) return;
    if (!open_) {
        logTagged(LogLevel::Warning, "RenderTexture", "visitInto outside begin / end; ignored");
        return;
    }
    Renderer* renderer = widgets::currentRenderer();
    if (renderer == nullptr || target_ == 0) return;
    blank_ = false;  // whatever the node draws
    DrawContext ctx;
    ctx.renderer = renderer;
    ctx.cull = Director::instance().culling();
    node->visit(ctx, Affine::identity(), 255, Color3B::white());
}

void RenderTexture::end() {
    if (!open_) {
        logTagged(LogLevel::Warning, "RenderTexture", "end without begin; ignored");
        return;
    }
    open_ = false;
    Renderer* renderer = widgets::currentRenderer();
    if (renderer != nullptr && target_ != 0) renderer->endTarget();
}

bool RenderTexture::readPixels(Image& out) {
    Renderer* renderer = widgets::currentRenderer();
    if (renderer == nullptr || target_ == 0) return false;
    return renderer->readTarget(target_, out);
}

}  // namespace eng
