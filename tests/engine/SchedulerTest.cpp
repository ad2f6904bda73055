// Timers and the per-frame update: delays, repeats, re-scheduling from the
// timer's own callback, cancelling all, and the order inside a frame.
#include "EngineTest.h"
#include "engine/Action.h"

using namespace eng;
using enginetest::EngineTest;

namespace {
// Steps the director in frames of 1/60 s and records in which frame, or in which order, callbacks
// run. Delays are checked as frame numbers, so 0.5 s must land on frame 30. The remaining cases
// cover cancelling and re-scheduling from inside a callback, and the fixed order of work within
// one frame.
class Scheduler : public EngineTest {
protected:
    // Inside a callback the count does not yet include the current frame, hence the + 1.
    uint64_t frame() const { return Director::instance().frameCount() + 1; }  // the frame being stepped
};

struct Updating : Node {
    std::vector<std::string>* log;
    explicit Updating(std::vector<std::string>* l) : log(l) {}
    void update(float) override { log->push_back("update"); }
};
}  // namespace

// 0.5 s is 30 frames. Running on to 60 shows that it does not fire a second time.
TEST_F(Scheduler, OnceFiresInTheFrameItsDelayIsReached) {
    Node* n = child();
    std::vector<uint64_t> at;
    n->scheduleOnce([&](float) { at.push_back(frame()); }, 0.5f, "once");
    EXPECT_TRUE(n->isScheduled("once"));
    frames(60);
    EXPECT_EQ(at, std::vector<uint64_t>{30});
    EXPECT_FALSE(n->isScheduled("once"));
}

// The arguments are interval, repeats and delay. The first call comes after 1 s, at frame 60, and
// two repeats follow 15 frames apart, at 75 and 90; the remaining 110 frames would show an extra
// one.
TEST_F(Scheduler, RepeatingTimerWithDelayRunsRepeatPlusOneTimes) {
    Node* n = child();
    std::vector<uint64_t> at;
    n->schedule([&](float) { at.push_back(frame()); }, 0.25f, 2, 1.f, "rep");
    frames(200);
    EXPECT_EQ(at, (std::vector<uint64_t>{60, 75, 90}));
}

TEST_F(Scheduler, IntervalZeroRunsEveryFrameUntilCancelled) {
    Node* n = child();
    int calls = 0;
    n->schedule([&](float) {
        if (++calls == 4) n->unschedule("tick");  // cancels itself from inside
    }, 0.f, "tick");
    frames(10);
    EXPECT_EQ(calls, 4);
}

TEST_F(Scheduler, ACallbackMayScheduleItsOwnKeyAgain) {
    // The menu's button effect: first after 3 s, then every 4 s.
    Node* n = child();
    std::vector<uint64_t> at;
    // A named std::function, because the callback has to refer to itself to be scheduled again. It
    // is set again under its own key while its timer is firing, so finishing the old one-shot must
    // not remove the new one. 3 s is frame 180, and each 4 s adds 240.
    std::function<void(float)> effect = [&](float) {
        at.push_back(frame());
        n->scheduleOnce(effect, 4.f, "ButtonEffect");
    };
    n->scheduleOnce(effect, 3.f, "ButtonEffect");
    frames(60 * 12);
    EXPECT_EQ(at, (std::vector<uint64_t>{180, 420, 660}));
}

// The one frame before cancelling logs each callback once; the three frames after it must add
// nothing.
TEST_F(Scheduler, UnscheduleAllStopsTimersAndUpdate) {
    std::vector<std::string> log;
    auto* n = new Updating(&log);
    scene->addChild(n);
    n->scheduleUpdate();
    n->schedule([&](float) { log.push_back("timer"); }, 0.f, "t");
    frames(1);
    n->unscheduleAllCallbacks();
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "update"}));
}

// The four are registered in a different order from the expected one, so the result cannot simply
// follow registration.
TEST_F(Scheduler, FrameOrderIsPostedThenTimersThenUpdateThenActions) {
    std::vector<std::string> log;
    auto* n = new Updating(&log);
    scene->addChild(n);
    n->scheduleUpdate();
    n->scheduleOnce([&](float) { log.push_back("timer"); }, 0.f, "t");
    n->runAction(callFunc([&] { log.push_back("action"); }));
    Director::instance().postToMainThread([&] { log.push_back("posted"); });
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "timer", "update", "action"}));
}

TEST_F(Scheduler, TimerOfARemovedNodeNeverFires) {
    Node* a = child();
    Node* b = child();
    bool fired = false;
    b->scheduleOnce([&](float) { fired = true; }, 0.f, "b");
    // Both timers are due in the same frame. The removal must take effect inside that frame and
    // stop b's callback, although b's timer was set first.
    a->scheduleOnce([b](float) { b->removeFromParent(); }, 0.f, "a");
    frames(2);
    EXPECT_FALSE(fired);
}
