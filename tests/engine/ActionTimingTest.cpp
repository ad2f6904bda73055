// Action timing as the game's locks see it: exact running counts, left-over
// time through sequences and repeats, stopping mid-way, removal from callbacks.
#include <cmath>

#include "EngineTest.h"
#include "engine/Action.h"

using namespace eng;
using enginetest::EngineTest;

namespace {
class ActionTiming : public EngineTest {};

}  // namespace

TEST_F(ActionTiming, DelayCountsAsRunningUntilTheFrameItEnds) {
    Node* lock = child();
    lock->runAction(delay(0.5f));
    EXPECT_EQ(lock->numberOfRunningActions(), 1);  // a lock from the moment it starts
    // 29 frames are about 0.483 s, so the delay still counts; the 30th completes it and drops it
    // from the count in that same frame.
    frames(29);
    EXPECT_EQ(lock->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(lock->numberOfRunningActions(), 0);
}

TEST_F(ActionTiming, InstantEndingASequenceRunsInTheFrameTheDelayEnds) {
    Node* n = child();
    // The loop sets frame before stepping, so the callback notes the number of the frame in
    // progress. Counting from 1 leaves 0 free to mean "not called", which also fails the check if
    // 40 frames pass without a call.
    int calledAt = 0, frame = 0;
    n->runAction(sequence(delay(0.5f), callFunc([&] { calledAt = frame; })));
    for (frame = 1; frame <= 40; ++frame) {
        frames(1);
        if (calledAt) break;
    }
    EXPECT_EQ(calledAt, 30);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTiming, SequenceOfInstantsRunsInOneStep) {
    Node* n = child();
    std::string order;
    // Callbacks stand on both sides of place and hide, so the string shows that mixed instants
    // keep their order and need no frame of their own.
    n->runAction(sequence(callFunc([&] { order += 'a'; }), place({5, 6}), callFunc([&] { order += 'b'; }), hide(),
                          callFunc([&] { order += 'c'; })));
    frames(1);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(n->position(), Vec2(5, 6));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTiming, LeftOverTimeFlowsIntoTheNextStep) {
    // 0.25 s + 0.25 s of moves ends with the second move finished at frame 30,
    // not one frame later for the switch.
    Node* n = child();
    n->runAction(sequence(moveBy(0.25f, {60, 0}), moveBy(0.25f, {0, 60})));
    frames(29);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_NEAR(n->position().x, 60, 1e-3);
    EXPECT_NEAR(n->position().y, 60, 1e-3);
}

TEST_F(ActionTiming, StopAllActionsStopsASequenceMidWay) {
    Node* n = child();
    bool first = false, second = false;
    // The callbacks are due at 0.2 s and 0.4 s, frames 12 and 24. Stopping after 18 frames falls
    // between them, and the 30 frames that follow pass well beyond the second.
    n->runAction(sequence(delay(0.2f), callFunc([&] { first = true; }), delay(0.2f), callFunc([&] { second = true; })));
    frames(18);  // 0.3 s
    EXPECT_TRUE(first);
    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    frames(30);
    EXPECT_FALSE(second);
}

TEST_F(ActionTiming, RepeatRunsItsCountAndEndsInTheLastCyclesFrame) {
    Node* n = child();
    std::vector<uint64_t> at;
    // The frame counter goes up only after the actions have run, so it still reads 5 during the
    // sixth frame; the + 1 gives the number of the frame in progress.
    n->runAction(repeat(sequence(delay(0.1f), callFunc([&] { at.push_back(Director::instance().frameCount() + 1); })), 3));
    frames(17);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_EQ(at, (std::vector<uint64_t>{6, 12, 18}));
}

TEST_F(ActionTiming, RepeatForeverWhoseFirstStepIsADelayKeepsItsPace) {
    Node* n = child();
    std::vector<uint64_t> at;
    // A frame lost at each restart would show as 61, 122 and so on; exact multiples of 60 prove
    // that no time is lost between cycles.
    n->runAction(repeatForever(sequence(delay(1.f), callFunc([&] { at.push_back(Director::instance().frameCount() + 1); }))));
    frames(300);
    EXPECT_EQ(at, (std::vector<uint64_t>{60, 120, 180, 240, 300}));
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}

TEST_F(ActionTiming, RepeatOfAnInstantRunsItsCountAtOnceOrOncePerFrameForever) {
    Node* n = child();
    int counted = 0, endless = 0;
    // A counted repeat of an instant uses up its whole count in one step. The endless one must be
    // held to one call a frame, since its cycle takes no time and would otherwise never leave the
    // step.
    n->runAction(repeat(callFunc([&] { ++counted; }), 3));
    n->runAction(repeatForever(callFunc([&] { ++endless; })));
    frames(5);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(endless, 5);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}

TEST_F(ActionTiming, RepeatWithTheLargestCountKeepsSpinning) {
    Node* n = child();
    n->runAction(repeat(rotateBy(4.5f, 360.f), 4294967295u));
    frames(60 * 10);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    // Ten seconds hold two full turns of 4.5 s and 1 s of the third, so 360 / 4.5 = 80 degrees
    // remain once fmod has taken off the whole turns.
    EXPECT_NEAR(std::fmod(n->rotation(), 360.f), 360.f * (10.f - 9.f) / 4.5f, 0.5f);
}

TEST_F(ActionTiming, SpawnEndsWithItsLongestPart) {
    Node* n = child();
    // At frame 12 the 0.2 s move has just finished and the 0.1 s fade ended long before, yet the
    // spawn still counts as one running action until its delay ends at frame 30.
    n->runAction(spawn(moveBy(0.2f, {10, 0}), delay(0.5f), fadeTo(0.1f, 100)));
    frames(12);
    EXPECT_FLOAT_EQ(n->position().x, 10);
    EXPECT_EQ(n->opacity(), 100);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(18);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTiming, ActionsOfANodeNotRunningWaitForIt) {
    auto* n = new Node();  // held by the test until added (a pending node would be freed)
    n->setPosition(10, 10);
    // The node is in no scene yet, so a full second passes without using up any of the 0.5 s move.
    // Once added, it still needs all 30 frames to get from 10 to 110.
    n->runAction(moveBy(0.5f, {100, 0}));
    frames(60);
    scene->addChild(n);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    EXPECT_EQ(n->position(), Vec2(10, 10));
    frames(30);
    EXPECT_FLOAT_EQ(n->position().x, 110);
}

TEST_F(ActionTiming, ActionAddedDuringAFrameStartsNextFrame) {
    Node* a = child();
    Node* b = child();
    a->runAction(callFunc([b] { b->runAction(moveBy(1.f / 6.f, {10, 0})); }));
    frames(1);
    EXPECT_EQ(b->position().x, 0);  // started, not advanced yet
    // Frame 1 only started the move, so its 1/6 s is spent over the next ten frames.
    frames(10);
    EXPECT_FLOAT_EQ(b->position().x, 10);
    EXPECT_EQ(b->numberOfRunningActions(), 0);
}

TEST_F(ActionTiming, CallbackRemovingItsOwnNodeStopsTheRest) {
    Node* n = child();
    bool after = false;
    // Both sequences share the flag: this one removes its node from inside a callback, the other
    // with removeSelf after six frames. In either case the steps after the removal must not run.
    n->runAction(sequence(callFunc([n] { n->removeFromParent(); }), callFunc([&] { after = true; })));
    Node* m = child();
    m->runAction(sequence(delay(0.1f), removeSelf(), callFunc([&] { after = true; })));
    frames(10);
    EXPECT_FALSE(after);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(ActionTiming, CallbackMayStopAndRestartItsOwnNode) {
    Node* n = child();
    n->runAction(sequence(delay(0.1f), callFunc([n] {
                              // This stops the very sequence whose callback is running. The
                              // sequence must survive until the callback returns and then not go
                              // on, while the new delay, added afterwards, has to stay.
                              n->stopAllActions();
                              n->runAction(delay(1.f));
                          }),
                          callFunc([] { FAIL() << "a stopped sequence went on"; })));
    frames(6);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(60);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTiming, StopActionByTagLeavesTheOthers) {
    Node* n = child();
    // runAction hands back the action it started, so the tag can be set on it directly.
    n->runAction(delay(1.f))->setTag(7);
    n->runAction(delay(1.f));
    ASSERT_NE(n->actionByTag(7), nullptr);
    n->stopActionByTag(7);
    EXPECT_EQ(n->actionByTag(7), nullptr);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}
