// Pixel checks of the GL ES 2 renderer through eng::Renderer: where quads land
// and in which colour, blending, scissors, render targets with the erasing
// blend, batching limits and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Types.h"
#include "tests/render/RenderFixture.h"

namespace tidy::render_test {
namespace {

using RendererPixels = RenderTest;

// Covers texture row order as well as odd sizes: byte 0 of the image is the top-left texel, while
// window y grows upwards, so the first row has to appear at the high y end of the quad.
TEST_F(RendererPixels, PictureRowsLandUprightAndNonPowerOfTwoSizesWork) {
    // 3 x 5 texels: top-left red, bottom-right blue, the rest green.
    eng::Image img = solidImage(3, 5, {0, 255, 0, 255});
    img.rgba[0] = 255, img.rgba[1] = 0;                     // (0, 0) top-left
    // Byte offset of the last of 15 texels: (15 - 1) * 4 = 56. Bytes 56 to 58 are rewritten below
    // and byte 59, the alpha, stays 255.
    const size_t last = (5 * 3 - 1) * 4;
    img.rgba[last] = 0, img.rgba[last + 1] = 0, img.rgba[last + 2] = 255;  // (2, 4) bottom-right
    const eng::TextureId tex = renderer().createTexture(img);
    ASSERT_NE(tex, 0u);

    beginPixelFrame();
    const auto quad = rectQuad(eng::Rect(10, 10, 60, 100));  // 20 x 20 pixels per texel
    renderer().drawQuads(tex, eng::BlendFunc::alphaPremultiplied(), quad.data(), 1);
    renderer().endFrame();
    // Texel (0, 0) covers x 10..30 and y 90..110, so (20, 100) samples at (20.5, 100.5), half a
    // pixel past its centre. That is 0.5 / 20 = 0.025 of a texel, which mixes in about 6 of 255
    // from the green neighbour and needs the tolerance of 8. The middle sample has green on all
    // sides and needs no such allowance.
    const eng::Image out = frame();
    // Linear filtering: a pixel centre half a pixel off a texel centre mixes in a little.
    EXPECT_TRUE(near(pixelAt(out, 20, 100), {255, 0, 0, 255}, 8));   // top-left texel
    EXPECT_TRUE(near(pixelAt(out, 60, 20), {0, 0, 255, 255}, 8));    // bottom-right texel
    EXPECT_TRUE(near(pixelAt(out, 40, 60), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 5, 5), {0, 0, 0, 255}));        // outside: the clear colour
    EXPECT_TRUE(near(pixelAt(out, 75, 60), {0, 0, 0, 255}));
    renderer().destroyTexture(tex);
}

// Compares the drawn shape with a second, independent calculation: the corners go forward through
// an Affine to be drawn, then each sampled pixel is turned back into the rectangle's own axes to
// decide which colour it must have.
TEST_F(RendererPixels, TintedRotatedHalfOpaqueQuadCoversExactlyItsTransformedShape) {
    const eng::TextureId white = renderer().createTexture(solidImage(8, 8, {255, 255, 255, 255}));
    ASSERT_NE(white, 0u);
    // An 80 x 40 rectangle about its centre, turned 30 degrees, at (128, 80).
    const float angle = 30.f * 3.14159265f / 180.f;
    const eng::Affine toWorld{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 128.f, 80.f};
    // Lower pair first, then upper pair, left before right. The order has to match the vertices
    // rectQuad returns, because only x and y are replaced below while the texture coordinates and
    // tint stay. Corner (40, 20) lands at about (152.6, 117.3).
    const eng::Vec2 corners[4] = {{-40, -20}, {40, -20}, {-40, 20}, {40, 20}};
    std::vector<eng::Vertex> quad = rectQuad(eng::Rect(0, 0, 1, 1), {255, 128, 0, 128});
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 p = toWorld.apply(corners[i]);
        quad[static_cast<size_t>(i)].x = p.x;
        quad[static_cast<size_t>(i)].y = p.y;
    }
    beginPixelFrame();
    renderer().drawQuads(white, eng::BlendFunc::alphaPremultiplied(), quad.data(), 1);
    renderer().endFrame();
    const eng::Image out = frame();

