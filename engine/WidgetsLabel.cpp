// Label: text in a TrueType font from the asset pack, rasterized by the
// platform's FontRasterizer into a texture the label owns. The content size is
// the size of the rendered text; without a rasterizer (logic-only runs) or with
// an unreadable font it is an estimate from the text, so layouts still work.
#include <algorithm>

#include "engine/AssetName.h"
#include "engine/Director.h"
#include "engine/Draw.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "engine/WidgetsDraw.h"

namespace eng {
namespace {

// Rough metrics of a typical font, for the estimated size.
constexpr float kAdvancePerPoint = 0.55f;
constexpr float kLineHeightPerPoint = 1.25f;

// Size of `text` in a font of `points`, counting UTF-8 code points per line.
Size estimatedSize(const std::string& text, float points) {
    if (text.empty()) return {};
    int lines = 1, longest = 0, current = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
        } else if ((ch & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    return {float(longest) * points * kAdvancePerPoint, float(lines) * points * kLineHeightPerPoint};
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float pointSize) {
    auto* label = new Label();
    adoptPending(label);
    label->font_ = fontFile;
    if (!(pointSize > 0.f)) {
        logTagged(LogLevel::Warning, "Label", "point size %g for \"%s\" is not positive; using 24", pointSize,
                  fontFile.c_str());
        pointSize = 24.f;
    }
    label->size_ = pointSize;
    label->text_ = text;
    label->setAnchorPoint({0.5f, 0.5f});
    label->rasterize();
    return label;
}

Label::~Label() {
    if (texture_) widgets::releaseOwned(widgets::currentRenderer(), *texture_);
}

void Label::setString(const std::string& text) {
    if (text == text_ && !textDirty_) return;
    text_ = text;
    rasterize();
}

void Label::rasterize() {
    textDirty_ = false;
    if (texture_) widgets::releaseOwned(widgets::currentRenderer(), *texture_);
    texture_.reset();

    const Director& director = Director::instance();
    FontRasterizer* fonts = director.services().fonts;
    if (text_.empty()) {
        setContentSize({});
        return;
    }
    if (fonts == nullptr) {  // logic-only run: nothing to draw, only the layout matters
        setContentSize(estimatedSize(text_, size_));
        return;
    }

    // Text is rendered at the device's pixel density and shown at its size in points.
    const float density = std::max(director.contentScaleFactor(), 0.01f);
    Image image;
    std::string reason;
    if (const char* fault = assetNameFault(font_)) {  // no file is opened under a name that may leave the pack
        logMissingAsset(font_, fault);
        setContentSize(estimatedSize(text_, size_));
        return;
    }
    if (!fonts->render(director.assetPath(font_), size_ * density, text_, alignment_, image, reason) ||
        image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        logMissingAsset(font_, reason.empty() ? "the font produced no picture" : reason);
        setContentSize(estimatedSize(text_, size_));
        return;
    }
    auto texture = std::make_unique<Texture>();
    texture->file = font_;
    texture->width = image.width;
    texture->height = image.height;
    texture->pixels = std::move(image);
    setContentSize({float(texture->width) / density, float(texture->height) / density});
    texture_ = std::move(texture);
}

void Label::draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color) {
    if (textDirty_) rasterize();
    if (ctx.renderer == nullptr || !texture_) return;
    const TextureId gpu = widgets::uploadOwned(ctx.renderer, *texture_);
    if (gpu == 0) return;
    const Size size = contentSize();
    std::vector<Vertex> quad;
    widgets::appendQuad(quad, toWorld, Rect(0.f, 0.f, size.width, size.height), widgets::UvRect{},
                        widgets::tintOf(color, opacity));
    ctx.renderer->drawQuads(gpu, BlendFunc::alphaPremultiplied(), quad.data(), 1);
}

}  // namespace eng
