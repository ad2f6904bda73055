// GLView: the window's frame in pixels and how the design resolution is fitted
// into it. Pure logic; the platform owns the real window and GL context.
#pragma once

#include <string>

#include "engine/Types.h"

namespace eng {

enum class ResolutionPolicy { FixedHeight, FixedWidth, ShowAll, ExactFit, NoBorder };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8, multisamplingCount = 0;
};

class GLView {
public:
    explicit GLView(std::string name, Size framePixels = {1136, 640});
    const std::string& viewName() const { return name_; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs glContextAttrs();

    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size designResolutionSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }

    // The design resolution after the policy (the director's window size).
    Size winSize() const;
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    float scaleX() const { return scaleX_; }  // pixels per design point
    float scaleY() const { return scaleY_; }
    // The viewport in pixels (origin bottom-left) that the design space maps to.
    Rect viewport() const;

    // Device pixels (origin top-left) -> design points (origin bottom-left), and back.
    Vec2 viewToGL(Vec2 pixels) const;
    Vec2 glToView(Vec2 points) const;

private:
    void update();
    std::string name_;
    Size frame_;
    Size design_{1136, 640};   // as asked for
    Size win_{1136, 640};      // after the policy
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewport_;
};

}  // namespace eng