    // Every pixel at least 1.5 pixels away from an edge is either the tint
    // at half opacity over black, or black.
    int inside = 0, outside = 0;
    for (int y = 0; y < kWindowH; y += 3) {
        for (int x = 0; x < kWindowW; x += 3) {
            // The half pixel moves the test to the pixel's centre, which is where the GPU decides
            // coverage.
            const float dx = x + 0.5f - 128.f, dy = y + 0.5f - 80.f;
            const float lx = dx * std::cos(angle) + dy * std::sin(angle);   // back into the rectangle's frame
            const float ly = -dx * std::sin(angle) + dy * std::cos(angle);
            // Signed margin to the nearest side: positive inside, negative outside. The centre
            // gives min(40, 20) = 20; a point at lx = 45, ly = 0 gives min(-5, 20) = -5. Beyond a
            // corner its size is at most the true distance, so the skip below can only leave out
            // more pixels there, not fewer.
            const float edge = std::min(40.f - std::fabs(lx), 20.f - std::fabs(ly));
            if (std::fabs(edge) < 1.5f) continue;
            // Opacity 128 / 255 over black turns the tint's green 128 into 64 and its red 255 into
            // 128. Alpha stays 255 because the frame beneath is opaque.
            const Rgba want = edge > 0 ? Rgba{128, 64, 0, 255} : Rgba{0, 0, 0, 255};
            (edge > 0 ? inside : outside)++;
            // ASSERT rather than EXPECT, so a misplaced quad stops at its first wrong pixel and
            // doesn't report thousands.
            ASSERT_TRUE(near(pixelAt(out, x, y), want)) << "at (" << x << ", " << y << ")";
        }
    }
    // Guards against a loop that skips nearly everything and passes without testing. Shrunk by the
    // 1.5 pixel margin the rectangle is 77 x 37, and one pixel in nine is sampled, so about 316
    // are expected inside.
    EXPECT_GT(inside, 200);
    EXPECT_GT(outside, 2000);
    renderer().destroyTexture(white);
}

// One draw of a uniformly coloured texture over blue, with the blend under test and the colour
// expected at the quad's centre.
struct BlendCase {
    const char* name;
    eng::BlendFunc blend;
    Rgba texel;    // straight alpha, premultiplied on upload
    Rgba tint;     // colour and opacity of the vertices
    Rgba want;     // over an opaque blue window, read back as straight alpha
};

