// Node: the element of the scene graph.
//
//   Ownership   the parent owns its children; everything else holds plain,
//               non-owning Node* handles. A removed node (or a replaced scene)
//               is parked in the director's release list and freed at the end of
//               the frame, so a callback of the node itself may go on using it.
//   Transform   position, anchor point, content size, scale x/y, rotation (degrees,
//               clockwise as on screen), flip x/y (drawing only), local z with a
//               stable order of arrival.
//   Actions     runAction() takes ownership of the action; numberOfRunningActions()
//               is exact at every frame and is what the game uses as its locks.
//   Scheduling  once, repeating, per-frame update; all cancelled by unscheduleAll().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Types.h"

namespace eng {

class Action;
class Renderer;
struct DrawContext;
using ActionPtr = std::unique_ptr<Action>;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A new node, held by the director's pending pool until it is added to a
    // parent; a node never added is freed at the end of the frame.
    static Node* create();
    // Nodes alive now, of every kind (leak checks of long runs).
    static long liveCount();

    // --- hierarchy -------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void addChild(Node* child, int localZ, std::string_view name);
    void removeFromParent();               // released at the end of the frame
    void removeChild(Node* child);
    void removeAllChildren();
    void reorderChild(Node* child, int localZ);
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;
    // Children in drawing order: by local z, then by order of arrival.
    std::vector<Node*> sortedChildren() const;
    // The same, kept between frames: sorted again only after a child comes,
    // goes or changes its z. Valid until the children change.
    const std::vector<Node*>& drawingOrder() const;

    // --- properties ------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; dirty_ = true; }
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; dirty_ = true; }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s) { contentSize_ = s; dirty_ = true; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; dirty_ = true; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; dirty_ = true; }
    void setScaleX(float s) { scaleX_ = s; dirty_ = true; }
    void setScaleY(float s) { scaleY_ = s; dirty_ = true; }
    float scale() const { return scaleX_; }  // the x scale, as the game reads it
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; dirty_ = true; }
    float rotation() const { return rotation_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setName(std::string_view n) { name_ = n; }
    const std::string& name() const { return name_; }
    int localZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    // Colour and opacity pass to the children (the game's menus rely on it).
    // Layers and scenes are placed by their bottom-left corner while they
    // scale and rotate about their anchor (the centre), as common engines do.
    void setIgnoreAnchorPointForPosition(bool on) { ignoreAnchor_ = on; dirty_ = true; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool cascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool cascadeColorEnabled() const { return cascadeColor_; }

    // --- transforms ------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The axis-aligned box of the transformed content rectangle, in the
    // parent's space. Empty (zero size) when a scale is 0.
    Rect boundingBox() const;

    // --- actions ---------------------------------------------------------
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    int numberOfRunningActions() const;
    // Called by the director once a frame for every node of the running scene.
    void stepActions(float dt);

    // --- scheduling ------------------------------------------------------
    // A timer fires in the first frame whose time since it was scheduled
    // reaches its delay; timers and actions started during a frame begin with
    // the next one. Scheduling a key again replaces its timer (a callback may
    // schedule its own key anew). schedule(..., repeat, ...) runs repeat + 1 times.
    using Callback = std::function<void(float)>;
    void scheduleOnce(Callback fn, float delay, std::string key);
    void schedule(Callback fn, float interval, std::string key);  // every interval (0: each frame)
    void schedule(Callback fn, float interval, unsigned repeat, float delay, std::string key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();    // calls update(dt) every frame
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);
    void stepSchedule(float dt);  // director only

    // --- life cycle ------------------------------------------------------
    virtual void onEnter();   // the node (and its subtree) joined the running scene
    virtual void onExit();
    bool isRunning() const { return running_; }

    // --- drawing ---------------------------------------------------------
    // Visits the subtree in drawing order; nodes draw themselves in draw().
    // A subtree that cannot show (invisible, or at opacity 0 all the way down)
    // is not visited; its actions and timers run all the same.
    virtual void visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity, Color3B parentColor);
    virtual void draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color);
    // Whether draw() puts anything on the target at opacity 0 (a blend that
    // darkens whatever it is given); the plain node draws nothing at all.
    virtual bool drawsAtOpacityZero() const { return false; }

    // Class name as the state dump shows it (the scene's layer class name).
    virtual std::string_view className() const { return "Node"; }

private:
    friend class Director;
    struct Timer;
    void attachChild(std::unique_ptr<Node> child, int localZ);
    std::unique_ptr<Node> detachChild(Node* child);
    // At opacity 0 with its opacity passed down: nothing of the subtree shows.
    bool showsNothingAtOpacityZero() const;

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    mutable std::vector<Node*> drawingOrder_;  // drawingOrder(), while sorted_
    mutable bool sorted_ = false;
    uint64_t arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f, rotation_ = 0.f;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true, flipX_ = false, flipY_ = false;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    mutable bool dirty_ = true;
    int tag_ = -1;
    int localZ_ = 0;
    std::string name_;
    std::vector<ActionPtr> actions_;
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updateScheduled_ = false;
};

// Scene: the root of a tree the director runs. Its content size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    std::string_view className() const override { return "Scene"; }
};

class Inspector;

// Layer: a full-visible-size node. The game's scenes, the panel and the
// services derive from it. init() is the set-up hook; the two-step creation
// (construct zeroed, then init(); discard on false) is createLayer<T>() below.
class Layer : public Node {
public:
    Layer();
    virtual bool init();
    std::string_view className() const override { return "Layer"; }
    // The state dump: named member nodes and values of the scene class.
    virtual void inspect(Inspector& out) const;
};

// Two-step creation: the layer is built, its init() runs, and it is discarded
// (nullptr returned) when init() fails.
template <class T>
T* createLayer() {
    auto layer = std::make_unique<T>();
    if (!layer->init()) return nullptr;
    T* raw = layer.release();
    adoptPending(raw);
    return raw;
}

// Hands a freshly built node to the pending pool (see Node::create).
void adoptPending(Node* node);

}  // namespace eng
