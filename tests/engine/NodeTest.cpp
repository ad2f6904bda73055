// The scene graph: bounding boxes, conversions, drawing order, the pending
// pool and release at the end of the frame.
#include "EngineTest.h"
#include "engine/Action.h"

using namespace eng;
using enginetest::EngineTest;

namespace {
// Builds small trees under the fixture's running scene and compares them with results worked out
// by hand. The geometry tests read boxes and converted points straight after the setters, with no
// frame stepped. The lifetime tests count living nodes through Counted and step frames, because a
// node that has lost its parent, or never got one, is freed only when the frame ends. Nodes made
// by child() already belong to the scene, while those made with new must be added or handed to
// adoptPending by the test.
class NodeTree : public EngineTest {};

// Counts its living instances in an int owned by the test, so a test sees the exact frame in which
// a node is freed. The destructor writes through the pointer.
struct Counted : Node {
    explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }
    int* alive_;
};

// Rotated boxes come out of float sines and cosines, hence the tolerance. EXPECT rather than
// ASSERT lets one bad box report all four of its values.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3) << what;
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3) << what;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << what;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << what;
}
}  // namespace

// The 90 degree case by hand: the corner anchor stays at (200, 100), the 100 long side turns to
// point down and the 40 side to the right, so the box runs from (200, 0) to (240, 100). At 45
// degrees each half extent is (100 + 40) / 2 * 0.7071 = 49.497. With x scale 0 the whole box is
// empty, although y scale is 1 and the node is turned.
TEST_F(NodeTree, BoundingBoxFollowsAnchorScaleRotationNotFlip) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        bool flip;
        Rect box;
    };
    // A 100 x 40 node at (200, 100).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, {150, 80, 100, 40}},
        {"corner anchor", {0, 0}, 1, 1, 0, false, {200, 100, 100, 40}},
        {"top-right anchor", {1, 1}, 1, 1, 0, false, {100, 60, 100, 40}},
        {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, false, {100, 90, 200, 20}},
        {"negative scale", {0, 0}, -1, 1, 0, false, {100, 100, 100, 40}},
        {"flipped (drawing only)", {0.5f, 0.5f}, 1, 1, 0, true, {150, 80, 100, 40}},
        {"rotated 90 clockwise", {0, 0}, 1, 1, 90, false, {200, 0, 40, 100}},
        {"rotated 180", {0.5f, 0.5f}, 1, 1, 180, false, {150, 80, 100, 40}},
        {"rotated 45", {0.5f, 0.5f}, 1, 1, 45, false, {200 - 49.497f, 100 - 49.497f, 98.995f, 98.995f}},
        {"scale 0", {0.5f, 0.5f}, 0, 0, 0, false, {200, 100, 0, 0}},
        {"x scale 0", {0.5f, 0.5f}, 0, 1, 30, false, {200, 100, 0, 0}},
    };
    // A new node for each case, so no scale or rotation carries over from the case before.
    for (const Case& c : cases) {
        Node* n = child();
        n->setContentSize({100, 40});
        n->setPosition(200, 100);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        n->setFlippedX(c.flip);
        n->setFlippedY(c.flip);
        expectRect(n->boundingBox(), c.box, c.what);
    }
}