// A white texel tinted red at opacity 128 arrives premultiplied as red 128, and the blue beneath
// keeps 255 * 127 / 255 = 127. The straight-alpha row must also reach 128: applying alpha a second
// time to premultiplied red would leave about 64. Additive keeps the full blue. Erasing scales
// colour and alpha alike to 127, which reads back as straight blue 255 at alpha 127; the stamp's
// own colour plays no part.
constexpr BlendCase kBlendCases[] = {
    {"premultiplied over", eng::BlendFunc::alphaPremultiplied(), {255, 255, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},
    {"straight-alpha over draws alike", {eng::blend::SrcAlpha, eng::blend::OneMinusSrcAlpha}, {255, 255, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},
    {"half-transparent texel", eng::BlendFunc::alphaPremultiplied(), {255, 255, 255, 128}, {0, 255, 0, 255}, {0, 128, 127, 255}},
    {"additive", eng::BlendFunc::additive(), {255, 255, 255, 255}, {255, 0, 0, 128}, {128, 0, 255, 255}},
    {"erase cuts the source alpha out", eng::BlendFunc::erase(), {255, 255, 255, 255}, {255, 255, 255, 128}, {0, 0, 255, 127}},
    {"erase with a fully opaque stamp", eng::BlendFunc::erase(), {90, 10, 200, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}},
};

TEST_F(RendererPixels, BlendFunctionsGiveTheirColours) {
    for (const BlendCase& c : kBlendCases) {
        // Adds the row's name to each failure message in this pass, since the checks below are
        // shared by every row.
        SCOPED_TRACE(c.name);
        const eng::TextureId tex = renderer().createTexture(solidImage(4, 4, c.texel));
        ASSERT_NE(tex, 0u);
        beginPixelFrame({0.f, 0.f, 1.f, 1.f});
        const auto quad = rectQuad(eng::Rect(50, 50, 40, 40), c.tint);
        renderer().drawQuads(tex, c.blend, quad.data(), 1);
        renderer().endFrame();
        const eng::Image out = frame();
        // The tolerance of 3 leaves room for rounding in the premultiply, in the blend and in the
        // division back to straight alpha.
        EXPECT_TRUE(near(pixelAt(out, 70, 70), c.want, 3));
        // Well outside the quad at 50..90, so the blend must not have touched the background.
        EXPECT_TRUE(near(pixelAt(out, 20, 20), {0, 0, 255, 255}));
        renderer().destroyTexture(tex);
    }
}

// Draws with no texture at all. The two quads overlap in x 50..100, so the samples at x = 25, 75
// and 125 see the green alone, the fade over green, and the fade over the black clear colour.
TEST_F(RendererPixels, ColourQuadsUseTheirVertexColours) {
    beginPixelFrame({0.f, 0.f, 0.f, 1.f});
    const auto quad = rectQuad(eng::Rect(0, 0, 100, 100), {0, 255, 0, 255});
    renderer().drawColorQuads(eng::BlendFunc::alphaPremultiplied(), quad.data(), 1);
    const auto fade = rectQuad(eng::Rect(50, 0, 100, 100), {0, 0, 0, 128});  // a half black fade layer
    renderer().drawColorQuads(eng::BlendFunc::alphaPremultiplied(), fade.data(), 1);
    renderer().endFrame();
    const eng::Image out = frame();
    EXPECT_TRUE(near(pixelAt(out, 25, 50), {0, 255, 0, 255}));
    // The fade adds no colour and keeps 1 - 128 / 255 of what is there, so green 255 becomes 127.
    EXPECT_TRUE(near(pixelAt(out, 75, 50), {0, 127, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 125, 50), {0, 0, 0, 255}));
}

// Draws are queued, so each scissor change must affect only the quads that come after it. The test
// brackets every push and pop with a draw and then reads pixels on both sides of the resulting
// edges.
TEST_F(RendererPixels, NestedScissorsIntersectAndPopsRestoreTheOuterOne) {
    const eng::TextureId white = renderer().createTexture(solidImage(2, 2, {255, 255, 255, 255}));
    beginPixelFrame();
    // A quad over the whole window, so that what remains visible is exactly the scissor in force.
    const auto all = [](Rgba c) { return rectQuad(eng::Rect(0, 0, kWindowW, kWindowH), c); };
    const auto draw = [&](const std::vector<eng::Vertex>& q) {
        renderer().drawQuads(white, eng::BlendFunc::alphaPremultiplied(), q.data(), 1);
    };
    const auto beforeScissor = rectQuad(eng::Rect(0, 140, 20, 20), {255, 255, 0, 255});
    draw(beforeScissor);  // queued before the push: must not be clipped by it
    renderer().pushScissor(eng::Rect(20, 20, 100, 100));
    draw(all({0, 255, 0, 255}));
    renderer().pushScissor(eng::Rect(60, 60, 100, 80));  // meets the outer one in 60..120
    draw(all({255, 0, 0, 255}));
    renderer().popScissor();
    // Spans 0..40 while the outer scissor starts at 20, so blue may show at (30, 30) but not at
    // (10, 10). Blue missing at (30, 30) would mean the pop left the inner scissor on.
    draw(rectQuad(eng::Rect(0, 0, 40, 40), {0, 0, 255, 255}));
    renderer().popScissor();
    // Lies outside both scissors, so it is visible only if the last pop removed clipping
    // altogether.
    draw(rectQuad(eng::Rect(200, 140, 10, 10)));
    renderer().endFrame();
    const eng::Image out = frame();

    EXPECT_TRUE(near(pixelAt(out, 10, 150), {255, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 40, 40), {0, 255, 0, 255}));     // outer only
    EXPECT_TRUE(near(pixelAt(out, 90, 90), {255, 0, 0, 255}));     // both
    EXPECT_TRUE(near(pixelAt(out, 130, 90), {0, 0, 0, 255}));      // inner only: outside the outer
    // The intersection ends at x = 120. The samples at 119 and 121 pin that edge to within a
    // pixel, where the inner scissor alone would run on to 160.
    EXPECT_TRUE(near(pixelAt(out, 119, 119), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 121, 119), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 30, 30), {0, 0, 255, 255}));     // outer scissor again
    EXPECT_TRUE(near(pixelAt(out, 10, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 205, 145), {255, 255, 255, 255}));  // no scissor left
    renderer().destroyTexture(white);
}

