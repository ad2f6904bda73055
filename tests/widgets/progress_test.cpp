// ProgressTimer: which part of the picture a bar shows, and progressTo.
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "WidgetsTestSupport.h"

namespace {

using eng::Rect;
using eng::Vec2;
using widgets_test::WidgetsTest;

class ProgressTest : public WidgetsTest {
protected:
    eng::ProgressTimer* makeTimer() {
        // The picture goes into the texture cache before the sprite asks for it by name. Its
        // unequal sides make a mix-up of width and height show in the expected rectangles.
        eng::Director::instance().textureCache().addForTest("cone.png", 100, 200);
        auto* timer = eng::ProgressTimer::create(eng::Sprite::create("cone.png"));
        timer->setType(eng::ProgressTimer::Type::Bar);
        scene->addChild(timer);
        return timer;
    }
};

struct BarCase {
    Vec2 midpoint, rate;
    float percentage;
    Rect shown;  // of a 100 x 200 picture
};

// On an axis with rate 1 the shown length is the percentage of the full length, and with rate 0 it
// is the full length. The origin is the midpoint times the hidden length: 25 % from the top shows
// 50 of 200, so y = 1 * 150 = 150. Where nothing is hidden, the midpoint has no effect.
constexpr BarCase kBarCases[] = {
    // the loading cone: from the bottom up, full width
    {{1, 0}, {0, 1}, 0, {0, 0, 100, 0}},
    {{1, 0}, {0, 1}, 50, {0, 0, 100, 100}},
    {{1, 0}, {0, 1}, 100, {0, 0, 100, 200}},
    {{1, 0}, {0, 1}, 130, {0, 0, 100, 200}},  // clamped to 100 %
    {{1, 0}, {0, 1}, -5, {0, 0, 100, 0}},     // clamped to 0 %
    // from the top down
    {{0, 1}, {0, 1}, 25, {0, 150, 100, 50}},
    // from the left, from the right
    {{0, 0}, {1, 0}, 25, {0, 0, 25, 200}},
    {{1, 0}, {1, 0}, 25, {75, 0, 25, 200}},
    // from the middle outwards on both axes
    {{0.5f, 0.5f}, {1, 1}, 50, {25, 50, 50, 100}},
};

TEST_F(ProgressTest, BarShowsThePartGrownFromTheMidpointAtTheChangeRate) {
    auto* timer = makeTimer();
    // One timer serves all rows, so each row sets the midpoint, the rate and the percentage, and
    // nothing carries over from the row before.
    for (const BarCase& c : kBarCases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        const Rect r = timer->shownRect();
        SCOPED_TRACE(testing::Message() << "midpoint (" << c.midpoint.x << ", " << c.midpoint.y << ") rate ("
                                        << c.rate.x << ", " << c.rate.y << ") at " << c.percentage << " %");
        EXPECT_NEAR(r.origin.x, c.shown.origin.x, 1e-3);
        EXPECT_NEAR(r.origin.y, c.shown.origin.y, 1e-3);
        EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-3);
        EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-3);
    }
}

TEST_F(ProgressTest, TimerTakesThePicturesSizeAndIsCentredOnItsPosition) {
    auto* timer = makeTimer();
    EXPECT_EQ(timer->contentSize(), eng::Size(100, 200));
    timer->setPosition(300, 300);
    const Rect box = timer->boundingBox();
    // Half of 100 x 200 taken off (300, 300) gives the corner (250, 200).
    EXPECT_FLOAT_EQ(box.minX(), 250);
    EXPECT_FLOAT_EQ(box.minY(), 200);
}

TEST_F(ProgressTest, RadialQuarterCoversTheTopRightQuadrant) {
    auto* timer = makeTimer();
    // Replaces the bar type set by makeTimer. A quarter turn clockwise from the top fills x from
    // 50 to 100 and y from 100 to 200, as y grows upwards.
    timer->setType(eng::ProgressTimer::Type::Radial);
    timer->setMidpoint({0.5f, 0.5f});
    timer->setPercentage(25);
    const Rect r = timer->shownRect();
    EXPECT_NEAR(r.minX(), 50, 1e-3);
    EXPECT_NEAR(r.minY(), 100, 1e-3);
    EXPECT_NEAR(r.maxX(), 100, 1e-3);
    EXPECT_NEAR(r.maxY(), 200, 1e-3);
}

TEST_F(ProgressTest, ProgressToRunsFromTheCurrentValueAndEndsExactlyAtItsDuration) {
    auto* timer = makeTimer();
    timer->setPercentage(40);
    timer->runAction(eng::progressTo(2.f, 100.f));
    run(1.f);
    // Halfway from 40 to 100 is 70. The tolerance is one frame's step: 60 % over 120 frames is
    // 0.5.
    EXPECT_NEAR(timer->percentage(), 70.f, 0.5f);
    EXPECT_EQ(timer->numberOfRunningActions(), 1);
    run(1.f);
    EXPECT_FLOAT_EQ(timer->percentage(), 100.f);
    // The action has to be gone in the same frame that reaches 100, with no extra frame needed.
    EXPECT_EQ(timer->numberOfRunningActions(), 0);
}

TEST_F(ProgressTest, TheLoadingConeCycleRefillsFromZeroEachRound) {
    // Fill over 2 s, back to 0 by a callback, again: a repeated sequence.
    auto* timer = makeTimer();
    timer->setMidpoint({1, 0});
    timer->setBarChangeRate({0, 1});
    // progressTo starts from the current value, so without the callback the second round would run
    // from 100 to 100 and the cone would stay full.
    timer->runAction(eng::repeatForever(
        eng::sequence(eng::progressTo(2.f, 100.f), eng::callFunc([timer] { timer->setPercentage(0); }))));
    run(1.f);
    // 50 % of the 200-point height; one frame adds about 1.7 points, which the tolerance of 2
    // covers.
    EXPECT_NEAR(timer->shownRect().size.height, 100.f, 2.f);
    run(2.f);  // second round, halfway
    EXPECT_NEAR(timer->percentage(), 50.f, 1.f);
}

}  // namespace
