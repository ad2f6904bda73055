// The erasing stroke of the toilet level's stage 2 (ToiletClean::EraseAlong)
// on a real render target: what a move cuts out of the dirty snapshot, and
// how much of it a table of strokes cuts, with the renderer's culling on and
// off (the figures were taken before the renderer learnt to cull).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "platform/common/PngDecoder.h"
#include "platform/common/PosixFileSystem.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/egl/HeadlessGL.h"
#include "scenes/levels/toilet/ToiletClean.h"

namespace {

constexpr int kW = 400;
constexpr int kH = 200;
constexpr eng::Vec2 kSpout{-65, -50};

class EraseTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::unique_ptr<tidy::egl::HeadlessGL> gl = tidy::egl::HeadlessGL::create(kW, kH);
        if (!gl) GTEST_SKIP() << "no EGL device (surfaceless Mesa): pixel checks skipped";
        gl_ = gl.get();
        eng::Director& d = eng::Director::instance();
        d.reset();
        eng::Director::Services services;
        services.renderer = &gl_->renderer();
        services.files = &files_;
        services.images = &images_;
        services.assetRoot = TIDY_TEST_ASSETS;
        d.setServices(services);
        auto view = std::make_unique<eng::GLView>("erase", eng::Size(kW, kH));
        view->setDesignResolutionSize(kW, kH, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(std::move(view));
        scene_ = eng::Scene::create();
        d.runWithScene(scene_);
        d.step(0.f);
        canvas_ = eng::RenderTexture::create(kW, kH);
        canvas_->setPosition(kW / 2.f, kH / 2.f);
        scene_->addChild(canvas_);
        // the snapshot: opaque all over
        canvas_->beginWithClear(0.5f, 0.3f, 0.1f, 1.f);
        canvas_->end();
    }
    void TearDown() override {
        if (gl_) eng::Director::instance().reset();
    }

    // Alpha of the canvas at (x, y), y up from the bottom.
    int alphaAt(int x, int y) {
        eng::Image image;
        EXPECT_TRUE(canvas_->readPixels(image));
        const int row = image.height - 1 - y;
        return image.rgba[(size_t(row) * image.width + x) * 4 + 3];
    }
    int erasedCount() {
        eng::Image image;
        EXPECT_TRUE(canvas_->readPixels(image));
        int n = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] < 255;
        return n;
    }

    tidy::egl::HeadlessGL* gl_ = nullptr;
    tidy::common::PosixFileSystem files_;
    tidy::common::PngDecoder images_;
    eng::Scene* scene_ = nullptr;
    eng::RenderTexture* canvas_ = nullptr;
};

TEST_F(EraseTest, MovesOfTwoPointsOrLessEraseNothing) {
    // a finger creeping across 200 points in steps of 2 and less
    int stamps = 0;
    eng::Vec2 at{150, 150};
    for (int i = 0; i < 100; ++i) {
        const eng::Vec2 next = at + eng::Vec2{i % 2 ? 2.f : 1.5f, 0.f};
        stamps += ToiletClean::EraseAlong(canvas_, at, next, kSpout);
        at = next;
    }
    EXPECT_EQ(stamps, 0);
    EXPECT_EQ(erasedCount(), 0);
}

TEST_F(EraseTest, OneMoveCutsItsWholeWayOutAtTheSpout) {
    // 200 points from (165, 150) to (365, 150): the spout runs from (100, 100) to (300, 100)
    EXPECT_EQ(ToiletClean::EraseAlong(canvas_, {165, 150}, {365, 150}, kSpout), 200);
    for (int x : {100, 150, 200, 250, 295}) EXPECT_EQ(alphaAt(x, 100), 0) << "on the way at x " << x;
    // the soft stamp (32 points, soft rim) cuts a band about as wide, no wider
    for (int y : {92, 108}) EXPECT_LT(alphaAt(200, y), 64) << "inside the band at y " << y;
    EXPECT_EQ(alphaAt(200, 120), 255) << "above the way";
    EXPECT_EQ(alphaAt(200, 80), 255) << "below the way";
    EXPECT_EQ(alphaAt(80, 100), 255) << "before its start";
    EXPECT_EQ(alphaAt(320, 100), 255) << "after its end";
    EXPECT_EQ(alphaAt(215, 150), 255) << "under the finger itself";
}

struct Stroke {
    const char* name;
    std::vector<eng::Vec2> fingers;  // one move from each point to the next
    int stamps;                      // stamps cut
    double erasedPercent;            // of the canvas, to a tenth
};

// Fingers in the canvas' space; the spout works 65 left and 50 down of them.
const Stroke kStrokes[] = {
    {"one straight swipe", {{165, 150}, {365, 150}}, 200, 9.0},
    {"back and forth over the same way", {{165, 150}, {365, 150}, {165, 150}, {365, 150}}, 600, 9.0},
    {"a diagonal", {{100, 80}, {300, 230}}, 250, 11.4},
    {"a zigzag of short moves", {{120, 120}, {125, 126}, {131, 120}, {137, 126}, {143, 120}, {149, 126}}, 39, 2.4},
    {"off the canvas' edge", {{380, 150}, {480, 150}}, 100, 3.9},
};

TEST_F(EraseTest, StrokesCutTheSameShareWithCullingOnAndOff) {
    for (bool culling : {true, false}) {
        gl_->renderer().setCulling(culling);
        eng::Director::instance().setCulling(culling);
        for (const Stroke& s : kStrokes) {
            canvas_->beginWithClear(0.5f, 0.3f, 0.1f, 1.f);
            canvas_->end();
            int stamps = 0;
            for (size_t i = 0; i + 1 < s.fingers.size(); ++i)
                stamps += ToiletClean::EraseAlong(canvas_, s.fingers[i], s.fingers[i + 1], kSpout);
            const double percent = std::round(1000.0 * erasedCount() / (kW * kH)) / 10.0;
            EXPECT_EQ(stamps, s.stamps) << s.name << (culling ? "" : ", culling off");
            EXPECT_DOUBLE_EQ(percent, s.erasedPercent) << s.name << (culling ? "" : ", culling off");
        }
    }
    gl_->renderer().setCulling(true);
    eng::Director::instance().setCulling(true);
}

}  // namespace