TEST_F(RendererPixels, WorldMapsOntoAnOffsetViewportAndScissorsFollowTheScale) {
    // A letterboxed view: 200 x 160 pixels from x = 28 showing a 400 x 320 world.
    renderer().beginFrame(eng::Rect(28, 0, 200, 160), eng::Rect(0, 0, 400, 320), {0.f, 0.f, 0.f, 1.f});
    // Scissors are given in world units and need both the scale and the offset: x = 28 + 100 * 200
    // / 400 = 78, width 200 / 2 = 100. The y axis has the same scale and no offset.
    renderer().pushScissor(eng::Rect(100, 100, 200, 100));  // pixels 78..178 x 50..100
    const auto quad = rectQuad(eng::Rect(0, 0, 400, 320), {255, 0, 0, 255});
    renderer().drawColorQuads(eng::BlendFunc::alphaPremultiplied(), quad.data(), 1);
    renderer().popScissor();
    const auto corner = rectQuad(eng::Rect(380, 300, 20, 20), {0, 255, 0, 255});  // pixels 218..228 x 150..160
    renderer().drawColorQuads(eng::BlendFunc::alphaPremultiplied(), corner.data(), 1);
    renderer().endFrame();
    const eng::Image out = frame();
    EXPECT_TRUE(near(pixelAt(out, 80, 52), {255, 0, 0, 255}));
    // This sample and the next catch a forgotten viewport offset. Without the 28 the scissor would
    // cover pixels 50..150, leaving 176 black and 76 red.
    EXPECT_TRUE(near(pixelAt(out, 176, 98), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 76, 52), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 120, 102), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 222, 155), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 240, 155), {0, 0, 0, 255}));  // right of the viewport
}

