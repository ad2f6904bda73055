// FrameTestLevel (test fixture): members, layout, set-up, touch handlers, and
// its registration (only the test copy of the game links this file).
#include "tests/frame/FrameTestLevel.h"

#include <cstdlib>
#include <ctime>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "scenes/common/SceneParts.h"

namespace {

// --- layout ------------------------------------------------------------------------

constexpr eng::Vec2 kVocalButton{300, 320};
constexpr eng::Vec2 kRewardButton{500, 320};
constexpr eng::Vec2 kSpinButton{700, 320};
constexpr eng::Vec2 kCompleteButton{900, 320};
constexpr eng::Vec2 kLoopButton{300, 160};
constexpr eng::Vec2 kDrawButton{500, 160};
// Counted from 0, while the round indicators they place are used as 1 and 2.
constexpr eng::Vec2 kIndicatorPoints[] = {{300, 480}, {500, 480}};
// Seconds by which the second indicator starts after the first.
constexpr float kSecondSpinDelay = 0.5f;
constexpr float kLongAction = 1000.f;  // keeps the level layer running an action

}  // namespace

// --- set-up ------------------------------------------------------------------------

void FrameTestLevel::SetCounters() {
    touchesBegan = touchesMoved = touchesEnded = 0;
    ticks = updates = 0;
    // Gives the level a generator of its own, apart from eng::randomInt and std::rand, so draws
    // made elsewhere from those two do not move its sequence.
    ownEngine_.seed(eng::runSeedOr(static_cast<uint32_t>(std::time(nullptr))));
}

void FrameTestLevel::CreateBackground() { background = AddSprite(gameLayer, "transparentblack.png", kDesignCentre); }

// Has to run before the first touch, since onTouchBegan reads the boxes through these pointers.
// The buttons are plain sprites with no handlers of their own.
void FrameTestLevel::CreatePlayNodes() {
    vocalButton = AddSprite(gameLayer, "RoomClean_Done.png", kVocalButton);
    rewardButton = AddSprite(gameLayer, "NextBtn.png", kRewardButton);
    spinButton = AddSprite(gameLayer, "NextBtn.png", kSpinButton);
    completeButton = AddSprite(gameLayer, "RoomClean_Done.png", kCompleteButton);
    loopButton = AddSprite(gameLayer, "NextBtn.png", kLoopButton);
    drawButton = AddSprite(gameLayer, "NextBtn.png", kDrawButton);

    // Two clocks run side by side: this timer every 0.1 s and update() once a frame. Each keeps a
    // count and the director's time of its last call, so the state dump shows how both kept pace.
    schedule(
        [this](float) {
            ++ticks;
            lastTick = eng::Director::instance().time();
        },
        0.1f, "ticks");
    scheduleUpdate();
    runAction(eng::delay(kLongAction));
}

// --- touch handlers ------------------------------------------------------------------

void FrameTestLevel::onTouchBegan(eng::Vec2 location) {
    // Counted before the hit tests, so a touch that meets no button still shows in the dump.
    ++touchesBegan;
    lastTouch = location;
    // The first box that holds the point wins, so one touch sets off one thing at most.
    if (vocalButton->boundingBox().containsPoint(location)) {
        Random_Vocal();
    } else if (rewardButton->boundingBox().containsPoint(location)) {
        RewardStep(location);
    } else if (spinButton->boundingBox().containsPoint(location)) {
        // Works as a switch: if the first indicator is visible this touch hides the round
        // indication, otherwise it places both indicators and spins them.
        if (roundIndicators[1]->isVisible()) {
            Hide_Round_Indication();
        } else {
            for (int k = 1; k <= 2; ++k) roundIndicators[k]->setPosition(kIndicatorPoints[k - 1]);
            SpinIndicator(1, 0.f);
            SpinIndicator(2, kSecondSpinDelay);
        }
    } else if (completeButton->boundingBox().containsPoint(location)) {
        LevelComplete();
    } else if (loopButton->boundingBox().containsPoint(location)) {
        PlayLoopedEffect("Spray.mp3");
    } else if (drawButton->boundingBox().containsPoint(location)) {
        // One touch draws from three separate sources, so the dump can show each one's sequence.
        // The shared draw lies in 1 to 1000000, the level's own in 0 to 999999, and std::rand is
        // kept as it comes.
        sharedDraw = eng::randomInt(1, 1000000);
        randDraw = std::rand();
        ownDraw = static_cast<int>(ownEngine_() % 1000000);
    }
}

void FrameTestLevel::onTouchMoved(eng::Vec2 location) {
    ++touchesMoved;
    lastTouch = location;
}

void FrameTestLevel::onTouchEnded(eng::Vec2 location) {
    ++touchesEnded;
    lastTouch = location;
}

void FrameTestLevel::update(float) {
    ++updates;
    lastUpdate = eng::Director::instance().time();
}

// --- state dump ------------------------------------------------------------------------

void FrameTestLevel::inspect(eng::Inspector& out) const {
    // The values of the base level come first, then those of this one.
    LevelFrame::inspect(out);
    out.node("background", background);
    out.node("vocalButton", vocalButton);
    out.node("rewardButton", rewardButton);
    out.node("spinButton", spinButton);
    out.node("completeButton", completeButton);
    out.node("loopButton", loopButton);
    out.node("drawButton", drawButton);
    out.number("sharedDraw", sharedDraw);
    out.number("randDraw", randDraw);
    out.number("ownDraw", ownDraw);
    out.number("touchesBegan", touchesBegan);
    out.number("touchesMoved", touchesMoved);
    out.number("touchesEnded", touchesEnded);
    out.point("lastTouch", lastTouch);
    out.number("ticks", ticks);
    out.number("updates", updates);
    out.number("lastTick", lastTick);
    out.number("lastUpdate", lastUpdate);
    // Includes the long delay started in CreatePlayNodes for as long as it runs.
    out.number("levelActions", numberOfRunningActions());
}

// --- registration ---------------------------------------------------------------------

namespace {

// The lambda runs while the program's static objects are initialised, so linking the file is
// enough to add the level by name. It returns true only to give the constant a value.
const bool registered = [] {
    eng::SceneRegistry::add("FrameTestLevel", createLevelScene<FrameTestLevel>);
    return true;
}();

}  // namespace
