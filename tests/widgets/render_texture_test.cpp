// RenderTexture: begin / clear / visitInto / end through the renderer, nodes
// landing at their own positions with their own blend, the sprite that shows
// the target, and the state kept without a renderer.
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "WidgetsTestSupport.h"

namespace {

using eng::Rect;
using widgets_test::WidgetsTest;

// The fixture's brush is returned without being added to the scene, so it reaches the renderer
// only when a test passes it to visitInto.
class RenderTextureTest : public WidgetsTest {
protected:
    // A 20 x 20 brush stamp that erases, at (100, 50).
    eng::Sprite* stamp() {
        // The texture is registered under this name before the sprite is created from it; its 20 x
        // 20 size gives the quad corners checked later.
        eng::Director::instance().textureCache().addForTest("brush.png", 20, 20);
        auto* s = eng::Sprite::create("brush.png");
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(100, 50);
        s->setBlendFunc(eng::BlendFunc::erase());
        return s;
    }
};

TEST_F(RenderTextureTest, WithoutARendererDrawingIsSkippedButBeginAndEndPair) {
    auto* canvas = eng::RenderTexture::create(64, 32);
    scene->addChild(canvas);
    EXPECT_EQ(canvas->contentSize(), eng::Size(64, 32));
    EXPECT_EQ(canvas->sprite()->contentSize(), eng::Size(64, 32));
    eng::Image pixels;
    EXPECT_FALSE(canvas->readPixels(pixels));

    canvas->visitInto(stamp());
    EXPECT_EQ(countLogs("visitInto outside begin"), 1);
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->visitInto(stamp());
    canvas->end();
    // Log lines pile up over the whole test, so these zeros show that the paired begin, visitInto
    // and end logged nothing, even with no renderer to draw through.
    EXPECT_EQ(countLogs("RenderTexture") + countLogs("without begin"), 0);
    canvas->end();
    EXPECT_EQ(countLogs("end without begin"), 1);
}

TEST_F(RenderTextureTest, NodesAreDrawnAtTheirOwnPositionsWithTheirOwnBlend) {
    useRenderer();
    auto* canvas = eng::RenderTexture::create(1136, 640);
    canvas->setPosition(568, 320);
    scene->addChild(canvas);
    auto* brush = stamp();
    auto* hidden = stamp();
    hidden->setVisible(false);

    canvas->beginWithClear(0, 0, 0, 0);
    canvas->visitInto(hidden);  // adds nothing
    canvas->visitInto(brush);
    canvas->end();
    // The recorder keeps quads in `draws` and not in `calls`, so this list shows only the target
    // being opened and closed; the visits are checked through `draws`.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"beginTarget clear", "endTarget"}));
    // A 1136 x 640 canvas centred on (568, 320) starts at 568 - 1136 / 2 = 0 and 320 - 640 / 2 =
    // 0.
    EXPECT_EQ(renderer.targetWorlds.at(0), Rect(0, 0, 1136, 640));
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& d = renderer.draws[0];
    EXPECT_NE(d.target, 0u);
    EXPECT_EQ(d.blend, eng::BlendFunc::erase());
    // The lower left corner is the stamp's centre less half its size: 100 - 10 = 90 and 50 - 10 =
    // 40.
    EXPECT_FLOAT_EQ(d.vertices[0].x, 90.f);
    EXPECT_FLOAT_EQ(d.vertices[0].y, 40.f);

    renderer.calls.clear();
    canvas->begin();
    canvas->clear(0, 0, 0, 0);  // cuts in; drawing stays open
    canvas->end();
    canvas->clear(0, 0, 0, 0);
    // Clearing an open canvas closes its target and reopens it with the clear, which with begin
    // and end makes four calls; clearing a closed one adds a pair of its own.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"beginTarget", "endTarget", "beginTarget clear", "endTarget",
                                                         "beginTarget clear", "endTarget"}));
}

TEST_F(RenderTextureTest, ItsSpriteShowsTheTargetUprightOverItsContentRectangle) {
    useRenderer();
    auto* canvas = eng::RenderTexture::create(200, 100);
    canvas->setPosition(568, 320);
    scene->addChild(canvas);
    ASSERT_NE(canvas->sprite()->texture(), nullptr);
    const eng::TextureId shown = canvas->sprite()->texture()->gpu;
    EXPECT_NE(shown, 0u);

    // Blank (transparent since it was made): its sprite would show nothing.
    eng::Director::instance().step(1.f / 60.f);
    EXPECT_TRUE(renderer.draws.empty());

    canvas->begin();
    // An empty node yields no quads, so the one draw counted below is the canvas' own sprite: a
    // begin and end pair is enough for it to be shown.
    canvas->visitInto(eng::Node::create());
    canvas->end();
    eng::Director::instance().step(1.f / 60.f);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& q = renderer.draws[0].vertices;
    EXPECT_EQ(renderer.draws[0].texture, shown);
    // Half of 200 x 100 either side of (568, 320) gives 468 to 668 across and 270 to 370 up.
    EXPECT_FLOAT_EQ(q[0].x, 468.f);  // centred on its position
    EXPECT_FLOAT_EQ(q[0].y, 270.f);
    EXPECT_FLOAT_EQ(q[3].x, 668.f);
    EXPECT_FLOAT_EQ(q[3].y, 370.f);
    EXPECT_FLOAT_EQ(q[0].v, 1.f);  // target rows are stored top first, like a picture
    EXPECT_FLOAT_EQ(q[2].v, 0.f);

    eng::Image pixels;
    EXPECT_TRUE(canvas->readPixels(pixels));
    canvas->removeFromParent();
    eng::Director::instance().step(1.f / 60.f);
    // Counted after one more frame, so the target must be gone by then, and destroyed just once.
    EXPECT_EQ(renderer.destroyedTargets.size(), 1u);
}

}  // namespace
