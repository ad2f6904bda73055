// Monkey: choosing targets, the kinds of events and their weights, the run.
//
//   1. targets: the running layer's named nodes that are on screen
//   2. the events
//   3. the run and its summary
#include "platform/headless/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/Director.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/headless/ResidentMemory.h"
#include "platform/headless/Session.h"
#include "platform/headless/StateDump.h"

namespace tidy::headless {

namespace {

// --- 1. targets ---------------------------------------------------------------------------------

// Collects the centres of the named nodes that are visible and inside the view,
// in scene space (design units of the visible view, origin bottom-left).
class TargetFinder final : public eng::Inspector {
public:
    // The finder keeps only a reference to the caller's vector, so the vector has to outlive it.
    // Origin and size are read once per finder, which is enough because nearNode builds a new
    // finder for each pick.
    explicit TargetFinder(std::vector<eng::Vec2>& out) : out_(out) {
        eng::Director& d = eng::Director::instance();
        origin_ = d.visibleOrigin();
        size_ = d.visibleSize();
    }
    void node(std::string_view, const eng::Node* n) override {
        if (!n || !shown(n)) return;
        const eng::Rect box = n->boundingBox();
        if (box.size.width <= 0 || box.size.height <= 0) return;
        const eng::Vec2 centre(box.midX(), box.midY());
        // A bounding box is in the parent's space, so the centre goes through the parent's
        // transform; without a parent it is taken as it is. Subtracting the visible origin then
        // makes it relative to the view's corner: with an origin of (0, 40), a world centre at
        // (300, 100) becomes (300, 60).
        const eng::Vec2 world = n->parent() ? n->parent()->convertToWorldSpace(centre) : centre;
        const eng::Vec2 p = world - origin_;
        if (p.x < 0 || p.y < 0 || p.x > size_.width || p.y > size_.height) return;
        out_.push_back(p);
    }
    // A layer may report values of other kinds too; targets come from nodes alone, so the rest are
    // dropped.
    void number(std::string_view, double) override {}
    void boolean(std::string_view, bool) override {}
    void text(std::string_view, std::string_view) override {}
    void point(std::string_view, eng::Vec2) override {}
    void size(std::string_view, eng::Size) override {}
    void numbers(std::string_view, const std::vector<double>&) override {}
    void booleans(std::string_view, const std::vector<bool>&) override {}

private:
    // One hidden or fully transparent ancestor is enough to rule a node out, so the walk goes on
    // up to the root.
    static bool shown(const eng::Node* n) {
        for (; n; n = n->parent())
            if (!n->isVisible() || n->opacity() == 0) return false;
        return true;
    }
    std::vector<eng::Vec2>& out_;
    eng::Vec2 origin_;
    eng::Size size_;
};

// --- 2. the events ----------------------------------------------------------------------------------

enum class Kind { NodeTap, Tap, Drag, LongPress, TwoFingers, Wait, Back, Away };

// A weight is a share of the table's total, which send() adds up itself, so a row can be added or
// changed without adjusting the others.
struct Weighted {
    Kind kind;
    int weight;
};
// Background trips and the back key are rare: each pauses the game or opens
// the host's exit dialog (which the recording host never acts on).
constexpr Weighted kWeights[] = {
    {Kind::NodeTap, 40}, {Kind::Tap, 12}, {Kind::Drag, 22}, {Kind::LongPress, 6},
    {Kind::TwoFingers, 4}, {Kind::Wait, 14}, {Kind::Back, 1}, {Kind::Away, 1},
};

// All choices draw from the one generator in sequence. An added, removed or reordered draw
// therefore changes every later event of a seed, and a failure noted by its seed no longer comes
// back.
class Monkey {
public:
    Monkey(Session& s, uint32_t seed) : s_(s), rng_(seed) {
        const eng::Size v = eng::Director::instance().visibleSize();
        // A view without a size falls back to 1136 x 640, so that anywhere() still has a range to
        // draw from.
        width_ = v.width > 0 ? v.width : 1136;
        height_ = v.height > 0 ? v.height : 640;
    }

    void send() {
        int total = 0;
        for (const Weighted& w : kWeights) total += w.weight;
        // The pick walks down the table, losing each weight it passes: 60 passes NodeTap (60 - 40
        // = 20) and Tap (20 - 12 = 8), and 8 is below Drag's 22, so a drag is sent. The upper
        // bound is total - 1 because uniformInt includes both ends.
        int pick = uniformInt(0, total - 1);
        Kind kind = Kind::Wait;
        for (const Weighted& w : kWeights) {
            if (pick < w.weight) { kind = w.kind; break; }
            pick -= w.weight;
        }
        switch (kind) {
            case Kind::NodeTap: tap(nearNode()); break;
            case Kind::Tap: tap(anywhere()); break;
            case Kind::Drag: drag(chance(0.7) ? nearNode() : anywhere(), anywhere()); break;
            case Kind::LongPress: longPress(nearNode()); break;
            case Kind::TwoFingers: twoFingers(); break;
            case Kind::Wait: s_.wait(uniform(0.05, 2.0)); break;
            case Kind::Back:
                s_.keyBack();
                s_.frame();
                break;
            case Kind::Away:
                s_.background();
                // The wait sits between background() and foreground(), so that virtual time passes
                // while the game is away.
                s_.wait(uniform(0.2, 3.0));
                s_.foreground();
                s_.frame();
                break;
        }
    }

private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int uniformInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    eng::Vec2 anywhere() { return {float(uniform(0, width_)), float(uniform(0, height_))}; }