// A node at scale 0 must never be hit, even at its own centre: hidden page
// items sit at scale 0 on the same points as the shown ones.
TEST(RectTest, EmptyRectangleHoldsNoPointAndMeetsNothing) {
    struct Case {
        const char* what;
        Rect box;
        Vec2 point;
        bool contains;
        bool meetsProbe;  // the 10 x 10 probe at (195, 95) covers the box's place
    };
    // Covers x 195 to 205 and y 95 to 105, so each box in the table has its corner (200, 100)
    // inside it. An empty box therefore fails to meet it because it is empty, not because it lies
    // elsewhere.
    const Rect probe(195, 95, 10, 10);
    const Case cases[] = {
        {"zero both, at its centre", {200, 100, 0, 0}, {200, 100}, false, false},
        {"zero width, at its centre", {200, 100, 0, 40}, {200, 120}, false, false},
        {"zero width, at an end", {200, 100, 0, 40}, {200, 100}, false, false},
        {"zero height, at its centre", {200, 100, 40, 0}, {220, 100}, false, false},
        {"zero height, at an end", {200, 100, 40, 0}, {240, 100}, false, false},
        {"a real box, at its centre", {200, 100, 40, 40}, {220, 120}, true, true},
        {"a real box, on its edge", {200, 100, 40, 40}, {240, 140}, true, true},
        {"a real box, just outside", {200, 100, 40, 40}, {240.01f, 120}, false, true},
    };
    // Edges count as inside: (240, 140) is the far corner of the 40 x 40 box and is held, while x
    // 240.01 is not.
    for (const Case& c : cases) {
        EXPECT_EQ(c.box.containsPoint(c.point), c.contains) << c.what;
        EXPECT_EQ(c.box.intersectsRect(probe), c.meetsProbe) << c.what;
        EXPECT_EQ(probe.intersectsRect(c.box), c.meetsProbe) << c.what << " (the other way round)";
    }
}

TEST_F(NodeTree, PositiveRotationTurnsClockwise) {
    Node* n = child();
    n->setRotation(90);
    const Vec2 p = n->convertToWorldSpace({10, 0});  // +x turns to -y on screen
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

// Uneven scales and opposite rotations make the order of the steps matter: a swapped
// multiplication or a wrong inverse would not give these points.
TEST_F(NodeTree, ConversionThroughNestedParentsRoundTrips) {
    Node* outer = child();
    outer->setPosition(100, 50);
    outer->setScale(2);
    outer->setRotation(30);
    Node* inner = child(outer);
    inner->setContentSize({40, 40});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 20);
    inner->setScale(0.5f, 3);
    inner->setRotation(-75);
    const Vec2 local{7, -3};
    const Vec2 world = inner->convertToWorldSpace(local);
    // The same point taken one parent at a time: inner to outer first, then outer to the world.
    const Vec2 expected = outer->convertToWorldSpace(inner->nodeToParentTransform().apply(local));
    EXPECT_NEAR(world.x, expected.x, 1e-3);
    EXPECT_NEAR(world.y, expected.y, 1e-3);
    const Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);
    // A plain offset parent: the game layer.
    Node* game = child();
    game->setPosition(72, 0);
    // 100 - 72 = 28 with y untouched; whole numbers, so the comparison can be exact.
    EXPECT_EQ(game->convertToNodeSpace({100, 300}), Vec2(28, 300));
}

// The centre is at y 320. At half height the bottom edge comes up to 320 - 320 * 0.5 = 160, while
// a point at y 320 stays where it is.
TEST_F(NodeTree, LayerIsPlacedByItsCornerAndScalesAboutItsCentre) {
    auto* layer = createLayer<Layer>();
    scene->addChild(layer);
    EXPECT_EQ(layer->contentSize(), Size(1136, 640));
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(0, 0));
    layer->setScale(1, 0.5f);
    EXPECT_NEAR(layer->convertToWorldSpace({0, 320}).y, 320, 1e-3);
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).y, 160, 1e-3);
}

TEST_F(NodeTree, ChildrenDrawByZThenArrival) {
    Node* a = child();
    Node* b = child();
    Node* c = child();
    Node* d = child();
    scene->reorderChild(a, 2);
    c->setLocalZOrder(-1);
    b->setLocalZOrder(2);  // arrives at z 2 after a
    // c is at -1 and d still at 0; a and b share z 2, where the one that got there first is drawn
    // first.
    const std::vector<Node*> order = scene->sortedChildren();
    EXPECT_EQ(order, (std::vector<Node*>{c, d, a, b}));
    d->setTag(5);
    d->setName("dee");
    EXPECT_EQ(scene->childByTag(5), d);
    EXPECT_EQ(scene->childByName("dee"), d);
    EXPECT_EQ(scene->childByName("none"), nullptr);
}

