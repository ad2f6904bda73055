// The placement rules and scale factors of the design frame.
#include "game/Design.h"

#include <algorithm>

#include "engine/Director.h"
#include "game/Globals.h"

namespace design {

namespace {
// Equal sides count as landscape, and so does the 0 x 0 that screenSize holds at load time.
bool portrait() { return screenSize.width < screenSize.height; }
float frameW() { return portrait() ? 640.f : 1136.f; }
float frameH() { return portrait() ? 1136.f : 640.f; }
}  // namespace

eng::Vec2 point(float x, float y) {
    if (screenSize.width <= 0 || screenSize.height <= 0) return {x, y};
    return {x * screenSize.width / frameW(), y * screenSize.height / frameH()};
}

// Until screenSize is set, x comes back unchanged, which avoids a division by zero.
float viewX(float x) { return screenSize.width > 0 ? x * ViewResolutionSize.width / screenSize.width : x; }
float viewY(float y) { return screenSize.height > 0 ? y * ViewResolutionSize.height / screenSize.height : y; }
eng::Vec2 viewPoint(float x, float y) { return {viewX(x), viewY(y)}; }

namespace {
// How far [lo, hi] must move to come inside [0, extent]: nothing when it is
// in already, else to `margin` from the edge it crossed.
float shiftInside(float lo, float hi, float extent, float margin) {
    // With lo = -30 and a margin of 10 the shift is 40, which puts the low edge at 10.
    if (lo < 0.f) return margin - lo;
    // The -lo limit keeps the low edge from being pushed below 0. For a box from 5 to 102 in an
    // extent of 100 with margin 10, the full shift would be -12, but -5 is used and the box ends
    // at 0 to 97.
    if (hi > extent) return std::max(-lo, extent - margin - hi);
    return 0.f;
}
}  // namespace

eng::Vec2 insideView(eng::Vec2 at, const eng::Rect& box, eng::Vec2 parentAt, float margin) {
    if (box.empty()) return at;
    // The box is tested in view coordinates, yet the shift is added to a position in the parent's
    // space; this holds only because the parent is unscaled.
    const float dx = shiftInside(parentAt.x + box.minX(), parentAt.x + box.maxX(), ViewResolutionSize.width, margin);
    const float dy = shiftInside(parentAt.y + box.minY(), parentAt.y + box.maxY(), ViewResolutionSize.height, margin);
    return {at.x + dx, at.y + dy};
}

float designScale() {
    if (screenSize.width <= 0 || screenSize.height <= 0) return 1.f;
    return (screenSize.width / frameW() + screenSize.height / frameH()) / 2.f;
}

float frameXRatio() {
    const eng::Size win = eng::Director::instance().winSize();
    const float a = portrait() ? 640.f : 1136.f;
    // The frame side follows screenSize while this side follows the window. In landscape the
    // ratios are 1136 / 1024 = 1.109375 and 640 / 768 = 0.8333.
    const float b = win.width < win.height ? 768.f : 1024.f;
    return a / b;
}

float frameYRatio() {
    const eng::Size win = eng::Director::instance().winSize();
    const float c = portrait() ? 1136.f : 640.f;
    const float d = win.width > win.height ? 768.f : 1024.f;
    return c / d;
}

float frameScale() { return (frameXRatio() + frameYRatio()) / 2.f; }

}  // namespace design