// Uses one target in three ways: drawn to and read back outside any frame, redrawn in the middle
// of a frame, and then sampled as a texture in that same frame.
TEST_F(RendererPixels, ErasingStampsCutTheirAlphaOutOfARenderTarget) {
    eng::TextureId asTexture = 0;
    const eng::TargetId target = renderer().createTarget(64, 48, &asTexture);
    ASSERT_NE(target, 0u);
    ASSERT_NE(asTexture, 0u);
    const eng::TextureId solid = renderer().createTexture(solidImage(16, 16, {255, 255, 255, 255}));
    const eng::TextureId half = renderer().createTexture(solidImage(8, 8, {255, 255, 255, 128}));

    // Outside a frame, as a touch handler draws: snapshot, then erase.
    const eng::Color4F red{1.f, 0.f, 0.f, 1.f};
    // A colour pointer clears the target as it opens, so this empty pass is enough to fill it with
    // red.
    renderer().beginTarget(target, eng::Rect(0, 0, 64, 48), &red);
    renderer().endTarget();
    // A null colour keeps the pixels from the previous pass. A clear here would leave the stamps
    // no red to cut.
    renderer().beginTarget(target, eng::Rect(0, 0, 64, 48), nullptr);
    const auto stamp = rectQuad(eng::Rect(24, 16, 16, 16));
    renderer().drawQuads(solid, eng::BlendFunc::erase(), stamp.data(), 1);
    // Covers 4..12 on both axes, apart from the first stamp at 24..40 by 16..32, so each cut can
    // be checked on its own.
    const auto soft = rectQuad(eng::Rect(4, 4, 8, 8));
    renderer().drawQuads(half, eng::BlendFunc::erase(), soft.data(), 1);
    renderer().endTarget();

    eng::Image pixels;
    ASSERT_TRUE(renderer().readTarget(target, pixels));
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 48);
    // Only alpha is compared, since a fully transparent pixel has no meaningful straight colour.
    EXPECT_EQ(pixelAt(pixels, 32, 24).a, 0);                        // cut out
    // The stamp's alpha of 128 leaves 127 of the target's 255. Red was scaled by the same factor,
    // so it divides back to a full 255.
    EXPECT_TRUE(near(pixelAt(pixels, 8, 8), {255, 0, 0, 127}, 3));  // half cut
    EXPECT_TRUE(near(pixelAt(pixels, 56, 40), {255, 0, 0, 255}));   // untouched
    EXPECT_TRUE(near(pixelAt(pixels, 20, 24), {255, 0, 0, 255}));

    // The target shows upright as a texture: blue drawn in its top half
    // appears in the top half where it is drawn, and window drawing goes on
    // around a target opened inside the frame.
    const eng::Color4F clearT{0.f, 0.f, 0.f, 0.f};
    beginPixelFrame();
    const auto left = rectQuad(eng::Rect(0, 0, 20, 20), {0, 255, 0, 255});
    // Queued for the window just before the target opens. It has to reach the window and not the
    // target, which the check at (10, 10) confirms.
    renderer().drawColorQuads(eng::BlendFunc::alphaPremultiplied(), left.data(), 1);
    // The transparent clear removes the red left from the first half, so the lower part of the
    // target lets the window's black show through.
    renderer().beginTarget(target, eng::Rect(0, 0, 64, 48), &clearT);
    const auto top = rectQuad(eng::Rect(0, 24, 64, 24), {0, 0, 255, 255});
    renderer().drawColorQuads(eng::BlendFunc::alphaPremultiplied(), top.data(), 1);
    renderer().endTarget();
    const auto shown = rectQuad(eng::Rect(100, 50, 64, 48));
    renderer().drawQuads(asTexture, eng::BlendFunc::alphaPremultiplied(), shown.data(), 1);
    // Drawn after endTarget to show that the window's framebuffer, viewport and projection are all
    // in force again.
    const auto right = rectQuad(eng::Rect(230, 0, 20, 20), {255, 255, 0, 255});
    renderer().drawColorQuads(eng::BlendFunc::alphaPremultiplied(), right.data(), 1);
    renderer().endFrame();
    const eng::Image out = frame();
    // The quad's bottom is at y = 50, so 36 rows up is in the blue top half and 12 rows up in the
    // transparent bottom half. A target sampled upside down would swap the two results.
    EXPECT_TRUE(near(pixelAt(out, 132, 50 + 36), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAt(out, 132, 50 + 12), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 10, 10), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 240, 10), {255, 255, 0, 255}));

    renderer().destroyTarget(target);
    renderer().destroyTexture(solid);
    renderer().destroyTexture(half);
}

