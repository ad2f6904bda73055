// Node, Scene and Layer.
//
//   1. retired work      stopped actions and timers kept alive to the end of the frame
//   2. life and pool     construction, the pending pool, destruction
//   3. hierarchy         add, remove (released at the end of the frame), z-order
//   4. transforms        parent/world transforms, conversions, bounding box
//   5. actions           run, stop, step
//   6. scheduling        timers and the per-frame update
//   7. life cycle        onEnter / onExit
//   8. drawing           visit in drawing order
//   9. Scene and Layer
#include "engine/Node.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Draw.h"
#include "engine/Internal.h"
#include "engine/Log.h"

namespace eng {

// --- 1. retired work --------------------------------------------------------------

namespace {
// Owns the actions ended by stopAction and stopAllActions until freeRetiredWork runs, so the raw
// pointers in the snapshot of stepActions stay valid for the whole walk.
std::vector<ActionPtr>& retiredActions() {
    static std::vector<ActionPtr> v;
    return v;
}
// Timers are private to Node; type-erased here.
std::vector<std::shared_ptr<void>>& retiredTimers() {
    // A shared_ptr<void> made from a shared_ptr<Timer> keeps the Timer's deleter, so clearing the
    // list still destroys each timer properly.
    static std::vector<std::shared_ptr<void>> v;
    return v;
}
// Strictly rising stamp. It breaks ties between siblings of equal z: the one stamped later draws
// later, in front.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// Returned by reference so that the code stepping the frame can advance it. Node only reads it, to
// stamp new actions and timers and to recognise those stamps.
uint64_t& detail::currentFrame() {
    static uint64_t frame = 0;
    return frame;
}

void detail::freeRetiredWork() {
    // Freeing may run destructors of captured state that stop more work: loop.
    while (!retiredActions().empty() || !retiredTimers().empty()) {
        // The list is moved to a local and the shared one cleared before anything is destroyed.
        // Work stopped by a destructor at the end of this pass then lands in a fresh list, not in
        // the one being torn down, and the loop condition picks it up.
        std::vector<ActionPtr> actions = std::move(retiredActions());
        retiredActions().clear();
        std::vector<std::shared_ptr<void>> timers = std::move(retiredTimers());
        retiredTimers().clear();
    }
}

// One scheduled callback. A timer whose repeat count is used up is unscheduled by stepSchedule; a
// forever timer leaves only through unschedule, unscheduleAllCallbacks or the node's end.
struct Node::Timer {
    Callback fn;
    std::string key;
    float interval = 0.f;
    float delay = 0.f;
    unsigned repeat = 0;      // extra runs after the first
    bool forever = false;
    // True while the initial delay is still pending; the first run clears it, and the interval
    // alone counts from then on.
    bool useDelay = false;
    double elapsed = 0.0;
    uint64_t executed = 0;
    uint64_t startFrame = 0;
    // The first run is not a repeat, hence the strict comparison: repeat 0 is exhausted after 1
    // run, repeat 2 after 3 runs.
    bool exhausted() const { return !forever && executed > repeat; }
};

// --- 2. life and pool --------------------------------------------------------------

namespace {
long gLiveNodes = 0;  // nodes live only on the main thread
}  // namespace

Node::Node() { ++gLiveNodes; }

long Node::liveCount() { return gLiveNodes; }

// The dispatcher must forget this node before its address becomes invalid. The children are
// members, so they are destroyed after this body, and each one unregisters itself the same way.
Node::~Node() {
    --gLiveNodes;
    Director::instance().eventDispatcher().removeListenersFor(this);
}

// The caller gets a plain pointer but no ownership: the director's pending pool holds the node
// until addChild claims it.
Node* Node::create() {
    auto* node = new Node();
    adoptPending(node);
    return node;
}

// Hands ownership of a freshly built node to the director, so the caller must not delete it
// afterwards.
void adoptPending(Node* node) {
    if (!node) return;
    Director::instance().adoptPending(std::unique_ptr<Node>(node));
}

// --- 3. hierarchy ---------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps a z-order set on the child earlier, before it had a parent.
    if (child) addChild(child, child->localZ_);
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, std::string_view name) {
    if (child) child->name_ = name;
    addChild(child, localZ);
}

// The other overloads end up here. Ownership changes hands only after every check has passed, so a
// refused child stays with whoever held it before.
void Node::addChild(Node* child, int localZ) {
    if (!child) {
        logTagged(LogLevel::Warning, "node", "addChild: null child ignored");
        return;
    }
    // Moving a node takes an explicit removal first. Its present parent owns it through a
    // unique_ptr, and adopting it here as well would give it two owners.
    if (child->parent_) {
        logTagged(LogLevel::Warning, "node", "addChild: the node already has a parent; ignored");
        return;
    }
    // The walk begins at this node, so adding a node to itself is refused too. A cycle would make
    // the nodes own each other and would keep upward walks such as nodeToWorldTransform from
    // ending.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            logTagged(LogLevel::Warning, "node", "addChild: a node cannot be its own descendant; ignored");
            return;
        }
    }
    Director& director = Director::instance();
    if (child == director.runningScene()) {
        logTagged(LogLevel::Warning, "node", "addChild: the running scene cannot be a child; ignored");
        return;
    }
    std::unique_ptr<Node> owned = director.claimPending(child);
    if (!owned) owned.reset(child);  // built with plain new: the tree adopts it
    attachChild(std::move(owned), localZ);
}