// The list is read after each single change. With several changes between two reads, one that
// failed to renew the kept list could hide behind another that did.
TEST_F(NodeTree, DrawingOrderIsKeptAndFollowsEveryChange) {
    Node* a = child();
    Node* b = child();
    Node* c = child();
    EXPECT_EQ(scene->drawingOrder(), (std::vector<Node*>{a, b, c}));
    const Node* const* kept = scene->drawingOrder().data();
    EXPECT_EQ(scene->drawingOrder().data(), kept);  // asked again: the same list, not sorted anew
    a->setLocalZOrder(3);
    EXPECT_EQ(scene->drawingOrder(), (std::vector<Node*>{b, c, a}));
    scene->reorderChild(b, 3);  // arrives at z 3 after a
    EXPECT_EQ(scene->drawingOrder(), (std::vector<Node*>{c, a, b}));
    Node* d = Node::create();
    scene->addChild(d, -1);
    EXPECT_EQ(scene->drawingOrder(), (std::vector<Node*>{d, c, a, b}));
    a->removeFromParent();
    EXPECT_EQ(scene->drawingOrder(), (std::vector<Node*>{d, c, b}));
    scene->removeAllChildren();
    EXPECT_TRUE(scene->drawingOrder().empty());
}

// Both nodes wait in the pending pool. Only the one that finds a parent before the frame ends
// survives it.
TEST_F(NodeTree, NodeNotAddedByTheEndOfTheFrameIsFreed) {
    int alive = 0;
    auto* kept = new Counted(&alive);
    adoptPending(kept);
    auto* dropped = new Counted(&alive);
    adoptPending(dropped);
    scene->addChild(kept);
    EXPECT_EQ(alive, 2);
    frames(1);
    EXPECT_EQ(alive, 1);
    kept->removeFromParent();  // before `alive` goes out of scope
    frames(1);
    EXPECT_EQ(alive, 0);
}

TEST_F(NodeTree, RemovedNodeLivesToTheEndOfTheFrame) {
    int alive = 0;
    auto* n = new Counted(&alive);
    scene->addChild(n);
    // Set by the timer below, not by onExit.
    bool exited = false;
    n->runAction(delay(5));
    n->scheduleOnce([&](float) { exited = true; }, 0.1f, "never");
    // Actions and timers go at once, while the memory stays until the frame ends.
    n->removeFromParent();
    EXPECT_EQ(alive, 1);                 // still usable by the caller this frame
    EXPECT_FALSE(n->isRunning());        // onExit ran
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_FALSE(n->isScheduled("never"));
    frames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(exited);
}

TEST_F(NodeTree, RemovedNodeMayBeAddedAgainInTheSameFrame) {
    int alive = 0;
    auto* n = new Counted(&alive);
    scene->addChild(n);
    Node* other = child();
    n->removeFromParent();
    other->addChild(n);
    // Steps past the end of the frame in which the node was removed: its new parent must keep it
    // from being freed there.
    frames(2);
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(n->isRunning());
    EXPECT_EQ(n->parent(), other);
}

// A refused call must leave the tree as it was: b stays under a, and a under the scene. The log
// check is met by one line, whichever call wrote it.
TEST_F(NodeTree, BadAdditionsAreRefusedWithALogLine) {
    Node* a = child();
    Node* b = child(a);
    a->addChild(nullptr);
    b->addChild(a);        // a cycle
    scene->addChild(b);    // already has a parent
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->parent(), scene);
    EXPECT_TRUE(logged("addChild"));
}

TEST_F(NodeTree, RemovingEverythingFromACallbackIsSafe) {
    Node* holder = child();
    for (int i = 0; i < 5; ++i) child(holder)->runAction(repeatForever(moveBy(0.1f, {1, 0})));
    Node* first = holder->children()[0].get();
    // Removes the holder and its five children, the caller among them, while the director is still
    // stepping their actions. The later frames would trip over an action left behind for a freed
    // node.
    first->runAction(callFunc([this] { scene->removeAllChildren(); }));
    frames(3);
    EXPECT_TRUE(scene->children().empty());
}
