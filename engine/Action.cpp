// Actions: timed property changes, instants, composites and eases.
//
//   1. ease curves       the closed forms (Penner)
//   2. IntervalAction             the base of every action: elapsed time -> progress t
//   3. interval actions  move, scale, rotate, fade, tint, jump, delay, animate
//   4. instant actions   show, hide, remove, call, place
//   5. composites        sequence, spawn, repeat, repeat forever
//   6. eases             an action driven through a curve
//
// Every action advances by step(dt). Composites carry the time left over when
// a part ends into the next part, so an instant that ends a sequence runs in
// the frame the step before it ends. Eases drive their inner action by
// progress through update(t); eased sequences and repeats advance forwards
// only (a curve that overshoots is followed by single actions and spawns).
//
// Moves and jumps stack with outside position changes as common engines do:
// a node moved by someone else while a move runs keeps that offset.
#include "engine/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Internal.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {

void Action::startWithTarget(Node* target) { target_ = target; }

// Clearing the target doubles as a signal: the composites below look at target_ after stepping a
// part, and a null there tells them that a callback stopped the whole action meanwhile.
void Action::stop() { target_ = nullptr; }

// A negative duration becomes 0, so the action finishes on its first step.
IntervalAction::IntervalAction(float duration) : duration_(std::max(0.f, duration)) {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

// The sign of the result carries the state: negative means still running, zero or more means
// finished with that much time unused. With a duration of 0.5, 0.4 elapsed and dt 0.2, update(1)
// runs and about 0.1 comes back for a sequence to hand to its next step.
float IntervalAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // The small tolerance lets an action end in the frame that reaches its duration even when the
    // summed frame times fall a rounding error short.
    const bool finish = elapsed_ >= duration_ - detail::kTimeEpsilon;
    float t = 1.f;
    // Zero-length actions skip the division and keep t at 1. The last update therefore gets
    // exactly 1, which the subclasses compare against to land on their end value.
    if (!finish && duration_ > 0.f) t = std::clamp(static_cast<float>(elapsed_ / duration_), 0.f, 1.f);
    update(t);
    if (finish) {
        done_ = true;
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    // The upper bound keeps the answer below zero, so a running action cannot be taken for a
    // finished one.
    return static_cast<float>(std::min(-1e-9, elapsed_ - duration_));
}

// --- 1. ease curves -------------------------------------------------------------------

namespace ease {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
}  // namespace

float in(float t, float rate) { return std::pow(t, rate); }
// The inverse of in() at the same rate: with rate 2, in(0.5) is 0.25 and out(0.25) is 0.5.
float out(float t, float rate) { return std::pow(t, 1.f / rate); }
// Doubles t so that each half runs a full power curve at half height. With rate 2, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
float inOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}
float sineIn(float t) { return -std::cos(t * kPi / 2.f) + 1.f; }
float sineOut(float t) { return std::sin(t * kPi / 2.f); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.f); }
// Goes below zero before it rises, to about -0.1 near t = 0.42, so an action driven by it first
// moves away from its goal. The constant kBack sets the depth.
float backIn(float t) { return t * t * ((kBack + 1.f) * t - kBack); }
// backIn turned around, 1 - backIn(1 - t): it passes 1 and comes back, for example 1.088 at t =
// 0.5.
float backOut(float t) {
    t -= 1.f;
    return t * t * ((kBack + 1.f) * t + kBack) + 1.f;
}
float backInOut(float t) {
    const float s = kBack * 1.525f;
    t *= 2.f;
    if (t < 1.f) return (t * t * ((s + 1.f) * t - s)) / 2.f;
    t -= 2.f;
    return (t * t * ((s + 1.f) * t + s)) / 2.f + 1.f;
}
float elasticIn(float t, float period) {
    // The end points are returned as they are because the formula misses zero slightly at t = 0: a
    // period of 0.3 would give about -0.0005 there.
    if (t == 0.f || t == 1.f) return t;
    // A quarter period of phase shift puts the sine at its peak where t reaches 1, so the curve
    // arrives at 1.
    const float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi * 2.f / period);
}
float elasticOut(float t, float period) {
    if (t == 0.f || t == 1.f) return t;
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) + 1.f;
}
float elasticInOut(float t, float period) {
    if (t == 0.f || t == 1.f) return t;
    t *= 2.f;
    // The sine below divides by the period, so a zero is replaced by 0.45.
    if (period == 0.f) period = 0.3f * 1.5f;
    const float s = period / 4.f;
    t -= 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi * 2.f / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) * 0.5f + 1.f;
}
// Four parabolas that meet at the value 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t
// = 1 / 2.75. The second has its low point 0.75 at 1.5 / 2.75 and is back at 1 after another 0.5 /
// 2.75, as 0.25 + 0.75. The later ones dip to 0.9375 and 0.984375.
float bounceOut(float t) {
    if (t >= 1.f) return 1.f;
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace ease

namespace {

using detail::kTimeEpsilon;

// The clamp has to come before the cast, since converting a float outside the range of uint8_t is
// undefined in C++.
uint8_t toByte(float v) {
    // Truncates as common engines do; clamped for curves that overshoot.
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
}

// Drives an action to progress t: through update(t) when it is an interval
// action (ia, looked up once by the caller), else by stepping it forwards by
// the time that t stands for.
void driveTo(Action* a, IntervalAction* ia, double& progressed, float t) {
    if (ia) {
        ia->update(t);
        return;
    }
    // This path serves an action that can only be stepped. progressed holds the time already
    // handed to it, and the caller resets it at each start.
    if (a->isDone()) return;
    const double d = a->duration();
    // At the end one extra second is asked for, so rounding in the summed steps cannot leave the
    // action just short of done.
    const double want = t >= 1.f ? d + 1.0 : static_cast<double>(t) * d;
    // Time is not taken back when the curve falls. With a duration of 2, t = 0.5 asks for 1.0 s; a
    // following t = 0.4 asks for 0.8 s and is skipped until the curve passes 0.5 again.
    if (want > progressed) {
        const double dt = want - progressed;
        progressed = want;
        a->step(static_cast<float>(dt));
    }
}

// --- 3. interval actions ---------------------------------------------------------------------

class MoveBy : public IntervalAction {
public:
    MoveBy(float d, Vec2 by) : IntervalAction(d), delta_(by) {}
    // A clone carries the settings and none of the progress, so it has to be started before use.
    ActionPtr clone() const override { return std::make_unique<MoveBy>(duration_, delta_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        if (t) start_ = previous_ = t->position();
    }
    void update(float t) override {
        if (!target_) return;
        const Vec2 current = target_->position();
        // Whatever the position differs by since the last update came from outside, and the start
        // point is shifted by it. Moving by 100 from 0, at t = 0.5 the node is at 50; if other
        // code puts it at 60, the start becomes 10 and the move ends at 110.
        const Vec2 moved = current - previous_;
        start_ = start_ + moved;
        Vec2 next = start_ + delta_ * t;
        // start_ + delta_ can miss the goal by a rounding error, so an undisturbed MoveTo is set
        // to the goal itself. After an outside shift in this last frame the summed position
        // stands.
        if (t == 1.f && moved == Vec2{} && exactEnd_) next = end_;
        target_->setPosition(next);
        previous_ = next;
    }

protected:
    Vec2 delta_, start_, previous_, end_;
    bool exactEnd_ = false;
};

class MoveTo : public MoveBy {
public:
    // The delta stays zero until the start, because it depends on where the node stands then.
    MoveTo(float d, Vec2 to) : MoveBy(d, {}) { end_ = to; }
    // Needs its own clone: the inherited one would build a MoveBy with whatever delta was last
    // worked out.
    ActionPtr clone() const override { return std::make_unique<MoveTo>(duration_, end_); }
    void startWithTarget(Node* t) override {
        MoveBy::startWithTarget(t);
        delta_ = end_ - start_;
        exactEnd_ = true;
    }
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(float d, float sx, float sy, bool relative) : IntervalAction(d), endX_(sx), endY_(sy), relative_(relative) {}
    ActionPtr clone() const override { return std::make_unique<ScaleTo>(duration_, endX_, endY_, relative_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        if (!t) return;
        startX_ = t->scaleX();
        startY_ = t->scaleY();
        // For scaleBy, endX_ and endY_ are factors: a node at 0.5 scaled by 2 goes to 1.0. The
        // goal is kept apart from the factors, so a repeat applies them afresh to the scale it
        // finds at each start.
        toX_ = relative_ ? startX_ * endX_ : endX_;
        toY_ = relative_ ? startY_ * endY_ : endY_;
    }
    void update(float t) override {
        if (!target_) return;
        if (t == 1.f)
            target_->setScale(toX_, toY_);
        else
            target_->setScale(startX_ + (toX_ - startX_) * t, startY_ + (toY_ - startY_) * t);
    }

private:
    float endX_, endY_;
    bool relative_;
    float startX_ = 1.f, startY_ = 1.f, toX_ = 1.f, toY_ = 1.f;
};

// RotateTo takes the shorter way round: the start angle is brought into
// (-360, 360) and the turn into [-180, 180], as common engines do; the node's
// rotation therefore ends at the target angle itself.
class RotateTo : public IntervalAction {
public:
    RotateTo(float d, float to) : IntervalAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<RotateTo>(duration_, to_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        if (!t) return;
        // From 350 to 10 the difference is -340, which becomes 20: the node turns forwards and its
        // rotation ends at 370, the same heading as 10.
        start_ = std::fmod(t->rotation(), 360.f);
        diff_ = to_ - start_;
        // Only one full turn is taken off. A target of 720 from 0 leaves a turn of 360.
        if (diff_ > 180.f) diff_ -= 360.f;
        if (diff_ < -180.f) diff_ += 360.f;
    }
    void update(float t) override {
        if (target_) target_->setRotation(start_ + diff_ * t);
    }

private:
    float to_, start_ = 0.f, diff_ = 0.f;
};

// The angle is not wrapped, so 720 gives two full turns. Unlike the moves, this works from the
// angle read at the start, and a rotation set from outside during the run is overwritten by the
// next update.
class RotateBy : public IntervalAction {
public:
    RotateBy(float d, float by) : IntervalAction(d), by_(by) {}
    ActionPtr clone() const override { return std::make_unique<RotateBy>(duration_, by_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        if (t) start_ = t->rotation();
    }
    void update(float t) override {
        if (target_) target_->setRotation(start_ + by_ * t);
    }

private:
    float by_, start_ = 0.f;
};

// Fades from the opacity found at the start. Values in between are truncated, 255 to 0 at half
// time giving 127, while the last update sets the target byte directly.
class FadeTo : public IntervalAction {
public:
    FadeTo(float d, uint8_t to) : IntervalAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<FadeTo>(duration_, to_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        if (t) from_ = t->opacity();
    }
    void update(float t) override {
        if (!target_) return;
        target_->setOpacity(t == 1.f ? to_ : toByte(from_ + (float(to_) - float(from_)) * t));
    }

private:
    uint8_t to_, from_ = 255;
};

class TintTo : public IntervalAction {
public:
    TintTo(float d, Color3B to) : IntervalAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<TintTo>(duration_, to_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        if (t) from_ = t->color();
    }
    void update(float t) override {
        if (!target_) return;
        if (t == 1.f) {
            target_->setColor(to_);
            return;
        }
        auto mix = [t](uint8_t a, uint8_t b) { return toByte(a + (float(b) - float(a)) * t); };
        target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }

private:
    Color3B to_, from_;
};

// Each update computes from the starting colour, so the clamp does not build up: 200 with a change
// of 100 reaches 255 at t = 0.55 and holds there.
class TintBy : public IntervalAction {
public:
    TintBy(float d, int16_t dr, int16_t dg, int16_t db) : IntervalAction(d), dr_(dr), dg_(dg), db_(db) {}
    ActionPtr clone() const override { return std::make_unique<TintBy>(duration_, dr_, dg_, db_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        if (t) from_ = t->color();
    }
    void update(float t) override {
        if (!target_) return;
        auto add = [t](uint8_t a, int16_t d) { return toByte(a + d * t); };
        target_->setColor({add(from_.r, dr_), add(from_.g, dg_), add(from_.b, db_)});
    }

private:
    int16_t dr_, dg_, db_;
    Color3B from_;
};

class JumpBy : public IntervalAction {
public:
    // A negative count becomes 0, which leaves a plain straight move without hops.
    JumpBy(float d, Vec2 by, float height, int jumps) : IntervalAction(d), delta_(by), height_(height), jumps_(std::max(0, jumps)) {}
    ActionPtr clone() const override { return std::make_unique<JumpBy>(duration_, delta_, height_, jumps_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        if (t) start_ = previous_ = t->position();
    }
    void update(float t) override {
        if (!target_) return;
        // frac runs from 0 to 1 within each hop, and 4 * frac * (1 - frac) is a parabola that
        // peaks at 1 in the middle. With two jumps of height 100, t = 0.25 gives frac 0.5 and a
        // lift of 100; at t = 0.5 the node is back on the line of the move.
        const float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
        const float y = height_ * 4.f * frac * (1.f - frac) + delta_.y * t;
        const float x = delta_.x * t;
        // Outside moves shift the start point here in the same way as in MoveBy.
        const Vec2 moved = target_->position() - previous_;
        start_ = start_ + moved;
        Vec2 next = start_ + Vec2{x, y};
        if (t == 1.f && moved == Vec2{} && exactEnd_) next = end_;
        target_->setPosition(next);
        previous_ = next;
    }

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_, previous_, end_;
    bool exactEnd_ = false;
};

class JumpTo : public JumpBy {
public:
    JumpTo(float d, Vec2 to, float height, int jumps) : JumpBy(d, {}, height, jumps) { end_ = to; }
    ActionPtr clone() const override { return std::make_unique<JumpTo>(duration_, end_, height_, jumps_); }
    void startWithTarget(Node* t) override {
        JumpBy::startWithTarget(t);
        delta_ = end_ - start_;
        exactEnd_ = true;
    }
};

// Has nothing to update; the base step() counts the time and hands on what is left.
class Delay : public IntervalAction {
public:
    explicit Delay(float d) : IntervalAction(d) {}
    ActionPtr clone() const override { return std::make_unique<Delay>(duration_); }
    void update(float) override {}
};

// Each picture shows for delayPerUnit seconds; loops times over. With restore,
// the sprite's picture from before the animation comes back when it stops.
class Animate : public IntervalAction {
public:
    explicit Animate(const Animation& a)
        : IntervalAction(a.delayPerUnit * static_cast<float>(a.frames.size()) * static_cast<float>(std::max(1u, a.loops))),
          anim_(a) {}
    ActionPtr clone() const override { return std::make_unique<Animate>(anim_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        // No frame has this index, so the first update sets a picture even when it is frame 0.
        shown_ = SIZE_MAX;
        auto* sprite = dynamic_cast<Sprite*>(t);
        original_ = sprite ? sprite->file() : std::string();
        // On another kind of node the action still takes its full time, so a sequence around it
        // keeps its timing.
        if (t && !sprite) logTagged(LogLevel::Warning, "action", "animate: the target is not a sprite");
    }
    void update(float t) override {
        auto* sprite = dynamic_cast<Sprite*>(target_);
        const size_t n = anim_.frames.size();
        // Also keeps the empty animation away from total - 1 and the modulo below, which need at
        // least one frame.
        if (!sprite || n == 0) return;
        const size_t total = n * std::max(1u, anim_.loops);
        const float pos = std::clamp(t, 0.f, 1.f) * static_cast<float>(total);
        // The limit is applied before the modulo, so the end holds the last picture and does not
        // wrap to the first. With 4 frames and 2 loops, t = 0.7 gives 5.6, slot 5, frame 1; t = 1
        // gives slot 7, frame 3.
        const size_t k = std::min(total - 1, static_cast<size_t>(pos)) % n;
        // The texture is set only when the frame changes, not on every update.
        if (k != shown_) {
            shown_ = k;
            sprite->setTexture(anim_.frames[k]);
        }
    }
    // The picture must be put back before the base stop() clears target_. This also runs when the
    // animation is cut short.
    void stop() override {
        auto* sprite = dynamic_cast<Sprite*>(target_);
        if (sprite && anim_.restoreOriginalFrame && !original_.empty()) sprite->setTexture(original_);
        IntervalAction::stop();
    }

private:
    Animation anim_;
    std::string original_;
    size_t shown_ = SIZE_MAX;
};

// --- 4. instant actions ------------------------------------------------------------------------

class Instant : public IntervalAction {
public:
    Instant() : IntervalAction(0.f) {}
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        fired_ = false;
    }
    void update(float) override {
        // An eased spawn calls update() on its instants every frame, so the flag limits them to
        // one run per start. It is set before execute(), which covers a callback that leads back
        // here.
        if (fired_ || !target_) return;
        fired_ = true;
        execute();
    }
    virtual void execute() = 0;

private:
    bool fired_ = false;
};

class Show : public Instant {
public:
    explicit Show(bool visible) : visible_(visible) {}
    ActionPtr clone() const override { return std::make_unique<Show>(visible_); }
    void execute() override { target_->setVisible(visible_); }

private:
    bool visible_;
};

class RemoveSelf : public Instant {
public:
    ActionPtr clone() const override { return std::make_unique<RemoveSelf>(); }
    void execute() override { target_->removeFromParent(); }
};

class CallFunc : public Instant {
public:
    // Clones copy the function object, so anything it captures by pointer or reference is shared
    // between them and must outlive them all.
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    ActionPtr clone() const override { return std::make_unique<CallFunc>(fn_); }
    void execute() override {
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

class Place : public Instant {
public:
    explicit Place(Vec2 at) : at_(at) {}
    ActionPtr clone() const override { return std::make_unique<Place>(at_); }
    void execute() override { target_->setPosition(at_); }

private:
    Vec2 at_;
};

// --- 5. composites ----------------------------------------------------------------------------

// Eased sequences and repeats advance forwards by the time that t stands for.
void advanceTo(IntervalAction& a, double& progressed, float t, float duration) {
    if (a.isDone()) return;
    const double want = t >= 1.f ? duration + 1.0 : static_cast<double>(t) * duration;
    if (want > progressed) {
        const double dt = want - progressed;
        progressed = want;
        a.step(static_cast<float>(dt));
    }
}

class Sequence : public IntervalAction {
public:
    // The base class is initialised before the members, so total() reads the steps before they are
    // moved out. It follows every pointer, which is why sequence() turns null steps away.
    explicit Sequence(std::vector<ActionPtr> steps) : IntervalAction(total(steps)), steps_(std::move(steps)) {}
    ActionPtr clone() const override {
        std::vector<ActionPtr> v;
        for (const auto& s : steps_) v.push_back(s->clone());
        return std::make_unique<Sequence>(std::move(v));
    }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        // No step is started here. Each one starts in step() when its turn comes, so that it reads
        // the position, scale or colour its predecessor left behind.
        index_ = 0;
        started_ = false;
        progressed_ = 0.0;
    }
    float step(float dt) override {
        if (done_) return dt;
        elapsed_ += dt;
        float left = dt;
        // Goes through as many steps as the time covers. With two delays of 0.5 and dt 0.6, the
        // first returns 0.1, and the second starts and uses it in the same call. A step that ends
        // exactly on time passes on 0, which is still enough to fire an instant.
        while (index_ < steps_.size()) {
            Action* cur = steps_[index_].get();
            if (!started_) {
                cur->startWithTarget(target_);
                started_ = true;
            }
            const float rest = cur->step(left);
            if (!target_) return 0.f;  // stopped from inside a callback
            if (!cur->isDone()) return std::min(-1e-9f, rest);
            // The finished step is stopped before the next one starts, so an animation restores
            // its picture before a following step can change it.
            cur->stop();
            left = rest;
            ++index_;
            started_ = false;
        }
        done_ = true;
        return std::max(0.f, left);
    }
    void update(float t) override { advanceTo(*this, progressed_, t, duration_); }
    void stop() override {
        // Only the current step can be running: earlier ones were stopped as they ended and later
        // ones have not been started.
        if (started_ && index_ < steps_.size()) steps_[index_]->stop();
        IntervalAction::stop();
    }

private:
    static float total(const std::vector<ActionPtr>& v) {
        float d = 0.f;
        for (const auto& a : v) d += a->duration();
        return d;
    }
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
    bool started_ = false;
    double progressed_ = 0.0;
};

class Spawn : public IntervalAction {
public:
    explicit Spawn(std::vector<ActionPtr> parts) : IntervalAction(longest(parts)), parts_(std::move(parts)) {
        // Keeps one entry per part, in the same order, null for a part that can only be stepped.
        // The pointers do not own anything and stay valid as long as parts_ is left unchanged.
        for (auto& p : parts_) intervals_.push_back(dynamic_cast<IntervalAction*>(p.get()));
    }
    ActionPtr clone() const override {
        std::vector<ActionPtr> v;
        for (const auto& p : parts_) v.push_back(p->clone());
        return std::make_unique<Spawn>(std::move(v));
    }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        progressed_.assign(parts_.size(), 0.0);
        for (auto& p : parts_) p->startWithTarget(t);
    }
    float step(float dt) override {
        if (done_) return dt;
        elapsed_ += dt;
        bool all = true;
        for (auto& p : parts_) {
            // A finished part is skipped but not stopped; that waits for the spawn's own stop(),
            // so an animation that ends early keeps its last picture until then.
            if (p->isDone()) continue;
            p->step(dt);
            if (!target_) return 0.f;
            if (!p->isDone()) all = false;
        }
        if (!all) return static_cast<float>(std::min(-1e-9, elapsed_ - duration_));
        done_ = true;
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    // Eased: each part follows the curve over its own share of the time; the
    // longest part takes the curve as it is (overshoot included).
    void update(float t) override {
        // With an endless part there is no finite time to take a share of, so an eased spawn of
        // that kind does nothing.
        if (!std::isfinite(duration_)) return;
        for (auto& p : parts_) {
            const float d = p->duration();
            float pt = 1.f;
            if (d > 0.f) {
                // In a spawn of 2 s, a part of 0.5 s is at 0.4 when t = 0.1 and finished from t =
                // 0.25 on. Parts of no length keep pt = 1 and so fire on the first update.
                pt = t * duration_ / d;
                if (d < duration_ && pt > 1.f) pt = 1.f;
            }
            // The address gives the index of the part, which selects its entry in the two parallel
            // lists.
            const size_t k = static_cast<size_t>(&p - parts_.data());
            driveTo(p.get(), intervals_[k], progressed_[k], pt);
            // A callback in this part may have stopped the spawn, and the remaining parts must
            // then not be driven.
            if (!target_) return;
        }
    }
    void stop() override {
        for (auto& p : parts_) p->stop();
        IntervalAction::stop();
    }

private:
    static float longest(const std::vector<ActionPtr>& v) {
        float d = 0.f;
        for (const auto& a : v) d = std::max(d, a->duration());
        return d;
    }
    std::vector<ActionPtr> parts_;
    std::vector<IntervalAction*> intervals_;
    std::vector<double> progressed_;
};

class Repeat : public IntervalAction {
public:
    // times == 0 with forever: endless.
    Repeat(ActionPtr inner, unsigned times, bool forever)
        : IntervalAction(forever ? std::numeric_limits<float>::infinity() : inner->duration() * static_cast<float>(times)),
          inner_(std::move(inner)), times_(times), forever_(forever) {}
    ActionPtr clone() const override { return std::make_unique<Repeat>(inner_->clone(), times_, forever_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        count_ = 0;
        progressed_ = 0.0;
        // Zero repeats are done at once; the inner action is never started, and step() hands back
        // all of its time.
        if (!forever_ && times_ == 0) {
            done_ = true;
            return;
        }
        inner_->startWithTarget(t);
    }
    float step(float dt) override {
        if (done_) return dt;
        elapsed_ += dt;
        float left = dt;
        // Cycles run as often as the time allows; an endless repeat of
        // something of no length runs it once a frame.
        for (int cycles = 0; cycles < kMaxCyclesPerStep; ++cycles) {
            const float rest = inner_->step(left);
            if (!target_) return 0.f;
            if (!inner_->isDone()) return std::min(-1e-9f, rest);
            inner_->stop();
            ++count_;
            if (!forever_ && count_ >= times_) {
                done_ = true;
                return std::max(0.f, rest);
            }
            // Restarting makes the inner action read the node's state again, so a repeated moveBy
            // goes on from where the last run ended.
            inner_->startWithTarget(target_);
            if (forever_ && inner_->duration() <= 0.f) break;
            left = std::max(0.f, rest);
        }
        // Reached after the break above or when the cap on cycles is hit. Time still left over is
        // dropped and the repeat goes on in the next frame.
        return -1e-9f;
    }
    void update(float t) override {
        // An endless repeat has no total length for t to be a fraction of, so it does not react to
        // being driven by progress.
        if (!forever_) advanceTo(*this, progressed_, t, duration_);
    }
    void stop() override {
        inner_->stop();
        IntervalAction::stop();
    }

private:
    static constexpr int kMaxCyclesPerStep = 1000;
    ActionPtr inner_;
    unsigned times_;
    bool forever_;
    uint64_t count_ = 0;
    double progressed_ = 0.0;
};

// --- 6. eases ------------------------------------------------------------------------------------

class Ease : public IntervalAction {
public:
    using Curve = std::function<float(float)>;
    Ease(ActionPtr inner, Curve curve)
        : IntervalAction(inner->duration()), inner_(std::move(inner)), interval_(dynamic_cast<IntervalAction*>(inner_.get())),
          curve_(std::move(curve)) {}
    ActionPtr clone() const override { return std::make_unique<Ease>(inner_->clone(), curve_); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        inner_->startWithTarget(t);
        progressed_ = 0.0;
    }
    // The base step() counts the time and calls this with linear progress. At the end the inner
    // action gets exactly 1 whatever the curve returns, so it lands on its goal; before that,
    // values below 0 or above 1 are passed on as they are.
    void update(float t) override { driveTo(inner_.get(), interval_, progressed_, t >= 1.f ? 1.f : curve_(t)); }
    void stop() override {
        inner_->stop();
        IntervalAction::stop();
    }

private:
    ActionPtr inner_;
    IntervalAction* interval_;
    Curve curve_;
    double progressed_ = 0.0;
};

ActionPtr eased(ActionPtr a, Ease::Curve c) {
    // A null passes through, so easing a sequence that was dropped for a null step gives null
    // again.
    if (!a) return nullptr;
    return std::make_unique<Ease>(std::move(a), std::move(c));
}

bool anyNull(const std::vector<ActionPtr>& v) {
    return std::any_of(v.begin(), v.end(), [](const ActionPtr& a) { return !a; });
}

}  // namespace

// --- factories --------------------------------------------------------------------------------------

ActionPtr moveTo(float d, Vec2 to) { return std::make_unique<MoveTo>(d, to); }
ActionPtr moveBy(float d, Vec2 by) { return std::make_unique<MoveBy>(d, by); }
ActionPtr scaleTo(float d, float s) { return std::make_unique<ScaleTo>(d, s, s, false); }
ActionPtr scaleTo(float d, float sx, float sy) { return std::make_unique<ScaleTo>(d, sx, sy, false); }
ActionPtr scaleBy(float d, float s) { return std::make_unique<ScaleTo>(d, s, s, true); }
ActionPtr scaleBy(float d, float sx, float sy) { return std::make_unique<ScaleTo>(d, sx, sy, true); }
ActionPtr rotateTo(float d, float degrees) { return std::make_unique<RotateTo>(d, degrees); }
ActionPtr rotateBy(float d, float degrees) { return std::make_unique<RotateBy>(d, degrees); }
ActionPtr fadeTo(float d, uint8_t opacity) { return std::make_unique<FadeTo>(d, opacity); }
// Starts from the current opacity, not from 0: a node that is already opaque shows no change.
ActionPtr fadeIn(float d) { return std::make_unique<FadeTo>(d, 255); }
ActionPtr fadeOut(float d) { return std::make_unique<FadeTo>(d, 0); }
ActionPtr tintTo(float d, uint8_t r, uint8_t g, uint8_t b) { return std::make_unique<TintTo>(d, Color3B{r, g, b}); }
ActionPtr tintBy(float d, int16_t dr, int16_t dg, int16_t db) { return std::make_unique<TintBy>(d, dr, dg, db); }
ActionPtr jumpTo(float d, Vec2 to, float h, int jumps) { return std::make_unique<JumpTo>(d, to, h, jumps); }
ActionPtr jumpBy(float d, Vec2 by, float h, int jumps) { return std::make_unique<JumpBy>(d, by, h, jumps); }
ActionPtr delay(float d) { return std::make_unique<Delay>(d); }
ActionPtr animate(const Animation& a) { return std::make_unique<Animate>(a); }

ActionPtr show() { return std::make_unique<Show>(true); }
ActionPtr hide() { return std::make_unique<Show>(false); }
ActionPtr removeSelf() { return std::make_unique<RemoveSelf>(); }
ActionPtr callFunc(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }
ActionPtr place(Vec2 at) { return std::make_unique<Place>(at); }

ActionPtr sequence(std::vector<ActionPtr> steps) {
    // One null drops the whole sequence, and the steps handed over are destroyed with it.
    if (anyNull(steps)) {
        logTagged(LogLevel::Warning, "action", "sequence: a null step; the sequence is dropped");
        return nullptr;
    }
    return std::make_unique<Sequence>(std::move(steps));
}

ActionPtr spawn(std::vector<ActionPtr> parts) {
    if (anyNull(parts)) {
        logTagged(LogLevel::Warning, "action", "spawn: a null part; the spawn is dropped");
        return nullptr;
    }
    return std::make_unique<Spawn>(std::move(parts));
}

ActionPtr repeat(ActionPtr a, unsigned times) {
    if (!a) return nullptr;
    return std::make_unique<Repeat>(std::move(a), times, false);
}

ActionPtr repeatForever(ActionPtr a) {
    if (!a) return nullptr;
    return std::make_unique<Repeat>(std::move(a), 0, true);
}

// The rate is captured by value because the curve is stored in the action and used long after this
// call returns.
ActionPtr easeIn(ActionPtr a, float rate) { return eased(std::move(a), [rate](float t) { return ease::in(t, rate); }); }
ActionPtr easeOut(ActionPtr a, float rate) { return eased(std::move(a), [rate](float t) { return ease::out(t, rate); }); }
ActionPtr easeInOut(ActionPtr a, float rate) {
    return eased(std::move(a), [rate](float t) { return ease::inOut(t, rate); });
}
ActionPtr easeSineIn(ActionPtr a) { return eased(std::move(a), ease::sineIn); }
ActionPtr easeSineOut(ActionPtr a) { return eased(std::move(a), ease::sineOut); }
ActionPtr easeSineInOut(ActionPtr a) { return eased(std::move(a), ease::sineInOut); }
ActionPtr easeBackIn(ActionPtr a) { return eased(std::move(a), ease::backIn); }
ActionPtr easeBackOut(ActionPtr a) { return eased(std::move(a), ease::backOut); }
ActionPtr easeBackInOut(ActionPtr a) { return eased(std::move(a), ease::backInOut); }
ActionPtr easeElasticIn(ActionPtr a, float period) {
    return eased(std::move(a), [period](float t) { return ease::elasticIn(t, period); });
}
ActionPtr easeElasticOut(ActionPtr a, float period) {
    return eased(std::move(a), [period](float t) { return ease::elasticOut(t, period); });
}
ActionPtr easeElasticInOut(ActionPtr a, float period) {
    return eased(std::move(a), [period](float t) { return ease::elasticInOut(t, period); });
}
ActionPtr easeBounceOut(ActionPtr a) { return eased(std::move(a), ease::bounceOut); }

}  // namespace eng