// Links the child in completely before onEnter, so code run from there already sees its parent and
// its place in the tree. A child added to a node that is not running enters later, with its
// parent.
void Node::attachChild(std::unique_ptr<Node> child, int localZ) {
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZ_ = localZ;
    raw->arrival_ = nextArrival();
    children_.push_back(std::move(child));
    sorted_ = false;
    if (running_) raw->onEnter();
}

// Only unlinks and returns the ownership, or null when the node is not a child. Exit, cleanup and
// delayed release are left to removeFromParent.
std::unique_ptr<Node> Node::detachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    sorted_ = false;
    owned->parent_ = nullptr;
    return owned;
}

namespace {
// A removed subtree stops at once: its actions, timers and listeners end.
void cleanupSubtree(Node* node) {
    node->stopAllActions();
    node->unscheduleAllCallbacks();
    Director::instance().eventDispatcher().removeListenersFor(node);
    for (const auto& c : node->children()) cleanupSubtree(c.get());
}
}  // namespace

void Node::removeFromParent() {
    if (!parent_) return;
    // This local owns the node from here on, so onExit and the cleanup run on a live object.
    // releaseLater then postpones the destruction, because the caller may be a callback of this
    // very node that still has to return.
    std::unique_ptr<Node> self = parent_->detachChild(this);
    if (!self) return;
    if (running_) onExit();
    cleanupSubtree(this);
    Director::instance().releaseLater(std::move(self));
}

void Node::removeChild(Node* child) {
    if (child && child->parent_ == this) child->removeFromParent();
}

void Node::removeAllChildren() {
    // The children are moved out first: an onExit that adds or removes children of this node then
    // changes the new list, not the one being walked.
    std::vector<std::unique_ptr<Node>> kids = std::move(children_);
    children_.clear();
    sorted_ = false;
    for (auto& k : kids) {
        // With the parent cleared, a removeFromParent called from the child's own onExit returns
        // at once instead of removing it a second time.
        k->parent_ = nullptr;
        if (k->running_) k->onExit();
        cleanupSubtree(k.get());
        Director::instance().releaseLater(std::move(k));
    }
}

// Restamps the child even when z is unchanged, which brings it in front of its equals. With A, B,
// C all at z 0, reorderChild(A, 0) draws B, C, A, whereas setLocalZOrder(0) on A returns early and
// keeps A, B, C.
void Node::reorderChild(Node* child, int localZ) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = localZ;
    child->arrival_ = nextArrival();
    sorted_ = false;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZ_ = z;
}

// Searches direct children only, in the order they were added rather than drawn; the first match
// wins.
Node* Node::childByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Returns a copy, so a caller may add or remove children while walking it.
std::vector<Node*> Node::sortedChildren() const { return drawingOrder(); }

