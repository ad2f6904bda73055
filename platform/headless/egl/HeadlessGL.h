// A GL ES 2 context with no display and no GPU: EGL's surfaceless platform
// (Mesa's software rasterizer), an off-screen framebuffer the size of the
// device window standing in for the window, and the GL ES 2 renderer drawing
// into it. Used by the headless runner for `shot`, and by the pixel tests.
#pragma once

#include <memory>
#include <string>

#include "engine/Platform.h"

namespace tidy::gles2 {
class GlesRenderer;
}

namespace tidy::egl {

class HeadlessGL {
public:
    // Null, with a log line saying why, when no EGL device can be had (the
    // caller then runs logic-only). The context is current on return.
    static std::unique_ptr<HeadlessGL> create(int width, int height);
    ~HeadlessGL();
    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

    bool makeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }
    // The framebuffer standing in for the window.
    unsigned framebuffer() const { return framebuffer_; }
    // The renderer drawing into the window framebuffer; give it to the
    // director as Services::renderer.
    gles2::GlesRenderer& renderer() { return *renderer_; }
    // "vendor / renderer / version" of the GL in use (for logs).
    const std::string& description() const { return description_; }

    // Draws the running scene with eng::Director::instance().drawScene() and
    // writes the window as a PNG of width() x height(). False with a log line
    // (and the reason) when nothing could be drawn or written.
    bool renderFramePng(const std::string& path, std::string* reason = nullptr);

private:
    HeadlessGL() = default;
    struct Egl;
    std::unique_ptr<Egl> egl_;
    std::unique_ptr<gles2::GlesRenderer> renderer_;
    unsigned framebuffer_ = 0, colorTexture_ = 0;
    int width_ = 0, height_ = 0;
    std::string description_;
};

// Writes an RGBA picture (straight alpha, rows top to bottom) as an 8-bit
// RGBA PNG. On failure: false with the reason, and no partial file is left.
bool writePng(const std::string& path, const eng::Image& image, std::string* reason = nullptr);

}  // namespace tidy::egl
