// Touch dispatch: scene-graph priority, claiming, swallowing, the global
// switch, and listeners or nodes removed inside handlers.
#include "EngineTest.h"
#include "engine/Action.h"
#include "engine/Events.h"
#include "engine/GLView.h"

using namespace eng;
using enginetest::EngineTest;

namespace {
// Feeds hand-made touches and keys to the director's event dispatcher and compares what the
// listeners write down. Listeners made by listen() append to one shared list, so a single
// comparison covers both who was called and in what order across nodes. Nodes come from the base
// fixture's running scene, and their place in the drawing order decides who is asked first. Most
// cases send a whole tap; those about ids, the input switch or removal send the phases one by one,
// so that something can happen in between.
class Touches : public EngineTest {
protected:
    EventDispatcher& events() { return Director::instance().eventDispatcher(); }
    // A listener on node that records "<name> <phase>" and claims when asked.
    void listen(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
        TouchListener l;
        // name and claim are captured by value because the handlers run long after listen() has
        // returned.
        l.onTouchBegan = [this, name, claim](Touch*) { seen.push_back(name + " began"); return claim; };
        l.onTouchMoved = [this, name](Touch*) { seen.push_back(name + " moved"); };
        l.onTouchEnded = [this, name](Touch*) { seen.push_back(name + " ended"); };
        l.swallowTouches = swallow;
        events().addTouchListener(node, std::move(l));
    }
    // One finger that goes down, moves 2 pixels and lifts, under a single id. An unclaimed touch
    // leaves only its "began" in the list.
    void tap(int id = 0) {
        events().touchBegan(id, {10, 10});
        events().touchMoved(id, {12, 10});
        events().touchEnded(id, {12, 10});
    }
    std::vector<std::string> seen;
};
}  // namespace

// Drawing order is background (z -1, behind its own parent), level, panel (z 10), and touches go
// through it backwards. A phase reaches all three listeners before the next phase starts.
TEST_F(Touches, FrontMostNodeFirstAndNeitherSwallows) {
    Node* level = child();
    Node* panel = child();
    scene->reorderChild(panel, 10);
    Node* background = child(level);
    background->setLocalZOrder(-1);
    listen(panel, "panel");
    listen(level, "level");
    listen(background, "background");
    tap();
    EXPECT_EQ(seen, (std::vector<std::string>{"panel began", "level began", "background began", "panel moved",
                                              "level moved", "background moved", "panel ended", "level ended",
                                              "background ended"}));
}

// At equal z a child draws over its parent, so it is asked first even though its listener was
// added second.
TEST_F(Touches, ChildDrawnAfterItsParentComesFirst) {
    Node* parent = child();
    Node* front = child(parent);
    listen(parent, "parent");
    listen(front, "front");
    events().touchBegan(0, {1, 1});
    EXPECT_EQ(seen, (std::vector<std::string>{"front began", "parent began"}));
}

// "a" was added to the scene last and so is asked first. Its refusal costs it the later phases but
// does not stop "b" from being asked.
TEST_F(Touches, OnlyClaimingListenersGetTheRestOfTheTouch) {
    listen(child(), "b", true);
    listen(child(), "a", false);
    tap();
    EXPECT_EQ(seen, (std::vector<std::string>{"a began", "b began", "b moved", "b ended"}));
}

// The front listener both claims and swallows, so the one behind does not even get "began".
TEST_F(Touches, SwallowingClaimHidesTheTouchFromListenersBehind) {
    listen(child(), "behind");
    listen(child(), "front", true, true);
    tap();
    EXPECT_EQ(seen, (std::vector<std::string>{"front began", "front moved", "front ended"}));
}

// The touches end in the opposite order to their start, so a dispatcher that matched them by order
// instead of id would give {1, 2}.
TEST_F(Touches, TouchesWithDifferentIdsAreSeparate) {
    Node* n = child();
    std::vector<int> ended;
    TouchListener l;
    l.onTouchBegan = [](Touch*) { return true; };
    l.onTouchEnded = [&](Touch* t) { ended.push_back(t->id()); };
    events().addTouchListener(n, std::move(l));
    events().touchBegan(1, {0, 0});
    events().touchBegan(2, {5, 5});
    events().touchEnded(2, {5, 5});
    events().touchEnded(1, {0, 0});
    events().touchEnded(1, {0, 0});  // already over: nothing
    EXPECT_EQ(ended, (std::vector<int>{2, 1}));
}