// Rebuilds the cached order only after a change. Code that alters children_, a child's z or its
// arrival must clear sorted_, or visit would use a stale order or even pointers to removed nodes.
const std::vector<Node*>& Node::drawingOrder() const {
    if (sorted_) return drawingOrder_;
    drawingOrder_.clear();
    for (const auto& c : children_) drawingOrder_.push_back(c.get());
    // Arrival stamps are unique, so no two children compare equal and the unstable std::sort still
    // gives a fixed order.
    std::sort(drawingOrder_.begin(), drawingOrder_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    sorted_ = true;
    return drawingOrder_;
}

// --- 4. transforms ----------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    const Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    float x = position_.x, y = position_.y;
    // Here position_ means the unscaled bottom-left corner, yet the anchor stays the pivot. Size
    // 100x50, anchor (0.5, 0.5), position (200, 100): the anchor goes to (250, 125). At scale 1 tx
    // is 250 - 50 = 200; at scale 2 it is 250 - 100 = 150, so the node grows about its centre.
    if (ignoreAnchor_) {
        x += anchorPts.x;
        y += anchorPts.y;
    }
    float cs = 1.f, sn = 0.f;
    if (rotation_ != 0.f) {
        // Positive rotation turns clockwise on screen (y up): the maths angle is negative.
        const double rad = -static_cast<double>(rotation_) * M_PI / 180.0;
        cs = static_cast<float>(std::cos(rad));
        sn = static_cast<float>(std::sin(rad));
    }
    Affine t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // The translation is chosen so that the anchor point lands exactly on (x, y), which makes
    // rotation and scale pivot on it.
    t.tx = x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, the same order visit uses on its way down.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// The box is in the parent's coordinates. If either scale is zero it is an empty rectangle at the
// anchor point, even when the other axis still has a size.
Rect Node::boundingBox() const {
    const Affine t = nodeToParentTransform();
    if (scaleX_ == 0.f || scaleY_ == 0.f) {
        const Vec2 pivot = t.apply({anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
        return {pivot.x, pivot.y, 0.f, 0.f};
    }
    return t.applyToRect(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// --- 5. actions ------------------------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    if (!action) {
        logTagged(LogLevel::Warning, "node", "runAction: null action ignored");
        return nullptr;
    }
    Action* raw = action.get();
    raw->startFrame_ = detail::currentFrame();
    raw->startWithTarget(this);
    actions_.push_back(std::move(action));
    return raw;
}

void Node::stopAllActions() {
    if (actions_.empty()) return;
    // Emptying the list before calling stop() means that code reached from a stop() finds no
    // actions here and cannot disturb this loop.
    std::vector<ActionPtr> stopped = std::move(actions_);
    actions_.clear();
    for (auto& a : stopped) {
        a->stop();
        retiredActions().push_back(std::move(a));
    }
}

// The pointer is only compared, so null or an action of another node is ignored.
void Node::stopAction(Action* action) {
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [action](const ActionPtr& a) { return a.get() == action; });
    if (it == actions_.end()) return;
    ActionPtr owned = std::move(*it);
    actions_.erase(it);
    owned->stop();
    retiredActions().push_back(std::move(owned));
}

void Node::stopActionByTag(int tag) {
    if (Action* a = actionByTag(tag)) stopAction(a);
}

Action* Node::actionByTag(int tag) const {
    for (const auto& a : actions_)
        if (a->tag() == tag) return a.get();
    return nullptr;
}

int Node::numberOfRunningActions() const { return static_cast<int>(actions_.size()); }

void Node::stepActions(float dt) {
    if (!running_ || actions_.empty()) return;
    // Step the actions present at the start; those added meanwhile start next
    // frame, those stopped meanwhile are skipped (they stay alive, retired).
    Action* small[8];
    // Heap space is used only for more than 8 actions; the usual few fit in the array on the
    // stack.
    std::vector<Action*> large;
    Action** snap = small;
    if (actions_.size() > 8) {
        large.resize(actions_.size());
        snap = large.data();
    }
    const uint64_t frame = detail::currentFrame();
    size_t n = 0;
    for (size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i]->startFrame_ != frame) snap[n++] = actions_[i].get();

    // Looked up afresh each time, since any step may add or erase actions and shift the positions.
    auto indexOf = [this](Action* a) -> size_t {
        for (size_t i = 0; i < actions_.size(); ++i)
            if (actions_[i].get() == a) return i;
        return SIZE_MAX;
    };
    for (size_t i = 0; i < n; ++i) {
        Action* a = snap[i];
        // Also ends the work when a callback removes this node: the cleanup empties actions_, so
        // the remaining snapshot entries are all skipped.
        if (indexOf(a) == SIZE_MAX) continue;
        a->step(dt);
        if (!a->isDone()) continue;
        const size_t at = indexOf(a);
        if (at == SIZE_MAX) continue;  // its own callback stopped it
        // A finished action need not be retired: its step has returned, so it can be destroyed at
        // the end of this pass. It leaves the list before stop() is called.
        ActionPtr done = std::move(actions_[at]);
        actions_.erase(actions_.begin() + static_cast<ptrdiff_t>(at));
        done->stop();
    }
}

// --- 6. scheduling ----------------------------------------------------------------------------

void Node::scheduleOnce(Callback fn, float delay, std::string key) {
    schedule(std::move(fn), 0.f, 0, delay, std::move(key));
}

void Node::schedule(Callback fn, float interval, std::string key) {
    schedule(std::move(fn), interval, UINT_MAX, 0.f, std::move(key));
}

void Node::schedule(Callback fn, float interval, unsigned repeat, float delay, std::string key) {
    if (!fn) {
        logTagged(LogLevel::Warning, "node", "schedule: empty callback for \"%s\" ignored", key.c_str());
        return;
    }
    // Scheduling a key again replaces its timer (a callback may re-schedule itself).
    unschedule(key);
    auto t = std::make_unique<Timer>();
    t->fn = std::move(fn);
    t->key = std::move(key);
    t->interval = std::max(0.f, interval);
    t->delay = std::max(0.f, delay);
    t->repeat = repeat;
    // The top two values of repeat both mean endless; the interval overload of schedule passes
    // UINT_MAX.
    t->forever = repeat >= UINT_MAX - 1;
    // Without a delay the first run comes after one full interval. Interval 2 runs at 2, 4, 6 s;
    // with delay 0.5 it runs at 0.5, 2.5, 4.5 s.
    t->useDelay = t->delay > 0.f;
    t->startFrame = detail::currentFrame();
    timers_.push_back(std::move(t));
}

void Node::unschedule(const std::string& key) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&key](const std::unique_ptr<Timer>& t) { return t->key == key; });
    if (it == timers_.end()) return;
    // Retired, not destroyed, because the timer's callback may be on the stack. The key may also
    // be a reference into this timer, as when stepSchedule passes t->key.
    retiredTimers().push_back(std::shared_ptr<Timer>(std::move(*it)));
    timers_.erase(it);
}