    eng::Vec2 nearNode() {
        // Targets are gathered afresh for each pick, because the event before may have moved nodes
        // or changed the layer.
        targets_.clear();
        if (const eng::Layer* layer = runningLayer()) {
            TargetFinder finder(targets_);
            layer->inspect(finder);
        }
        // With no layer or no node in view any point will do; this also keeps uniformInt from
        // getting an upper bound of -1.
        if (targets_.empty()) return anywhere();
        const eng::Vec2 c = targets_[size_t(uniformInt(0, int(targets_.size()) - 1))];
        // Up to 12 units of jitter on each axis make touches land beside the centre too. The
        // result is not clamped to the view, so a target at its edge can give a point just
        // outside.
        return {float(c.x + uniform(-12, 12)), float(c.y + uniform(-12, 12))};
    }

    // Every touch sent through here is followed by a frame, so a tap's Began and Ended never share
    // one.
    void event(int id, TouchEvent e, eng::Vec2 p) {
        s_.touch(id, e, p);
        s_.frame();
    }

    void tap(eng::Vec2 p) {
        event(0, TouchEvent::Began, p);
        event(0, TouchEvent::Ended, p);
    }

    void drag(eng::Vec2 from, eng::Vec2 to) {
        const int moves = uniformInt(4, 24);
        // Drawn once per drag, so the finger keeps an even pace: from 4 moves of one frame up to
        // 24 moves of three.
        const uint64_t framesPerMove = uint64_t(uniformInt(1, 3));
        event(0, TouchEvent::Began, from);
        eng::Vec2 p = from;
        for (int i = 1; i <= moves; ++i) {
            // Counting from 1 to `moves` makes the last step t = 1, at the end point: 4 moves from
            // x = 100 to 300 give 150, 200, 250 and 300.
            const float t = float(i) / float(moves);
            p = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            s_.touch(0, TouchEvent::Moved, p);
            s_.advance(framesPerMove);
        }
        if (chance(0.9)) event(0, TouchEvent::Ended, p);
        else event(0, TouchEvent::Ended, anywhere());  // a lift far from the last move
    }

    void longPress(eng::Vec2 p) {
        event(0, TouchEvent::Began, p);
        s_.wait(uniform(0.4, 1.5));
        event(0, TouchEvent::Ended, p);
    }

    void twoFingers() {
        const eng::Vec2 a = nearNode(), b = anywhere();
        event(0, TouchEvent::Began, a);
        event(1, TouchEvent::Began, b);
        for (int i = 0; i < 6; ++i) {
            // The first pass repeats the starting points (i = 0); by the last, finger 0 is 30
            // units to the right and finger 1 is 30 down.
            event(0, TouchEvent::Moved, {a.x + float(i * 6), a.y});
            event(1, TouchEvent::Moved, {b.x, b.y - float(i * 6)});
        }
        // Either finger may lift first, so the game meets both orders of release. The lifts are
        // sent at the starting points, not where the fingers last moved.
        if (chance(0.5)) {
            event(1, TouchEvent::Ended, b);
            event(0, TouchEvent::Ended, a);
        } else {
            event(0, TouchEvent::Ended, a);
            event(1, TouchEvent::Ended, b);
        }
    }

    Session& s_;
    std::mt19937 rng_;
    float width_ = 1136, height_ = 640;
    std::vector<eng::Vec2> targets_;
};

std::string sceneName() {
    const eng::Layer* layer = runningLayer();
    return layer ? std::string(layer->className()) : std::string("(none)");
}

}  // namespace

// --- 3. the run -----------------------------------------------------------------------------------------

MonkeyResult runMonkey(Session& session, long events, uint32_t seed) {
    MonkeyResult result;
    Monkey monkey(session, seed);
    std::vector<std::string> visited;
    auto note = [&] {
        const std::string name = sceneName();
        if (std::find(visited.begin(), visited.end(), name) == visited.end()) visited.push_back(name);
    };
    note();
    // Frames are not drawn in headless runs; every few events one is, so that
    // drawing meets whatever state the events left (a node freed under a
    // picture, a texture gone).
    constexpr long kDrawEvery = 8;
    // The resident memory once the first scenes and the allocator's caches
    // have settled, against the end's: a run that keeps growing shows.
    constexpr long kSettledAfter = 1000;
    long settledKb = 0;
    for (long i = 0; i < events; ++i) {
        monkey.send();
        ++result.events;
        if (result.events % kDrawEvery == 0) session.draw();
        if (result.events == kSettledAfter) settledKb = residentKb();
        note();
    }
    // In the log, not the summary: a seed's summary is the same from run to run.
    if (settledKb > 0)
        eng::logTagged(eng::LogLevel::Info, "monkey",
                       "memory: resident %ld kB after %ld events, %ld kB at the end, peak %ld kB", settledKb,
                       kSettledAfter, residentKb(), peakResidentKb());
    else
        eng::logTagged(eng::LogLevel::Info, "monkey", "memory: peak %ld kB", peakResidentKb());
    std::string scenes;
    for (const std::string& v : visited) scenes += (scenes.empty() ? "" : ", ") + v;
    char played[32];
    std::snprintf(played, sizeof played, "%.1f", session.clock().seconds());
    result.summary = "monkey: " + std::to_string(result.events) + " events sent, " + std::to_string(visited.size()) +
                     " scenes visited (" + scenes + "), " + played + " s played, seed " + std::to_string(seed) +
                     ", exit " + std::to_string(result.exitCode);
    return result;
}

}  // namespace tidy::headless