// Batching may merge neighbouring quads that share their state, but may not reorder them. The
// first frame checks the merging through the counters, the second the order through pixels.
TEST_F(RendererPixels, QuadsBatchByStateAndKeepTheirOrder) {
    const eng::TextureId red = renderer().createTexture(solidImage(2, 2, {255, 0, 0, 255}));
    const eng::TextureId green = renderer().createTexture(solidImage(2, 2, {0, 255, 0, 255}));

    // One state: one draw call, however many quads and calls.
    beginPixelFrame();
    for (int i = 0; i < 200; ++i) {
        // A grid of 20 columns by 10 rows, 12 apart, reaching x = 238 and y = 118. All of it stays
        // inside the window, because culled quads would not be counted as drawn.
        const auto q = rectQuad(eng::Rect(float(i % 20) * 12, float(i / 20) * 12, 10, 10));
        renderer().drawQuads(red, eng::BlendFunc::alphaPremultiplied(), q.data(), 1);
    }
    renderer().endFrame();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer().lastFrameStats().quads, 200u);

    // Alternating textures draw in the order given; a single call larger
    // than one batch draws every quad.
    std::vector<eng::Vertex> many;
    // 20,000 quads have 80,000 vertices, more than the 65,536 that 16-bit indices can address, so
    // this single call can't go out as one indexed draw with such indices.
    for (int i = 0; i < 20000; ++i) {
        // Only the very last quad is placed at (200, 100); the rest pile up on one pixel. Green at
        // (210, 110) therefore proves that the tail of the split call was drawn.
        const auto q = rectQuad(i == 19999 ? eng::Rect(200, 100, 20, 20) : eng::Rect(0, 150, 1, 1));
        many.insert(many.end(), q.begin(), q.end());
    }
    beginPixelFrame();
    const auto a = rectQuad(eng::Rect(0, 0, 50, 50));
    const auto b = rectQuad(eng::Rect(25, 0, 50, 50));
    const auto c = rectQuad(eng::Rect(50, 0, 50, 50));
    renderer().drawQuads(red, eng::BlendFunc::alphaPremultiplied(), a.data(), 1);
    renderer().drawQuads(green, eng::BlendFunc::alphaPremultiplied(), b.data(), 1);
    renderer().drawQuads(red, eng::BlendFunc::alphaPremultiplied(), c.data(), 1);
    // The count is in quads, not vertices: many holds four times as many elements.
    renderer().drawQuads(green, eng::BlendFunc::alphaPremultiplied(), many.data(), 20000);
    renderer().endFrame();
    const eng::Image out = frame();
    // Each sample lies where two neighbours overlap, and the later one must win: b over a at x =
    // 40, c over b at x = 60. Grouping both red quads ahead of the green one to save a draw call
    // would turn x = 60 green.
    EXPECT_TRUE(near(pixelAt(out, 40, 25), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 60, 25), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 210, 110), {0, 255, 0, 255}));
    EXPECT_EQ(renderer().lastFrameStats().quads, 20003u);
    renderer().destroyTexture(red);
    renderer().destroyTexture(green);
}

// What cannot show is not drawn: each case draws one 40 x 20 quad over a
// grey frame, with culling on and then off; the counters say whether it was
// drawn, and the pixel under it is the same both ways.
struct CullCase {
    const char* name;
    eng::Rect rect;
    int alpha;
    eng::BlendFunc blend;
    bool scissorElsewhere;  // a scissor that the quad does not meet
    bool drawn;             // with culling on
    // Area after clipping to the target, not the quad's full size. The quad at y = -10..10 has 800
    // pixels of area, of which 400 are in view.
    double pixels;          // area drawn with culling on
};

// The result is source times destination. At opacity 0 the premultiplied source is all zeros, so
// the quad blackens what is under it; a culling rule that looked at opacity alone would change the
// picture.
constexpr eng::BlendFunc kMultiply{eng::blend::DstColor, eng::blend::Zero};
// With over, additive and erase, a source of all zeros leaves the destination as it was, so those
// opacity 0 rows may be skipped. Touching counts as outside: a quad that starts at x = 256 shares
// no pixel with the window.
const CullCase kCullCases[] = {
    {"seen", {100, 60, 40, 20}, 255, eng::BlendFunc::alphaPremultiplied(), false, true, 800},
    {"at opacity 0", {100, 60, 40, 20}, 0, eng::BlendFunc::alphaPremultiplied(), false, false, 0},
    {"at opacity 0, added", {100, 60, 40, 20}, 0, eng::BlendFunc::additive(), false, false, 0},
    {"at opacity 0, erasing", {100, 60, 40, 20}, 0, eng::BlendFunc::erase(), false, false, 0},
    {"at opacity 0, multiplied (it paints black)", {100, 60, 40, 20}, 0, kMultiply, false, true, 800},
    {"left of the target", {-60, 60, 40, 20}, 255, eng::BlendFunc::alphaPremultiplied(), false, false, 0},
    {"above the target", {100, 170, 40, 20}, 255, eng::BlendFunc::alphaPremultiplied(), false, false, 0},
    {"touching the right edge from outside", {256, 60, 40, 20}, 255, eng::BlendFunc::alphaPremultiplied(), false, false, 0},
    {"half over the bottom edge", {100, -10, 40, 20}, 255, eng::BlendFunc::alphaPremultiplied(), false, true, 400},
    {"outside the scissor", {100, 60, 40, 20}, 255, eng::BlendFunc::alphaPremultiplied(), true, false, 0},
};

