// What actions do to their node: ends exact, relative moves, the short way
// round, bytes that the game compares exactly, eases that overshoot.
#include <cmath>

#include "EngineTest.h"
#include "engine/Action.h"

using namespace eng;
using enginetest::EngineTest;

namespace {
class ActionValues : public EngineTest {};
}  // namespace

TEST_F(ActionValues, FadeToAByteEndsExactlyThere) {
    // 254 and 1 lie one step from the ends of the byte range, where a value rounded the wrong way
    // would show.
    for (uint8_t to : {uint8_t(254), uint8_t(0), uint8_t(255), uint8_t(1)}) {
        Node* n = child();
        // Each fade starts at the far end, so a fade that did nothing could not pass; a target of
        // 255 starts from 0.
        n->setOpacity(to == 255 ? 0 : 255);
        n->runAction(fadeTo(0.3f, to));
        frames(18);
        EXPECT_EQ(n->opacity(), to);
        EXPECT_EQ(n->numberOfRunningActions(), 0);
    }
}

TEST_F(ActionValues, MoveByIsRelativeToTheStartAndMoveToEndsOnTarget) {
    Node* a = child();
    a->setPosition(100, 50);
    a->runAction(moveBy(0.5f, {-30, 20}));
    Node* b = child();
    b->setPosition(73.3f, 446.1f);
    b->runAction(easeBackOut(moveTo(0.4f, {544.7f, 228.9f})));
    // Fifteen frames are half of the 0.5 s move: 100 - 15 = 85 and 50 + 10 = 60. The eased move
    // lasts 24 frames, so it is still under way here and finished at the next check.
    frames(15);
    EXPECT_NEAR(a->position().x, 85, 0.01);
    EXPECT_GT(b->position().x, 73.3f);
    frames(15);
    // Exact equality on purpose: the last step must land on the end value itself, not on a sum of
    // small steps.
    EXPECT_EQ(a->position(), Vec2(70, 70));
    EXPECT_EQ(b->position(), Vec2(544.7f, 228.9f));
}

TEST_F(ActionValues, BackOutOvershootsThenSettles) {
    Node* n = child();
    n->runAction(easeBackOut(scaleTo(1.f, 2.f)));
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // The overshoot exists only in the middle of the run, so the largest scale is collected
        // frame by frame; the end value alone would not show it.
        peak = std::max(peak, n->scale());
    }
    EXPECT_GT(peak, 2.05f);
    EXPECT_EQ(n->scale(), 2.f);
}

TEST_F(ActionValues, EasedSpawnCarriesTheCurveToEachPart) {
    // The panel's fold-out: together over 0.25 s, eased back-out.
    Node* n = child();
    n->setScale(0);
    // The ease wraps the spawn, not its parts. A position beyond 200 on the way shows that the
    // curve, which rises above 1, reaches the inner move uncut.
    n->runAction(easeBackOut(spawn(scaleTo(0.25f, 1.f), moveTo(0.25f, {200, 0}), rotateBy(0.25f, 2160))));
    float peak = 0;
    for (int i = 0; i < 15; ++i) {
        frames(1);
        peak = std::max(peak, n->position().x);
    }
    EXPECT_GT(peak, 200.f);
    EXPECT_EQ(n->position(), Vec2(200, 0));
    EXPECT_EQ(n->scale(), 1.f);
    // Six full turns are kept as 2160 and not reduced to 0.
    EXPECT_FLOAT_EQ(n->rotation(), 2160.f);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionValues, RotateToTakesTheShortWay) {
    struct Case { float from, to, mid; };
    // The halfway value shows the direction taken. From 350 to 10 is +20, passing 360 and not
    // wrapping to 0. From 720 the start counts as 0, so the middle is 45. From -90 to 180 the turn
    // is -90, with -135 halfway.
    constexpr Case cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 90, 45}, {720, 90, 45}, {-90, 180, -135}};
    for (const Case& c : cases) {
        Node* n = child();
        n->setRotation(c.from);
        n->runAction(rotateTo(1.f, c.to));
        frames(30);
        EXPECT_NEAR(n->rotation(), c.mid, 0.5f) << c.from << " -> " << c.to;
        frames(30);
        // The inner fmod may be negative, so a turn is added and the remainder taken again: an end
        // at -180 becomes 180.
        const float end = std::fmod(std::fmod(n->rotation(), 360.f) + 360.f, 360.f);
        EXPECT_NEAR(end, std::fmod(c.to + 360.f, 360.f), 1e-3) << c.from << " -> " << c.to;
    }
}

TEST_F(ActionValues, TintAndJump) {
    Node* n = child();
    n->runAction(spawn(tintTo(0.5f, 255, 0, 128), jumpBy(0.5f, {100, 0}, 50, 2)));
    // Two jumps in 0.5 s put the first top at 0.125 s, or 7.5 frames. Frame 8 is slightly past it,
    // hence the tolerance of 2.
    frames(8);  // a quarter of the way: at the top of the first jump
    EXPECT_NEAR(n->position().y, 50, 2);
    frames(22);
    EXPECT_EQ(n->color(), (Color3B{255, 0, 128}));
    EXPECT_EQ(n->position(), Vec2(100, 0));
}

TEST_F(ActionValues, ShowHideAndPlace) {
    Node* n = child();
    n->runAction(sequence(hide(), delay(0.1f), show(), place({3, 4})));
    frames(1);
    EXPECT_FALSE(n->isVisible());
    frames(6);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->position(), Vec2(3, 4));
}

TEST_F(ActionValues, ClonedActionRunsTheSameAgain) {
    ActionPtr proto = sequence(moveBy(0.1f, {10, 0}), moveBy(0.1f, {0, 10}));
    Node* a = child();
    Node* b = child();
    // The clone must be taken before the move below, which leaves proto empty.
    a->runAction(proto->clone());
    b->runAction(std::move(proto));
    frames(12);
    EXPECT_EQ(a->position(), b->position());
    EXPECT_NEAR(a->position().x, 10, 1e-4);
    EXPECT_NEAR(a->position().y, 10, 1e-4);
}