// A timer still counts as scheduled during its last callback, since stepSchedule raises executed
// only after the callback returns.
bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&key](const std::unique_ptr<Timer>& t) { return t->key == key && !t->exhausted(); });
}

// Only a flag with no start frame, so unlike a new timer it can take effect within the current
// frame.
void Node::scheduleUpdate() { updateScheduled_ = true; }

void Node::unscheduleUpdate() { updateScheduled_ = false; }

void Node::unscheduleAllCallbacks() {
    updateScheduled_ = false;
    for (auto& t : timers_) retiredTimers().push_back(std::shared_ptr<Timer>(std::move(t)));
    timers_.clear();
}

void Node::update(float) {}

// Runs the due timers, then update. While the node is not running no time is added, so its timers
// resume where they stood.
void Node::stepSchedule(float dt) {
    if (!running_) return;
    if (!timers_.empty()) {
        // Callbacks may schedule or unschedule freely, so the walk uses raw pointers and asks
        // present() again before and after each callback. Retirement keeps a removed timer's
        // memory valid meanwhile.
        std::vector<Timer*> snap;
        snap.reserve(timers_.size());
        const uint64_t frame = detail::currentFrame();
        for (auto& t : timers_)
            if (t->startFrame != frame) snap.push_back(t.get());
        auto present = [this](Timer* t) {
            return std::any_of(timers_.begin(), timers_.end(),
                               [t](const std::unique_ptr<Timer>& u) { return u.get() == t; });
        };
        // Bounds the catching up after a long frame. Interval 0.001 with dt 2 runs 1000 times now,
        // and the remaining second or so stays in elapsed for the next frames.
        constexpr int kMaxRunsPerFrame = 1000;
        for (Timer* t : snap) {
            if (!present(t)) continue;
            t->elapsed += dt;
            bool gone = false;  // unscheduled (or replaced) by its own callback
            if (t->useDelay) {
                if (t->elapsed < t->delay - detail::kTimeEpsilon) continue;
                // The overshoot counts towards the first interval: delay 0.5 reached at 0.51
                // leaves 0.01. The max guards against a tiny negative value when the epsilon let
                // the timer fire early.
                t->elapsed = std::max(0.0, t->elapsed - t->delay);
                t->useDelay = false;
                t->fn(t->delay);
                if (!present(t)) continue;
                ++t->executed;
                if (t->exhausted()) {
                    unschedule(t->key);
                    continue;
                }
            }
            // Interval 0 runs once a frame; otherwise as often as the time allows.
            for (int runs = 0; runs < kMaxRunsPerFrame && !gone; ++runs) {
                // For interval 0 the step is all the time gathered since the last run, so the test
                // below passes and the callback receives the real elapsed time.
                const double iv = t->interval > 0.f ? t->interval : t->elapsed;
                if (t->elapsed < iv - detail::kTimeEpsilon) break;
                // Interval 0.1 with 0.25 gathered runs twice, leaving 0.15 and then 0.05, which is
                // carried into the next frame.
                t->elapsed = std::max(0.0, t->elapsed - iv);
                t->fn(static_cast<float>(iv));
                if (!present(t)) {
                    gone = true;
                    break;
                }
                ++t->executed;
                if (t->exhausted()) {
                    unschedule(t->key);
                    gone = true;
                    break;
                }
                if (t->interval <= 0.f || t->elapsed <= 0.0) break;
            }
            // A callback may have taken this node out of the scene; neither the other timers nor
            // update should run then.
            if (!running_) return;
        }
    }
    if (updateScheduled_ && running_) update(dt);
}