TEST_F(RendererPixels, QuadsThatCannotShowAreNotDrawn) {
    const eng::TextureId white = renderer().createTexture(solidImage(4, 4, {255, 255, 255, 255}));
    for (const CullCase& c : kCullCases) {
        // Slot 0 holds the pixel from the culled pass, slot 1 the one from the pass with culling
        // off, which serves as the reference.
        Rgba under[2];
        for (bool culling : {true, false}) {
            renderer().setCulling(culling);
            beginPixelFrame({0.5f, 0.5f, 0.5f, 1.f});
            if (c.scissorElsewhere) renderer().pushScissor(eng::Rect(0, 0, 50, 50));
            const auto q = rectQuad(c.rect, {200, 100, 50, c.alpha});
            renderer().drawQuads(white, c.blend, q.data(), 1);
            if (c.scissorElsewhere) renderer().popScissor();
            renderer().endFrame();
            const auto stats = renderer().lastFrameStats();
            // With culling off the quad must be counted as drawn in every row, even where it lies
            // outside the window or the scissor.
            const bool drawn = culling ? c.drawn : true;
            EXPECT_EQ(stats.quads, drawn ? 1u : 0u) << c.name << (culling ? "" : ", culling off");
            EXPECT_EQ(stats.culledQuads, drawn ? 0u : 1u) << c.name << (culling ? "" : ", culling off");
            // The table gives areas for the culled pass only, so the area counters are not
            // compared in the other one.
            if (culling) {
                EXPECT_NEAR(stats.pixels, c.pixels, 0.01) << c.name;
                // clearPixels is expected to count area spent on quads of opacity 0 that were
                // drawn all the same. In this table only the multiply row has any, its full 800.
                const double clearArea = drawn && c.alpha == 0 ? c.pixels : 0.0;
                EXPECT_NEAR(stats.clearPixels, clearArea, 0.01) << c.name;
            }
            under[culling ? 0 : 1] = pixelAt(frame(), 110, 65);
        }
        // Zero tolerance: skipping a quad has to leave exactly the same pixel as drawing it.
        EXPECT_TRUE(near(under[0], under[1], 0)) << c.name << ": culling changed the frame";
    }
    // The loop's last pass turned culling off, so it is switched back on here.
    renderer().setCulling(true);
    renderer().destroyTexture(white);
}

// An opaque quad (blend {One, Zero}: blending off) over the whole target
// hides what was queued under it: those quads are dropped, not drawn.
TEST_F(RendererPixels, OpaqueQuadOverTheWholeTargetDropsWhatIsUnderIt) {
    const eng::TextureId red = renderer().createTexture(solidImage(2, 2, {255, 0, 0, 255}));
    const eng::TextureId blue = renderer().createTexture(solidImage(2, 2, {0, 0, 255, 255}));
    const auto small = rectQuad(eng::Rect(10, 10, 50, 50));
    // Overshoots the window by 5 on every side: covering more than the target must count as
    // covering all of it.
    const auto whole = rectQuad(eng::Rect(-5, -5, kWindowW + 10, kWindowH + 10));
    // Starts at x = 1, so column 0 can still show what lies beneath and nothing may be dropped.
    const auto inset = rectQuad(eng::Rect(1, 0, kWindowW - 1, kWindowH));
    struct Case {
        const char* name;
        const std::vector<eng::Vertex>& cover;
        eng::BlendFunc blend;
        // Quads left of the four queued: 2 means the cover and the one on top, 4 means that
        // nothing was dropped.
        uint32_t drawn;
    };
    const Case cases[] = {
        {"opaque over all of it", whole, eng::BlendFunc::opaque(), 2},
        {"opaque, a pixel short of the left edge", inset, eng::BlendFunc::opaque(), 4},
        {"blended over all of it", whole, eng::BlendFunc::alphaPremultiplied(), 4},
    };
    for (const Case& c : cases) {
        beginPixelFrame();
        // The two lower quads differ in texture and in blend, so they can't share a batch.
        // Dropping them has to reach back over more than the latest one.
        renderer().drawQuads(red, eng::BlendFunc::alphaPremultiplied(), small.data(), 1);
        renderer().drawQuads(blue, eng::BlendFunc::additive(), small.data(), 1);
        renderer().drawQuads(blue, c.blend, c.cover.data(), 1);
        renderer().drawQuads(red, eng::BlendFunc::alphaPremultiplied(), small.data(), 1);  // on top: kept
        renderer().endFrame();
        // The pixels below come out the same in all three cases, so this counter is what tells
        // dropping from overdrawing.
        EXPECT_EQ(renderer().lastFrameStats().quads, c.drawn) << c.name;
        const eng::Image out = frame();
        EXPECT_TRUE(near(pixelAt(out, 30, 30), {255, 0, 0, 255})) << c.name;
        EXPECT_TRUE(near(pixelAt(out, 100, 100), {0, 0, 255, 255})) << c.name;
    }
    renderer().destroyTexture(red);
    renderer().destroyTexture(blue);
}

