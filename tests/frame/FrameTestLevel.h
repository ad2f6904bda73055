// FrameTestLevel: a test fixture, not a level of the game. The smallest level
// on the frame, with one button per shared step, so the frame's scenarios
// (tests/scenarios/frame/) can reach each step by touch. It is linked only
// into the test copy of the game (tidyhome_frametest, tests/frame/), which
// starts it with `--start FrameTestLevel`; the shipped game does not know it.
#pragma once

#include <random>

#include "scenes/levels/frame/LevelFrame.h"

class FrameTestLevel : public LevelFrame {
public:
    FrameTestLevel() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "FrameTestLevel"; }
    void inspect(eng::Inspector& out) const override;

    // --- members -------------------------------------------------------------
    eng::Sprite* background = nullptr;
    eng::Sprite* vocalButton = nullptr;     // Random_Vocal()
    eng::Sprite* rewardButton = nullptr;    // RewardStep() at the touch
    eng::Sprite* spinButton = nullptr;      // SpinIndicator() on marks 1 and 2, or Hide_Round_Indication()
    eng::Sprite* completeButton = nullptr;  // LevelComplete()
    eng::Sprite* loopButton = nullptr;      // PlayLoopedEffect(), the spray's hiss
    eng::Sprite* drawButton = nullptr;      // one draw from each kind of generator
    int sharedDraw = 0;                     // the shared engine
    int randDraw = 0;                       // the C library's rand()
    int ownDraw = 0;                        // a level's own minimal-standard generator
    int touchesBegan = 0;
    int touchesMoved = 0;
    int touchesEnded = 0;
    eng::Vec2 lastTouch;                    // gameLayer space
    int ticks = 0;                          // a repeating timer of the level layer
    int updates = 0;                        // the level layer's per-frame update
    double lastTick = 0;                    // clock time of the last tick and update
    double lastUpdate = 0;

private:
    static constexpr Params kFrame{.particleZ = 50, .indicatorCount = 2, .indicatorZ = 10};

    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;
    void update(float dt) override;

    std::minstd_rand ownEngine_;
};
