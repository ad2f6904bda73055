// Timed actions and eases.
//
// Actions are built as one expression and handed to Node::runAction, e.g.
//   node->runAction(sequence(delay(0.5f), easeBackOut(moveTo(0.4f, {x, y})),
//                            callFunc([this] { ToolChange(); })));
//
// Semantics the game relies on:
//   - an action counts as running until the frame in which it finishes, and not
//     after it (a finished delay no longer counts);
//   - an instant action that ends a sequence runs in the frame the step before
//     it ends (left-over time flows on through a sequence);
//   - stopping all actions of a node stops its sequences mid-way: callbacks not
//     yet reached never run;
//   - actions of a node that is not in the running scene wait until it enters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace eng {

class Node;
class Action;
using ActionPtr = std::unique_ptr<Action>;

class Action {
public:
    virtual ~Action() = default;
    virtual ActionPtr clone() const = 0;
    // Bind to a target and reset; called by runAction and by composites.
    virtual void startWithTarget(Node* target);
    // Advance by dt seconds; returns the part of dt left over after finishing
    // (negative or zero while the action has not finished).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    virtual float duration() const { return 0.f; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;

private:
    friend class Node;
    uint64_t startFrame_ = 0;  // the frame in which it was run; it steps from the next
};

// Base of every timed action: step(dt) turns the elapsed time into a progress
// t (0 at the start, 1 at the end) passed to update(t); eases drive an action
// through update(t) directly, with values that may overshoot [0, 1].
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration);
    float duration() const override { return duration_; }
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    virtual void update(float t) = 0;

protected:
    float duration_;
    double elapsed_ = 0.0;
    bool done_ = false;
};

// --- interval actions ---------------------------------------------------
ActionPtr moveTo(float duration, Vec2 to);
ActionPtr moveBy(float duration, Vec2 by);
ActionPtr scaleTo(float duration, float s);
ActionPtr scaleTo(float duration, float sx, float sy);
ActionPtr scaleBy(float duration, float s);
ActionPtr scaleBy(float duration, float sx, float sy);
ActionPtr rotateTo(float duration, float degrees);  // the shorter way round (at most 180 degrees)
ActionPtr rotateBy(float duration, float degrees);
ActionPtr fadeTo(float duration, uint8_t opacity);
ActionPtr fadeIn(float duration);
ActionPtr fadeOut(float duration);
ActionPtr tintTo(float duration, uint8_t r, uint8_t g, uint8_t b);
ActionPtr tintBy(float duration, int16_t dr, int16_t dg, int16_t db);
ActionPtr jumpTo(float duration, Vec2 to, float height, int jumps);
ActionPtr jumpBy(float duration, Vec2 by, float height, int jumps);
ActionPtr delay(float duration);

// Frame animation: the sprite shows each picture for delayPerUnit seconds;
// with restore the first picture comes back at the end.
struct Animation {
    std::vector<std::string> frames;  // picture file names
    float delayPerUnit = 0.1f;
    bool restoreOriginalFrame = false;
    unsigned loops = 1;
};
ActionPtr animate(const Animation& animation);

// --- instant actions ----------------------------------------------------
ActionPtr show();
ActionPtr hide();
ActionPtr removeSelf();
ActionPtr callFunc(std::function<void()> fn);
ActionPtr place(Vec2 at);

// --- composites ---------------------------------------------------------
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr spawn(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(v));
}
ActionPtr repeat(ActionPtr action, unsigned times);
ActionPtr repeatForever(ActionPtr action);

// --- eases (Penner) -----------------------------------------------------
ActionPtr easeIn(ActionPtr action, float rate);
ActionPtr easeOut(ActionPtr action, float rate);
ActionPtr easeInOut(ActionPtr action, float rate);
ActionPtr easeSineIn(ActionPtr action);
ActionPtr easeSineOut(ActionPtr action);
ActionPtr easeSineInOut(ActionPtr action);
ActionPtr easeBackIn(ActionPtr action);
ActionPtr easeBackOut(ActionPtr action);
ActionPtr easeBackInOut(ActionPtr action);
ActionPtr easeElasticIn(ActionPtr action, float period = 0.3f);
ActionPtr easeElasticOut(ActionPtr action, float period = 0.3f);
ActionPtr easeElasticInOut(ActionPtr action, float period = 0.3f);
ActionPtr easeBounceOut(ActionPtr action);

// The curves themselves, t in [0, 1] (unit-tested against closed forms).
namespace ease {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceOut(float t);
}  // namespace ease

}  // namespace eng
