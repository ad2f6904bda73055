// ScrollView: offset limits and clamping, animated scrolls, finger drags, and
// the scissor around its children.
#include "engine/Events.h"
#include "engine/Widgets.h"
#include "WidgetsTestSupport.h"

namespace {

using eng::Size;
using eng::Vec2;
using widgets_test::WidgetsTest;

constexpr float kWinHeight = 640.f;  // the director's window without a view

// Device pixels (origin top-left) of a design point.
Vec2 pixels(Vec2 world) { return {world.x, kWinHeight - world.y}; }

class ScrollTest : public WidgetsTest {
protected:
    // A 100 x 200 view at (100, 100) over a 80 x 1000 list.
    eng::ScrollView* makeList() {
        auto* view = eng::ScrollView::create({100, 200});
        view->setInnerContainerSize({80, 1000});
        view->setPosition(100, 100);
        scene->addChild(view);
        return view;
    }
    static void drag(int id, Vec2 from, Vec2 to) {
        auto& d = eng::Director::instance().eventDispatcher();
        d.touchBegan(id, pixels(from));
        d.touchMoved(id, pixels({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        d.touchMoved(id, pixels(to));
        d.touchEnded(id, pixels(to));
    }
};

TEST_F(ScrollTest, OffsetLimitsFollowTheViewAndInnerSizes) {
    struct Case {
        Size inner;
        Vec2 min, max, start;
    };
    constexpr Case kCases[] = {
        {{80, 1000}, {0, -800}, {0, 0}, {0, -800}},   // vertical list: starts at its top
        {{300, 150}, {-200, 50}, {0, 50}, {0, 50}},   // horizontal strip lower than the view: top-aligned
        {{100, 200}, {0, 0}, {0, 0}, {0, 0}},         // exactly the view
    };
    auto* view = eng::ScrollView::create({100, 200});
    scene->addChild(view);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "inner " << c.inner.width << " x " << c.inner.height);
        view->setInnerContainerSize(c.inner);
        EXPECT_EQ(view->minContainerOffset(), c.min);
        EXPECT_EQ(view->maxContainerOffset(), c.max);
        EXPECT_EQ(view->contentOffset(), c.start);
        EXPECT_EQ(view->container()->contentSize(), c.inner);
    }
}

TEST_F(ScrollTest, SetContentOffsetClampsToTheLimits) {
    auto* view = makeList();
    constexpr std::pair<Vec2, Vec2> kCases[] = {
        {{50, 100}, {0, 0}},
        {{-30, -400}, {0, -400}},
        {{0, -5000}, {0, -800}},
    };
    for (const auto& [asked, got] : kCases) {
        view->setContentOffset(asked);
        EXPECT_EQ(view->contentOffset(), got) << "asked (" << asked.x << ", " << asked.y << ")";
    }
}

TEST_F(ScrollTest, AnimatedScrollReachesItsTargetAtTheDuration) {
    auto* view = makeList();
    view->setContentOffsetInDuration({0, 0}, 1.f);
    run(0.5f);
    EXPECT_NEAR(view->contentOffset().y, -400.f, 1.f);
    EXPECT_EQ(view->container()->numberOfRunningActions(), 1);
    run(0.5f);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    EXPECT_EQ(view->container()->numberOfRunningActions(), 0);

    // A target past the limits ends at the limit; an immediate offset cancels it.
    view->setContentOffsetInDuration({0, -3000}, 0.5f);
    run(0.5f);
    EXPECT_EQ(view->contentOffset(), Vec2(0, -800));
    view->setContentOffsetInDuration({0, 0}, 1.f);
    run(0.25f);
    view->setContentOffset({0, -600});
    run(1.f);
    EXPECT_EQ(view->contentOffset(), Vec2(0, -600));
}

TEST_F(ScrollTest, FingerDragsTheListOnlyFromInsideTheViewAndOnlyWhenEnabled) {
    auto* view = makeList();
    drag(1, {150, 150}, {150, 250});  // up by 100 inside the view
    EXPECT_EQ(view->contentOffset(), Vec2(0, -700));

    drag(2, {50, 150}, {50, 250});  // begins left of the view
    EXPECT_EQ(view->contentOffset(), Vec2(0, -700));

    view->setTouchEnabled(false);
    drag(3, {150, 150}, {150, 250});
    EXPECT_EQ(view->contentOffset(), Vec2(0, -700));

    view->setTouchEnabled(true);
    // Diagonal drags move a vertical list only vertically.
    drag(4, {110, 110}, {190, 290});
    drag(5, {110, 290}, {190, 110});
    EXPECT_EQ(view->contentOffset(), Vec2(0, -700));

    for (int i = 0; i < 10; ++i) drag(10 + i, {150, 110}, {150, 290});
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));  // stops at the bottom of the list
}

TEST_F(ScrollTest, BounceableListOverscrollsWhileDraggedAndSnapsBack) {
    auto* view = makeList();
    view->setBounceable(true);
    view->setContentOffset({0, 0});
    auto& d = eng::Director::instance().eventDispatcher();
    d.touchBegan(1, pixels({150, 110}));
    d.touchMoved(1, pixels({150, 210}));
    EXPECT_GT(view->contentOffset().y, 0.f);
    d.touchEnded(1, pixels({150, 210}));
    run(0.5f);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
}

TEST_F(ScrollTest, ChildrenAreDrawnInsideAScissorOfTheViewInWorldSpace) {
    useRenderer();
    auto* view = makeList();
    view->setScale(2.f);
    eng::Director::instance().step(1.f / 60.f);
    ASSERT_EQ(renderer.scissors.size(), 1u);
    EXPECT_EQ(renderer.scissors[0], eng::Rect(100, 100, 200, 400));
    EXPECT_EQ(renderer.scissorDepth, 0);

    view->setVisible(false);
    eng::Director::instance().step(1.f / 60.f);
    EXPECT_EQ(renderer.scissors.size(), 1u);
}

}  // namespace
