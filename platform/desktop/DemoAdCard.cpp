/*
 * Runs a modal card that covers the window until its button is pressed and released. show() opens
 * it, handleTouch() follows one press and hides the card on a good release, and draw() paints it
 * as a whole renderer frame of its own. Touch and drawing both take the button from closeButton(),
 * so they agree as long as they get the same width and height.
 */
#include "platform/desktop/DemoAdCard.h"

#include <algorithm>
#include <cmath>

namespace tidy::desktop {
namespace {

// A quad in drawing space (origin bottom-left) from its four corners.
void corners(eng::Vertex* v, eng::Vec2 bl, eng::Vec2 br, eng::Vec2 tl, eng::Vec2 tr, eng::Color3B c,
             uint8_t alpha = 255) {
    // Bottom-left, bottom-right, top-left, top-right; the uv table follows the same order, with v
    // 0 along the top edge.
    const eng::Vec2 p[4] = {bl, br, tl, tr};
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, uv[i][0], uv[i][1], c.r, c.g, c.b, alpha};
}

void box(eng::Vertex* v, eng::Rect r, eng::Color3B c) {
    corners(v, {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}, c);
}

// A bar of `thickness` from a to b.
void bar(eng::Vertex* v, eng::Vec2 a, eng::Vec2 b, float thickness, eng::Color3B c) {
    const eng::Vec2 d = b - a;
    // The floor keeps the division finite when a and b coincide.
    const float len = std::max(1e-3f, d.length());
    // Half the thickness at right angles to the bar: from (0,0) to (10,0) with thickness 4, n is
    // (0,2).
    const eng::Vec2 n{-d.y / len * thickness * 0.5f, d.x / len * thickness * 0.5f};
    corners(v, a - n, b - n, a + n, b + n, c);
}

}  // namespace

eng::Rect DemoAdCard::closeButton(int width, int height) {
    // For 1280 × 720 the side is 115.2 and the margin 28.8, so the button starts at (1136, 28.8).
    // The 48 pixel minimum takes over when the shorter side is under 300.
    const float side = std::max(48.f, 0.16f * static_cast<float>(std::min(width, height)));
    const float margin = side * 0.25f;
    return {static_cast<float>(width) - margin - side, margin, side, side};
}

void DemoAdCard::show() {
    // A repeated call is ignored, so onShown runs once per opening.
    if (visible_) return;
    visible_ = true;
    pressing_ = false;
    if (onShown) onShown();
}

void DemoAdCard::handleTouch(const InputEvent& e, int width, int height) {
    if (!visible_) return;
    const bool onButton = closeButton(width, height).containsPoint(e.pixels);
    switch (e.kind) {
        case InputEvent::Kind::TouchBegan:
            if (!pressing_ && onButton) {
                pressing_ = true;
                pressId_ = e.id;
            }
            break;
        case InputEvent::Kind::TouchEnded:
            // Only the finger that began the press can finish it. Released off the button, it
            // drops the press and the card stays; moves in between are not looked at.
            if (pressing_ && e.id == pressId_) {
                pressing_ = false;
                if (onButton) {
                    // Hidden before the callback runs, so onClosed sees a closed card and may show
                    // it again.
                    visible_ = false;
                    if (onClosed) onClosed();
                }
            }
            break;
        case InputEvent::Kind::TouchCancelled:
            if (e.id == pressId_) pressing_ = false;
            break;
        default:
            break;
    }
}

void DemoAdCard::draw(eng::Renderer& renderer, int width, int height, eng::FontRasterizer* fonts,
                      const std::string& fontPath) {
    if (!visible_) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    renderer.beginFrame({0, 0, w, h}, {0, 0, w, h}, {0.08f, 0.10f, 0.16f, 1.f});

    eng::Vertex v[4 * 6];
    const float inset = std::min(w, h) * 0.08f;
    box(v, {inset, inset, w - 2 * inset, h - 2 * inset}, {250, 244, 228});             // card
    box(v + 4, {inset, h * 0.62f, w - 2 * inset, h * 0.14f}, {255, 170, 60});         // banner stripe
    // The close button; the rect is top-left based, drawing is bottom-left based.
    const eng::Rect b = closeButton(width, height);
    // At 1280 × 720 the button's lower edge is 144 from the top, so it is drawn from y = 576.
    const eng::Rect bd{b.minX(), h - b.maxY(), b.size.width, b.size.height};
    box(v + 8, bd, pressing_ ? eng::Color3B{150, 30, 30} : eng::Color3B{210, 45, 45});
    const float pad = bd.size.width * 0.22f, thick = bd.size.width * 0.14f;
    bar(v + 12, {bd.minX() + pad, bd.minY() + pad}, {bd.maxX() - pad, bd.maxY() - pad}, thick, eng::Color3B::white());
    bar(v + 16, {bd.minX() + pad, bd.maxY() - pad}, {bd.maxX() - pad, bd.minY() + pad}, thick, eng::Color3B::white());
    renderer.drawColorQuads(eng::BlendFunc::alphaPremultiplied(), v, 5);

    if (!titleTried_ && fonts) {
        // Set before rendering, so a failed title is not tried again every frame. Without a
        // rasterizer the attempt stays open.
        titleTried_ = true;
        eng::Image text;
        std::string reason;
        if (fonts->render(fontPath, std::max(16.f, h * 0.07f), "Advertisement\n(demo)", 1, text, reason)) {
            // Dark text: the rasterizer draws white; tint the pixels.
            for (size_t i = 0; i < text.rgba.size(); i += 4) {
                text.rgba[i] = 60;
                text.rgba[i + 1] = 50;
                text.rgba[i + 2] = 90;
            }
            title_ = renderer.createTexture(text);
            titleSize_ = {static_cast<float>(text.width), static_cast<float>(text.height)};
        }
    }
    if (title_) {
        // Whole pixels keep the text sharp.
        const float x = std::floor((w - titleSize_.width) * 0.5f), y = std::floor(h * 0.30f);
        eng::Vertex t[4];
        corners(t, {x, y}, {x + titleSize_.width, y}, {x, y + titleSize_.height},
                {x + titleSize_.width, y + titleSize_.height}, eng::Color3B::white());
        renderer.drawQuads(title_, eng::BlendFunc::alphaPremultiplied(), t, 1);
    }
    renderer.endFrame();
}

}  // namespace tidy::desktop
