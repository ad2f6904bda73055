// ProgressTimer: shows part of a sprite's picture.
//
//   Bar     the shown part spans (1 - rate + rate * p) of each axis (p the
//           fraction 0..1), as close to centred on the midpoint as fits in the
//           picture: midpoint 0 grows from the left / bottom, 1 from the right /
//           top, 0.5 from the middle; a rate of 0 keeps that axis whole.
//   Radial  a clockwise sweep from twelve o'clock around the midpoint, drawn as
//           a fan of triangles (each a quad with two corners made equal).
//   progressTo: the action that runs the percentage to a value.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Draw.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "engine/WidgetsDraw.h"

namespace eng {
namespace {

// The outline of the radial sweep in unit coordinates (0..1 on both axes):
// the centre, then the boundary points from twelve o'clock clockwise.
std::vector<Vec2> radialOutline(Vec2 centre, float fraction) {
    std::vector<Vec2> points;
    if (fraction <= 0.f) return points;
    points.push_back(centre);
    // The corners of the unit square, clockwise from the top right.
    constexpr std::array<Vec2, 4> kCorners = {Vec2{1.f, 1.f}, Vec2{1.f, 0.f}, Vec2{0.f, 0.f}, Vec2{0.f, 1.f}};
    const auto angleOf = [centre](Vec2 p) {
        // clockwise from straight up, 0..2pi
        float a = std::atan2(p.x - centre.x, p.y - centre.y);
        if (a < 0.f) a += 2.f * float(M_PI);
        return a;
    };
    // The point of the square's edge seen from the centre at clockwise angle a.
    const auto edgeAt = [centre](float a) {
        const Vec2 dir{std::sin(a), std::cos(a)};
        float t = 1e9f;
        if (dir.x > 1e-6f) t = std::min(t, (1.f - centre.x) / dir.x);
        if (dir.x < -1e-6f) t = std::min(t, -centre.x / dir.x);
        if (dir.y > 1e-6f) t = std::min(t, (1.f - centre.y) / dir.y);
        if (dir.y < -1e-6f) t = std::min(t, -centre.y / dir.y);
        return Vec2{centre.x + dir.x * t, centre.y + dir.y * t};
    };
    const float sweep = std::min(fraction, 1.f) * 2.f * float(M_PI);
    points.push_back(edgeAt(0.f));
    for (Vec2 corner : kCorners) {
        const float a = angleOf(corner);
        if (a > 0.f && a < sweep) points.push_back(corner);
    }
    std::sort(points.begin() + 2, points.end(), [&](Vec2 l, Vec2 r) { return angleOf(l) < angleOf(r); });
    points.push_back(edgeAt(sweep));
    return points;
}

class ProgressTo final : public IntervalAction {
public:
    ProgressTo(float duration, float to) : IntervalAction(duration), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<ProgressTo>(duration_, to_); }
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        timer_ = dynamic_cast<ProgressTimer*>(target);
        if (timer_ == nullptr && target != nullptr)
            logTagged(LogLevel::Warning, "ProgressTimer", "progressTo runs on a %.*s, not a progress timer",
                      int(target->className().size()), target->className().data());
        from_ = timer_ ? timer_->percentage() : 0.f;
    }
    void update(float t) override {
        if (timer_) timer_->setPercentage(from_ + (to_ - from_) * t);
    }

private:
    float to_, from_ = 0.f;
    ProgressTimer* timer_ = nullptr;
};

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    adoptPending(timer);
    timer->setAnchorPoint({0.5f, 0.5f});
    if (sprite == nullptr) {
        logTagged(LogLevel::Warning, "ProgressTimer", "created without a sprite; it shows nothing");
        return timer;
    }
    timer->sprite_ = sprite;
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(0.f, 0.f);
    sprite->setVisible(false);  // drawn by the timer, cropped
    timer->addChild(sprite);
    timer->setContentSize(sprite->contentSize());
    return timer;
}

void ProgressTimer::setPercentage(float p) {
    if (!std::isfinite(p)) p = 0.f;
    percentage_ = std::clamp(p, 0.f, 100.f);
}

Rect ProgressTimer::shownRect() const {
    const Size size = contentSize();
    const float fraction = percentage_ / 100.f;
    if (type_ == Type::Radial) {
        const auto outline = radialOutline({std::clamp(midpoint_.x, 0.f, 1.f), std::clamp(midpoint_.y, 0.f, 1.f)},
                                           fraction);
        if (outline.empty()) return Rect(midpoint_.x * size.width, midpoint_.y * size.height, 0.f, 0.f);
        float x0 = 1.f, y0 = 1.f, x1 = 0.f, y1 = 0.f;
        for (Vec2 p : outline) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
    }
    // One axis of the bar: the span [lo, hi] within [0, 1].
    const auto span = [fraction](float mid, float rate, float& lo, float& hi) {
        rate = std::clamp(rate, 0.f, 1.f);
        mid = std::clamp(mid, 0.f, 1.f);
        const float extent = (1.f - rate) + rate * fraction;
        lo = mid - extent * 0.5f;
        hi = mid + extent * 0.5f;
        if (lo < 0.f) hi -= lo, lo = 0.f;
        if (hi > 1.f) lo -= hi - 1.f, hi = 1.f;
        lo = std::max(lo, 0.f);
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, rate_.x, x0, x1);
    span(midpoint_.y, rate_.y, y0, y1);
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

void ProgressTimer::draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color) {
    if (ctx.renderer == nullptr || sprite_ == nullptr || sprite_->texture() == nullptr) return;
    const Size size = contentSize();
    if (size.width <= 0.f || size.height <= 0.f || percentage_ <= 0.f) return;
    const TextureId gpu = Director::instance().textureCache().gpuTexture(sprite_->texture());
    if (gpu == 0) return;
    const Color3B own = sprite_->color();
    const widgets::Tint tint{uint8_t(color.r * own.r / 255), uint8_t(color.g * own.g / 255),
                             uint8_t(color.b * own.b / 255), uint8_t(opacity * sprite_->opacity() / 255)};
    std::vector<Vertex> vertices;
    if (type_ == Type::Bar) {
        const Rect shown = shownRect();
        widgets::appendQuad(vertices, toWorld, shown, widgets::uvFor(shown, size), tint);
    } else {
        const auto outline = radialOutline({std::clamp(midpoint_.x, 0.f, 1.f), std::clamp(midpoint_.y, 0.f, 1.f)},
                                           percentage_ / 100.f);
        // Triangle (centre, p[i], p[i+1]) as a quad whose top corners coincide.
        const auto vertexAt = [&](Vec2 unit) {
            const Vec2 w = toWorld.apply({unit.x * size.width, unit.y * size.height});
            return Vertex{w.x, w.y, unit.x, 1.f - unit.y, tint.r, tint.g, tint.b, tint.a};
        };
        for (size_t i = 1; i + 1 < outline.size(); ++i) {
            vertices.push_back(vertexAt(outline[0]));
            vertices.push_back(vertexAt(outline[i]));
            vertices.push_back(vertexAt(outline[i + 1]));
            vertices.push_back(vertexAt(outline[i + 1]));
        }
    }
    if (!vertices.empty()) ctx.renderer->drawQuads(gpu, sprite_->blendFunc(), vertices.data(), vertices.size() / 4);
}

ActionPtr progressTo(float duration, float percentage) { return std::make_unique<ProgressTo>(duration, percentage); }

}  // namespace eng
