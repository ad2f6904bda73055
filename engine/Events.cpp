// Event dispatch: touches (one by one, scene-graph priority) and keys.
//
//   1. listeners         registration and removal
//   2. priority          drawing order of the running scene, reversed
//   3. touches           began (claiming, swallowing), moved, ended, cancelled
//   4. keys
//
// Handlers may add or remove listeners and nodes: dispatch walks a snapshot of
// shared entries and skips the ones dropped meanwhile or whose node is not in
// the running scene. Nothing is delivered while dispatch is off or a scene
// transition runs; a touch that meets either gets no further events.
#include "engine/Events.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/Director.h"
#include "engine/Node.h"

namespace eng {

struct EventDispatcher::Impl {
    struct Entry {
        Node* node = nullptr;
        bool isTouch = true;
        TouchListener touch;
        KeyListener key;
        uint64_t order = 0;
        bool alive = true;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    struct TouchState {
        Touch touch;
        std::vector<EntryPtr> claimed;
        bool dead = false;  // dispatch was off at some point: no more events
    };

    std::vector<EntryPtr> entries;
    std::unordered_multiset<const Node*> nodes;  // nodes with listeners (fast removal check)
    std::map<int, TouchState> touches;
    uint64_t nextOrder = 0;

    void add(Node* node, EntryPtr e) {
        e->node = node;
        e->order = ++nextOrder;
        nodes.insert(node);
        entries.push_back(std::move(e));
    }
    std::vector<EntryPtr> byPriority(bool touch) const;
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(bool enabled, int id, Vec2 viewPixels, Phase phase);
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}
EventDispatcher::~EventDispatcher() = default;

// --- 1. listeners ---------------------------------------------------------------------

void EventDispatcher::addTouchListener(Node* node, TouchListener listener) {
    if (!node) return;
    auto e = std::make_shared<Impl::Entry>();
    e->isTouch = true;
    e->touch = std::move(listener);
    impl_->add(node, std::move(e));
}

void EventDispatcher::addKeyListener(Node* node, KeyListener listener) {
    if (!node) return;
    auto e = std::make_shared<Impl::Entry>();
    e->isTouch = false;
    e->key = std::move(listener);
    impl_->add(node, std::move(e));
}

void EventDispatcher::removeListenersFor(Node* node) {
    if (!impl_ || impl_->nodes.find(node) == impl_->nodes.end()) return;
    impl_->nodes.erase(node);
    auto& v = impl_->entries;
    for (auto& e : v)
        if (e->node == node) e->alive = false;
    v.erase(std::remove_if(v.begin(), v.end(), [](const Impl::EntryPtr& e) { return !e->alive; }), v.end());
    for (auto& [id, state] : impl_->touches) {
        auto& c = state.claimed;
        c.erase(std::remove_if(c.begin(), c.end(), [](const Impl::EntryPtr& e) { return !e->alive; }), c.end());
    }
}

void EventDispatcher::reset() {
    for (auto& e : impl_->entries) e->alive = false;
    impl_->entries.clear();
    impl_->nodes.clear();
    impl_->touches.clear();
    enabled_ = true;
}

// --- 2. priority -------------------------------------------------------------------------

namespace {
// Drawing order: children below z 0, the node, the other children.
void drawingOrder(Node* node, std::unordered_map<const Node*, size_t>& rank) {
    const std::vector<Node*> kids = node->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) drawingOrder(kids[i], rank);
    rank[node] = rank.size();
    for (; i < kids.size(); ++i) drawingOrder(kids[i], rank);
}
}  // namespace

std::vector<EventDispatcher::Impl::EntryPtr> EventDispatcher::Impl::byPriority(bool touch) const {
    std::vector<EntryPtr> out;
    Scene* scene = Director::instance().runningScene();
    if (!scene) return out;
    std::unordered_map<const Node*, size_t> rank;
    drawingOrder(scene, rank);
    for (const auto& e : entries) {
        if (e->isTouch != touch || !e->alive || !e->node->isRunning()) continue;
        if (rank.find(e->node) == rank.end()) continue;
        out.push_back(e);
    }
    // Front-most first; listeners of one node in the order they were added.
    std::stable_sort(out.begin(), out.end(), [&rank](const EntryPtr& a, const EntryPtr& b) {
        const size_t ra = rank.at(a->node), rb = rank.at(b->node);
        return ra != rb ? ra > rb : a->order < b->order;
    });
    return out;
}

// --- 3. touches ---------------------------------------------------------------------------

namespace {
bool deliverable(bool enabled) { return enabled && !Director::instance().isTransitioning(); }
}  // namespace

void EventDispatcher::touchBegan(int id, Vec2 viewPixels) {
    impl_->touches.erase(id);  // a stale touch of the same id ends here
    if (!deliverable(enabled_)) return;
    Impl::TouchState& state = impl_->touches[id];
    Touch& t = state.touch;
    t.id_ = id;
    t.locationInView_ = viewPixels;
    t.location_ = t.previous_ = t.start_ = Director::instance().convertToGL(viewPixels);

    const std::vector<Impl::EntryPtr> order = impl_->byPriority(true);
    for (const auto& e : order) {
        if (!e->alive || !e->node->isRunning() || !e->touch.onTouchBegan) continue;
        if (!e->touch.onTouchBegan(&t)) continue;
        // The state may have gone if a handler re-entered with the same id.
        auto it = impl_->touches.find(id);
        if (it == impl_->touches.end() || &it->second.touch != &t) return;
        if (e->alive) it->second.claimed.push_back(e);
        if (e->touch.swallowTouches) break;
    }
    auto it = impl_->touches.find(id);
    if (it != impl_->touches.end() && it->second.claimed.empty()) impl_->touches.erase(it);
}

void EventDispatcher::Impl::deliver(bool enabled, int id, Vec2 viewPixels, Phase phase) {
    auto it = touches.find(id);
    if (it == touches.end()) return;
    if (!deliverable(enabled)) it->second.dead = true;
    if (it->second.dead) {
        if (phase != Phase::Moved) touches.erase(it);
        return;
    }
    // The touch lives in a local copy: handlers may start or end other touches.
    Touch t = it->second.touch;
    t.previous_ = t.location_;
    t.locationInView_ = viewPixels;
    t.location_ = Director::instance().convertToGL(viewPixels);
    it->second.touch = t;
    const std::vector<EntryPtr> claimed = it->second.claimed;
    if (phase != Phase::Moved) touches.erase(it);
    for (const auto& e : claimed) {
        if (!e->alive || !e->node->isRunning()) continue;
        const auto& fn = phase == Phase::Moved ? e->touch.onTouchMoved
                         : phase == Phase::Ended ? e->touch.onTouchEnded
                                                 : e->touch.onTouchCancelled;
        if (fn) fn(&t);
    }
}

void EventDispatcher::touchMoved(int id, Vec2 viewPixels) { impl_->deliver(enabled_, id, viewPixels, Impl::Phase::Moved); }
void EventDispatcher::touchEnded(int id, Vec2 viewPixels) { impl_->deliver(enabled_, id, viewPixels, Impl::Phase::Ended); }
void EventDispatcher::touchCancelled(int id, Vec2 viewPixels) {
    impl_->deliver(enabled_, id, viewPixels, Impl::Phase::Cancelled);
}

// --- 4. keys ---------------------------------------------------------------------------------

void EventDispatcher::keyPressed(KeyCode key) {
    if (!deliverable(enabled_)) return;
    for (const auto& e : impl_->byPriority(false))
        if (e->alive && e->node->isRunning() && e->key.onKeyPressed) e->key.onKeyPressed(key);
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (!deliverable(enabled_)) return;
    for (const auto& e : impl_->byPriority(false))
        if (e->alive && e->node->isRunning() && e->key.onKeyReleased) e->key.onKeyReleased(key);
}

}  // namespace eng
