// Scene changes (plain and faded), hand-overs from other threads, URLs.
#include <thread>

#include "EngineTest.h"
#include "engine/Action.h"
#include "engine/Platform.h"

using namespace eng;
using enginetest::EngineTest;

namespace {
class SceneChange : public EngineTest {
protected:
    std::vector<std::string> log;  // outlives the scenes (freed in TearDown)
};

// Logs the life of a scene's content through a pointer to the test's list. It enters after the
// base class and leaves before it, so each line is written while the layer is still active.
struct Tracked : Layer {
    std::vector<std::string>* log;
    std::string name;
    Tracked(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void onEnter() override {
        Layer::onEnter();
        log->push_back("enter " + name);
    }
    void onExit() override {
        log->push_back("exit " + name);
        Layer::onExit();
    }
    ~Tracked() override { log->push_back("free " + name); }
};

// The scene takes over the layer made with new, so "free" appears in the log when the scene itself
// is freed.
Scene* trackedScene(std::vector<std::string>* log, const std::string& name) {
    Scene* s = Scene::create();
    auto* layer = new Tracked(log, name);
    s->addChild(layer);
    return s;
}

struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    // Accepts everything, so a false from openURL can only be the Director's own refusal.
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};
}  // namespace

TEST_F(SceneChange, ReplaceFromACallbackTakesEffectAtTheEndOfTheFrame) {
    Director& d = Director::instance();
    Node* n = child();
    Scene* next = trackedScene(&log, "next");
    n->runAction(callFunc([&] {
        d.replaceScene(next);
        EXPECT_EQ(d.runningScene(), scene);  // not yet
        n->setPosition(1, 1);                // the old scene is still whole
    }));
    frames(1);
    EXPECT_EQ(d.runningScene(), next);
    // The fixture's first scene has no tracked layer, so its exit leaves no line.
    EXPECT_EQ(log, std::vector<std::string>{"enter next"});
}

TEST_F(SceneChange, ReplacedSceneExitsAndIsFreed) {
    Director& d = Director::instance();
    d.replaceScene(trackedScene(&log, "a"));
    frames(1);
    d.replaceScene(trackedScene(&log, "b"));
    frames(1);
    // The old scene exits before the new one enters and is freed last, so it still exists while
    // the new one is entering.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "free a"}));
}

TEST_F(SceneChange, FadeFreezesTheOldSceneThenRunsTheNewFromTheMidpoint) {
    Director& d = Director::instance();
    Node* old = child();
    old->runAction(moveBy(10.f, {600, 0}));
    Scene* next = trackedScene(&log, "next");
    // With a 1 s fade, frame 1 still updates the old scene, frames 2 to 30 freeze it, frame 31
    // reaches the midpoint and swaps, and frame 61 ends the fade.
    d.replaceSceneWithFade(next, 1.f);
    EXPECT_TRUE(d.isTransitioning());
    frames(1);  // the fade starts at the end of this frame
    const float frozenAt = old->position().x;
    frames(29);
    // The move would run for 10 s, so an unchanged position can only mean the scene is not being
    // updated.
    EXPECT_EQ(old->position().x, frozenAt);  // drawn but not updated
    EXPECT_EQ(d.runningScene(), scene);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(d.runningScene(), next);
    EXPECT_EQ(log, std::vector<std::string>{"enter next"});
    EXPECT_TRUE(d.isTransitioning());
    frames(29);
    EXPECT_TRUE(d.isTransitioning());
    frames(1);
    EXPECT_FALSE(d.isTransitioning());
}

TEST_F(SceneChange, ChangeAskedForDuringAFadeWaitsForItsEnd) {
    Director& d = Director::instance();
    d.replaceSceneWithFade(trackedScene(&log, "a"), 1.f);
    // Frame 40 lies between the swap at frame 31 and the end at frame 61, so "a" has entered but
    // the fade still runs. The request for "b" is kept, and the 30 frames after the next one carry
    // the test to frame 71, past that end.
    frames(40);
    d.replaceScene(trackedScene(&log, "b"));
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"enter a"});
    frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "free a"}));
}

TEST_F(SceneChange, PostedWorkRunsOnTheNextFrameInOrder) {
    std::vector<int> got;
    std::thread worker([&] {
        // The list is captured by reference but i by value, as the loop will have moved on when
        // the work runs.
        for (int i = 0; i < 100; ++i) Director::instance().postToMainThread([&got, i] { got.push_back(i); });
    });
    // Joining first means all 100 pieces are queued before the frame, and that an empty list
    // proves none ran on the worker thread.
    worker.join();
    EXPECT_TRUE(got.empty());
    frames(1);
    ASSERT_EQ(got.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], i);
}

TEST_F(SceneChange, BackgroundStopsTheClock) {
    Director& d = Director::instance();
    Node* n = child();
    n->runAction(delay(0.5f));
    d.stopAnimation();
    // Frames passed while stopped are not made up later: the delay still needs its full 30 frames
    // after the restart.
    frames(60);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    d.startAnimation();
    frames(30);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(SceneChange, OnlyWebAddressesReachTheOpener) {
    RecordingOpener opener;
    Director::Services s;
    s.urls = &opener;
    Director& d = Director::instance();
    d.setServices(s);
    struct Case { const char* url; bool opened; };
    // The scheme is matched without regard to case and must come first, with an address after it;
    // a space or line break anywhere refuses the whole string.
    constexpr Case cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"HTTP://example.org/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://x", false},
        {"https://", false},
        {"https://a b", false},
        {"https://x\n--flag", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(d.openURL(c.url), c.opened) << c.url;
    // Exactly the two accepted addresses arrived, so a refused one is held back from the opener
    // and not merely reported as false.
    EXPECT_EQ(opener.opened.size(), 2u);
    EXPECT_TRUE(logged("openURL"));
}