// --- 7. life cycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added during the walk enters through
    // attachChild. The running_ test below keeps any child from entering twice.
    running_ = true;
    // Children may be added by an onEnter below: walk a copy.
    std::vector<Node*> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.push_back(c.get());
    for (Node* c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

// Children exit before their parent, the reverse of onEnter. A child removed during the walk fails
// the parent test and is skipped.
void Node::onExit() {
    std::vector<Node*> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.push_back(c.get());
    for (Node* c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
}

// --- 8. drawing -------------------------------------------------------------------------------

void Node::visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity, Color3B parentColor) {
    if (!visible_) return;
    const Affine toWorld = parentToWorld * nodeToParentTransform();
    // Opacities multiply as fractions of 255 and round down: 128 under 128 gives 16384 / 255 = 64.
    // The product is computed as int, so it does not overflow eight bits.
    const uint8_t op = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    const Color3B col{static_cast<uint8_t>(color_.r * parentColor.r / 255),
                      static_cast<uint8_t>(color_.g * parentColor.g / 255),
                      static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    // Without cascading, the children start from full opacity, which drops the ancestors' opacity
    // as well as this node's.
    const uint8_t childOp = cascadeOpacity_ ? op : 255;
    const Color3B childCol = cascadeColor_ ? col : Color3B::white();
    // Skips the whole subtree, but only with culling on and when no descendant could still show.
    if (op == 0 && ctx.cull && showsNothingAtOpacityZero()) return;
    // Nothing below changes the children while they draw: the kept order serves.
    const std::vector<Node*>& kids = drawingOrder();
    // The order is sorted by z, so the children with negative z come first and draw behind this
    // node. The second loop continues from the same index: z -1, then the node, then 0 and 2.
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(ctx, toWorld, childOp, childCol);
    if (op != 0 || !ctx.cull || drawsAtOpacityZero()) draw(ctx, toWorld, op, col);
    for (; i < kids.size(); ++i) kids[i]->visit(ctx, toWorld, childOp, childCol);
}

// Asked when this node's effective opacity is 0. If it cascades, each child's product is 0 too, so
// the same question passes down the tree; hidden children cannot show and are left out.
bool Node::showsNothingAtOpacityZero() const {
    if (drawsAtOpacityZero()) return false;
    if (children_.empty()) return true;
    if (!cascadeOpacity_) return false;  // the children draw at their own opacity
    for (const auto& c : children_)
        if (c->visible_ && !c->showsNothingAtOpacityZero()) return false;
    return true;
}

void Node::draw(DrawContext&, const Affine&, uint8_t, Color3B) {}

// --- 9. Scene and Layer -----------------------------------------------------------------------

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->setContentSize(Director::instance().visibleSize());
    // Centre anchor with the anchor ignored for position: at (0, 0) the scene covers the visible
    // area, while scale and rotation work about its middle.
    scene->setAnchorPoint({0.5f, 0.5f});
    scene->setIgnoreAnchorPointForPosition(true);
    adoptPending(scene);
    return scene;
}

// Done in the constructor, so a derived layer already has its size when its own constructor body
// or init runs. The size is read once here.
Layer::Layer() {
    setContentSize(Director::instance().visibleSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

bool Layer::init() { return true; }

// A layer that does not override this adds no members to the dump.
void Layer::inspect(Inspector&) const {}

}  // namespace eng
