// Fitting the 1136 x 640 design frame to device frames, and the way back
// from device pixels to design points.
#include <gtest/gtest.h>

#include "engine/GLView.h"

using namespace eng;

// Fits a 1136 x 640 design to device frames under each policy and checks sizes, origin and
// viewport. FixedHeight at 1920 x 1080 scales by 1.6875; 1920 / 1.6875 = 1137.8 becomes 1138
// points, so the viewport is 1920.375 wide and starts at -0.1875. A second test converts points to
// pixels and back, and a third sets and reads the context attributes shared by all views.
TEST(GLViewFitting, PoliciesGiveTheExpectedDesignSpace) {
    struct Case {
        const char* what;
        Size frame;
        ResolutionPolicy policy;
        Size win, visible;
        Vec2 origin;
        Rect viewport;
    };
    using P = ResolutionPolicy;
    // ShowAll takes the smaller scale, 2048 / 1136 = 1.8028: the picture is 1153.8 high and leaves
    // bars of 191.1. NoBorder takes the larger, 1536 / 640 = 2.4: the picture is 2726.4 wide,
    // 853.3 points of it are visible, and they start at (1136 - 853.3) / 2 = 141.3.
    const Case cases[] = {
        {"2:1 phone, fixed height", {2160, 1080}, P::FixedHeight, {1280, 640}, {1280, 640}, {0, 0}, {0, 0, 2160, 1080}},
        {"4:3 tablet, fixed width", {2048, 1536}, P::FixedWidth, {1136, 852}, {1136, 852}, {0, 0}, {0, 0, 2048, 1536}},
        {"design size, fixed width", {1136, 640}, P::FixedWidth, {1136, 640}, {1136, 640}, {0, 0}, {0, 0, 1136, 640}},
        {"16:9, fixed height", {1920, 1080}, P::FixedHeight, {1138, 640}, {1138, 640}, {0, 0}, {-0.1875f, 0, 1920.375f, 1080}},
        {"portrait, fixed width", {1080, 1920}, P::FixedWidth, {1136, 2020}, {1136, 2020}, {0, 0}, {0, -0.2113f, 1080, 1920.4225f}},
        {"4:3, show all", {2048, 1536}, P::ShowAll, {1136, 640}, {1136, 640}, {0, 0}, {0, 191.0986f, 2048, 1153.8028f}},
        {"4:3, no border", {2048, 1536}, P::NoBorder, {1136, 640}, {853.333f, 640}, {141.333f, 0}, {-339.2f, 0, 2726.4f, 1536}},
        {"4:3, exact fit", {2048, 1536}, P::ExactFit, {1136, 640}, {1136, 640}, {0, 0}, {0, 0, 2048, 1536}},
    };
    for (const Case& c : cases) {
        GLView v("t", c.frame);
        v.setDesignResolutionSize(1136, 640, c.policy);
        EXPECT_EQ(v.designResolutionSize(), Size(1136, 640)) << c.what;  // as asked for
        EXPECT_EQ(v.winSize(), c.win) << c.what;
        // The tolerance absorbs the rounding of the table's own figures, such as 853.333.
        EXPECT_NEAR(v.visibleSize().width, c.visible.width, 0.01) << c.what;
        EXPECT_NEAR(v.visibleSize().height, c.visible.height, 0.01) << c.what;
        EXPECT_NEAR(v.visibleOrigin().x, c.origin.x, 0.01) << c.what;
        EXPECT_NEAR(v.visibleOrigin().y, c.origin.y, 0.01) << c.what;
        EXPECT_NEAR(v.viewport().origin.x, c.viewport.origin.x, 0.01) << c.what;
        EXPECT_NEAR(v.viewport().origin.y, c.viewport.origin.y, 0.01) << c.what;
        EXPECT_NEAR(v.viewport().size.width, c.viewport.size.width, 0.01) << c.what;
        EXPECT_NEAR(v.viewport().size.height, c.viewport.size.height, 0.01) << c.what;
    }
}

TEST(GLViewFitting, ViewPixelsAndDesignPointsRoundTrip) {
    GLView v("t", {2048, 1536});
    v.setDesignResolutionSize(1136, 640, ResolutionPolicy::ShowAll);  // bars above and below
    // 191.0986 is the height of the upper bar in pixels, so this is the picture's top left corner,
    // design (0, 640).
    const Vec2 topLeftOfPicture = v.viewToGL({0, 191.0986f});
    EXPECT_NEAR(topLeftOfPicture.x, 0, 0.01);
    EXPECT_NEAR(topLeftOfPicture.y, 640, 0.01);
    // The last point lies outside the design area; it only comes back unchanged if neither
    // conversion clamps.
    for (Vec2 p : {Vec2{0, 0}, Vec2{568, 320}, Vec2{1136, 640}, Vec2{-10, 700}}) {
        const Vec2 back = v.viewToGL(v.glToView(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST(GLViewFitting, ContextAttributesAreKept) {
    GLContextAttrs a;
    a.depthBits = 16;
    a.multisamplingCount = 4;
    GLView::setGLContextAttrs(a);
    EXPECT_EQ(GLView::glContextAttrs().depthBits, 16);
    EXPECT_EQ(GLView::glContextAttrs().multisamplingCount, 4);
    // The attributes are static and outlive this test, so the defaults are put back for whatever
    // runs next.
    GLView::setGLContextAttrs(GLContextAttrs{});
}