// Feeds the renderer one bad call after another, before and inside a frame, then checks that a
// valid quad still appears, that nothing else does, and that the calls were logged.
TEST_F(RendererPixels, BadInputIsLoggedAndDrawsNothing) {
    // A renderer of its own, so that its once-only log lines are all fresh.
    gles2::GlesRenderer r;
    ASSERT_TRUE(r.ok());
    r.setWindowSurface(gl_->framebuffer(), kWindowW, kWindowH);
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it must be removed before the test
    // returns. For that reason no ASSERT, which would return early, stands between here and
    // setLogSink(nullptr).
    eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& line) { lines.push_back(line); });

    eng::Image shortOfBytes = solidImage(4, 4, {255, 255, 255, 255});
    // A 4 x 4 image needs 4 * 4 * 4 = 64 bytes; with 10, an upload that trusted width and height
    // would read past the buffer.
    shortOfBytes.rgba.resize(10);
    const eng::Image bad[] = {eng::Image{}, eng::Image{-3, 4, {}}, shortOfBytes};
    for (const eng::Image& img : bad) EXPECT_EQ(r.createTexture(img), 0u);
    EXPECT_EQ(r.createTarget(0, 10, nullptr), 0u);

    const eng::TextureId green = r.createTexture(solidImage(2, 2, {0, 255, 0, 255}));
    r.updateTexture(green, shortOfBytes);  // keeps the green pixels
    r.updateTexture(9999, solidImage(2, 2, {1, 2, 3, 4}));
    // Neither a target nor a scissor is open at this point, so both calls have nothing to close.
    r.endTarget();
    r.popScissor();

    r.beginFrame(eng::Rect(0, 0, kWindowW, kWindowH), eng::Rect(0, 0, kWindowW, kWindowH), {0.f, 0.f, 0.f, 1.f});
    const auto q = rectQuad(eng::Rect(0, 0, 50, 50));
    r.drawQuads(9999, eng::BlendFunc::alphaPremultiplied(), q.data(), 1);
    r.drawQuads(green, {0x1234, eng::blend::One}, q.data(), 1);  // not a blend factor: the usual one
    // Claims three quads but passes no vertices, so the pointer has to be checked before the count
    // is used.
    r.drawQuads(green, eng::BlendFunc::alphaPremultiplied(), nullptr, 3);
    r.popScissor();
    r.endFrame();
    eng::setLogSink(nullptr);

    eng::Image out;
    ASSERT_TRUE(r.readFrame(out));
    // Green here depends on two recoveries: the short update left the texture alone, and the
    // unknown blend factor fell back to a usable one.
    EXPECT_TRUE(near(pixelAt(out, 25, 25), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 100, 25), {0, 0, 0, 255}));
    // Twelve calls above are bad, but two of them are the same unmatched popScissor, which may
    // share one once-only line. That leaves at least 11.
    EXPECT_GE(lines.size(), 11u) << "each bad call leaves a log line";
    r.destroyTexture(green);
}

}  // namespace
}  // namespace tidy::render_test
