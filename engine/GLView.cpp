// GLView: fitting the design resolution into the window's frame.
//
// Scales are pixels per design point. FixedHeight keeps the design height and
// widens or narrows the design width to the frame's aspect (FixedWidth is the
// mirror); ShowAll fits the whole design inside (bars), NoBorder fills the
// frame (cropping), ExactFit stretches each axis on its own.
#include "engine/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace eng {
namespace {
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

// ceil that forgives float noise: 852.00006 is 852.
float ceilNear(double v) { return static_cast<float>(std::ceil(v - 1e-3)); }
}  // namespace

GLView::GLView(std::string name, Size framePixels) : name_(std::move(name)), frame_(framePixels) { update(); }

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::glContextAttrs() { return contextAttrs(); }

void GLView::setFrameSize(Size pixels) {
    frame_ = pixels;
    update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) {
        logTagged(LogLevel::Warning, "glview", "design resolution %gx%g is empty; kept %gx%g", width, height,
                  design_.width, design_.height);
        return;
    }
    design_ = {width, height};
    policy_ = policy;
    update();
}

void GLView::update() {
    if (frame_.width <= 0.f || frame_.height <= 0.f || design_.width <= 0.f || design_.height <= 0.f) {
        scaleX_ = scaleY_ = 1.f;
        win_ = design_;
        viewport_ = Rect(0, 0, frame_.width, frame_.height);
        return;
    }
    win_ = design_;
    double sx = static_cast<double>(frame_.width) / design_.width;
    double sy = static_cast<double>(frame_.height) / design_.height;
    switch (policy_) {
        case ResolutionPolicy::NoBorder: sx = sy = std::max(sx, sy); break;
        case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            win_.width = ceilNear(frame_.width / sx);
            break;
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            win_.height = ceilNear(frame_.height / sy);
            break;
        case ResolutionPolicy::ExactFit: break;
    }
    scaleX_ = static_cast<float>(sx);
    scaleY_ = static_cast<float>(sy);
    const double vw = win_.width * sx, vh = win_.height * sy;
    viewport_ = Rect(static_cast<float>((frame_.width - vw) / 2), static_cast<float>((frame_.height - vh) / 2),
                     static_cast<float>(vw), static_cast<float>(vh));
}

Size GLView::winSize() const { return win_; }

Size GLView::visibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder) return {frame_.width / scaleX_, frame_.height / scaleY_};
    return win_;
}

Vec2 GLView::visibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return {(win_.width * scaleX_ - frame_.width) / (2 * scaleX_),
                (win_.height * scaleY_ - frame_.height) / (2 * scaleY_)};
    return {};
}

Rect GLView::viewport() const { return viewport_; }

Vec2 GLView::viewToGL(Vec2 pixels) const {
    return {(pixels.x - viewport_.origin.x) / scaleX_, (frame_.height - pixels.y - viewport_.origin.y) / scaleY_};
}

Vec2 GLView::glToView(Vec2 points) const {
    return {points.x * scaleX_ + viewport_.origin.x, frame_.height - (points.y * scaleY_ + viewport_.origin.y)};
}

}  // namespace eng
