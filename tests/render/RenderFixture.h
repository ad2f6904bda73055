// The shared headless GL context of the pixel checks, and small helpers to
// build quads and read pixels. One context serves the whole test program
// (the window is kWindowW x kWindowH pixels); a test skips when no EGL device
// can be had.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/egl/HeadlessGL.h"

namespace tidy::render_test {

constexpr int kWindowW = 256;
constexpr int kWindowH = 160;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// The process-wide context (null when EGL is not available).
egl::HeadlessGL* sharedGL();

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    gles2::GlesRenderer& renderer() { return gl_->renderer(); }

    // A frame whose world is the window in pixels (1 point = 1 pixel).
    void beginPixelFrame(eng::Color4F clear = {0.f, 0.f, 0.f, 1.f});
    eng::Image frame();  // endFrame must have run

    egl::HeadlessGL* gl_ = nullptr;
};

// A picture of one colour (straight alpha).
eng::Image solidImage(int width, int height, Rgba c);

// The quad of an axis-aligned rectangle with the whole texture, in the
// engine's vertex order (bottom-left, bottom-right, top-left, top-right) and
// the sprite's texture coordinates (picture rows top to bottom).
std::vector<eng::Vertex> rectQuad(eng::Rect r, Rgba tint = {255, 255, 255, 255});

// Pixel at (x, y) in world pixels of a kWindowH-high frame: y counts up from
// the bottom, as the world does.
Rgba pixelAt(const eng::Image& image, int x, int yFromBottom);

// Colour channels within `tolerance` of each other.
::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 2);

}  // namespace tidy::render_test