// Fixed height gives 1080 / 640 = 1.6875 pixels per point, hence a width of 2160 / 1.6875 = 1280
// points. Pixel y grows downwards and design y upwards, so pixel (0, 1080) is design (0, 0) and
// pixel (2160, 0) is (1280, 640).
TEST_F(Touches, LocationIsInDesignPointsFromTheBottomLeft) {
    auto view = std::make_unique<GLView>("test", Size{2160, 1080});
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::FixedHeight);
    Director::instance().setOpenGLView(std::move(view));
    Vec2 at, start;
    TouchListener l;
    l.onTouchBegan = [](Touch*) { return true; };
    // Both positions are read during the move, which shows that the start stays put while the
    // location follows the finger.
    l.onTouchMoved = [&](Touch* t) { at = t->location(); start = t->startLocation(); };
    events().addTouchListener(child(), std::move(l));
    events().touchBegan(0, {0, 1080});
    events().touchMoved(0, {2160, 0});
    EXPECT_EQ(start, Vec2(0, 0));
    EXPECT_NEAR(at.x, 1280, 1e-3);
    EXPECT_NEAR(at.y, 640, 1e-3);
}

// Touch 0 begins before the switch goes off and touch 1 while it is off. Turning input on again
// revives neither, so their ends go unheard.
TEST_F(Touches, NothingIsDeliveredWhileInputIsOff) {
    listen(child(), "n");
    events().touchBegan(0, {1, 1});
    Director::instance().setInputEnabled(false);
    events().touchMoved(0, {2, 2});
    events().touchBegan(1, {1, 1});
    Director::instance().setInputEnabled(true);
    events().touchEnded(0, {2, 2});  // began while on, but met the switch: no more events
    events().touchEnded(1, {2, 2});
    EXPECT_EQ(seen, std::vector<std::string>{"n began"});
    // A new touch works again: one entry from before plus three from this tap make 4.
    tap(3);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Touches, NothingIsDeliveredDuringAFade) {
    listen(child(), "n");
    // No frame is stepped after this, so the one-second fade is still under way when the tap
    // arrives.
    Director::instance().replaceSceneWithFade(Scene::create(), 1.f);
    tap();
    EXPECT_TRUE(seen.empty());
}

TEST_F(Touches, ListenersOfNodesNotRunningAreSkipped) {
    auto* loose = new Node();  // never added
    listen(loose, "loose");
    listen(child(), "n");
    tap();
    EXPECT_EQ(seen, (std::vector<std::string>{"n began", "n moved", "n ended"}));
    // No parent ever took this node over, so the test has to free it itself.
    delete loose;
}

// Nodes are asked in the order c, b, a. While c is being asked it removes b, gives a listener to a
// and removes itself, all in the middle of the dispatch. The claim does not outlive the node: "c
// ended" never appears, and neither does anything from b.
TEST_F(Touches, HandlerMayRemoveNodesAndAddListeners) {
    Node* a = child();
    Node* b = child();
    Node* c = child();
    TouchListener la;
    la.onTouchBegan = [&](Touch*) {
        seen.push_back("c began");
        b->removeFromParent();         // behind, not yet asked
        listen(a, "late");             // joins from the next touch
        c->removeFromParent();         // its own node
        return true;
    };
    la.onTouchEnded = [&](Touch*) { seen.push_back("c ended"); };
    events().addTouchListener(c, std::move(la));
    listen(b, "b");
    events().touchBegan(0, {1, 1});
    events().touchEnded(0, {1, 1});
    frames(1);  // b and c are freed here
    tap(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"c began", "late began", "late moved", "late ended"}));
}

// Only onKeyReleased is set, so the press has no handler to call and must pass quietly. The single
// "back" comes from the release.
TEST_F(Touches, BackKeyReachesKeyListeners) {
    std::vector<std::string> keys;
    KeyListener k;
    k.onKeyReleased = [&](KeyCode c) { keys.push_back(c == KeyCode::Back ? "back" : "other"); };
    events().addKeyListener(child(), std::move(k));
    events().keyPressed(KeyCode::Back);
    events().keyReleased(KeyCode::Back);
    EXPECT_EQ(keys, std::vector<std::string>{"back"});
}
