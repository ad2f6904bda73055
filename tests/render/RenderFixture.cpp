/*
 * Gives the pixel tests one GL context and the means to draw into it and check the result. Each
 * test's set-up fetches the shared context and makes it current, or skips the test. A test then
 * begins a frame, draws, ends it and reads it back as an image, whose pixels are looked up from
 * the bottom left and compared within a tolerance.
 */
#include "tests/render/RenderFixture.h"

#include <cstdlib>

namespace tidy::render_test {

egl::HeadlessGL* sharedGL() {
    // Made on first use, kept to the end of the program (one EGL display per process).
    static std::unique_ptr<egl::HeadlessGL> gl = egl::HeadlessGL::create(kWindowW, kWindowH);
    return gl.get();
}

void RenderTest::SetUp() {
    gl_ = sharedGL();
    // The skip, like the assertion below, returns from this function only, so an overriding SetUp
    // has to check for both before it uses the renderer.
    if (gl_ == nullptr) GTEST_SKIP() << "no EGL device (surfaceless Mesa): pixel checks skipped";
    ASSERT_TRUE(gl_->makeCurrent());
}

void RenderTest::beginPixelFrame(eng::Color4F clear) {
    renderer().beginFrame(eng::Rect(0, 0, kWindowW, kWindowH), eng::Rect(0, 0, kWindowW, kWindowH), clear);
}

eng::Image RenderTest::frame() {
    eng::Image out;
    EXPECT_TRUE(renderer().readFrame(out));
    EXPECT_EQ(out.width, kWindowW);
    EXPECT_EQ(out.height, kWindowH);
    return out;
}

eng::Image solidImage(int width, int height, Rgba c) {
    eng::Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        // The cast keeps the low eight bits, so channels must lie in 0..255; 256 would become 0.
        img.rgba[i] = static_cast<uint8_t>(c.r);
        img.rgba[i + 1] = static_cast<uint8_t>(c.g);
        img.rgba[i + 2] = static_cast<uint8_t>(c.b);
        img.rgba[i + 3] = static_cast<uint8_t>(c.a);
    }
    return img;
}

std::vector<eng::Vertex> rectQuad(eng::Rect r, Rgba t) {
    const auto r8 = static_cast<uint8_t>(t.r), g8 = static_cast<uint8_t>(t.g), b8 = static_cast<uint8_t>(t.b),
               a8 = static_cast<uint8_t>(t.a);
    return {
        {r.minX(), r.minY(), 0.f, 1.f, r8, g8, b8, a8},
        {r.maxX(), r.minY(), 1.f, 1.f, r8, g8, b8, a8},
        {r.minX(), r.maxY(), 0.f, 0.f, r8, g8, b8, a8},
        {r.maxX(), r.maxY(), 1.f, 0.f, r8, g8, b8, a8},
    };
}

Rgba pixelAt(const eng::Image& image, int x, int yFromBottom) {
    // Row 0 is the top of the picture: in one 48 high, y 18 is row 29. Outside the picture every
    // channel is -1, which no stored byte can be.
    const int row = image.height - 1 - yFromBottom;
    if (x < 0 || x >= image.width || row < 0 || row >= image.height) return {-1, -1, -1, -1};
    const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance) {
    // The channels are ints, so a difference can go below zero without wrapping; one equal to the
    // tolerance still passes.
    const bool ok = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
    auto text = [](Rgba c) {
        std::string t = "(";  // (not "(" + a string: GCC 12 warns falsely of overlapping copies there)
        t += std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
             std::to_string(c.a) + ")";
        return t;
    };
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << text(got) << ", want " << text(want) << " +- " << tolerance;
}

}  // namespace tidy::render_test
