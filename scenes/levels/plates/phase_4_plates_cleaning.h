// phase_4_plates_cleaning: level 6, the plates at the sink. Five plates are
// washed one after another, then two scraps go into the dustbin.
//
//   cycle, for dishIndex 5 down to 1                          (touch part:
//     A  the plate from the basket into the basin               phase_4_plates_cleaningTouch.cpp)
//     B  the soap bottle over the basin: it pours
//     C  the sponge scrubs the plate, 155 overlapping moves
//     D  a tap on the tap: the water runs, at least 4 s
//     E  a second tap closes it; the dish stand slides in
//     F  the clean plate onto its slot in the stand
//   then  the dustbin slides in, items 6 and 7 are thrown into it, and the
//         dustbin and the basket leave: confetti, the panel opens
//
// The slides, the hand hints, the praise voice and the completion are in
// phase_4_plates_cleaning.cpp.
//
// Flags kept on the nodes themselves:
//   dishes, soapBottle, sponge, washDish  opacity 255 may be picked up now,
//                                         254 placed (or not yet in play)
// Lock nodes: `background` (all input: 0.5 s after a failed drop, 1.5 s after
// an item goes into the dustbin), `washDirt` (the 1.3 s between two rubbing
// sounds), and every item's own running action (no pick-up while it slides).
#pragma once

#include <random>

#include "engine/Types.h"
#include "game/Globals.h"
#include "scenes/levels/frame/LevelFrame.h"

class phase_4_plates_cleaning : public LevelFrame {
public:
    phase_4_plates_cleaning() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "phase_4_plates_cleaning"; }
    void inspect(eng::Inspector& out) const override;

    // The level's own praise voice takes the place of the frame's.
    void Random_Vocal() override { play_vocal(); }
    void play_vocal();
    // The next praise voice from `draws`, the minimal standard generator
    // (48271, 0, 2^31 - 1), so a seed gives the same voices on every
    // standard library.
    static const char* PickVoice(std::minstd_rand& draws);

    // --- tables (1-based; [0] unused) -----------------------------------------
    static constexpr eng::Vec2 dishHomes[7 + 1] = {
        {}, {793, 410}, {788, 429}, {813, 444}, {804, 463}, {785, 468}, {830, 400}, {813, 372},
    };
    static constexpr eng::Vec2 standSlots[5 + 1] = {
        {}, {723, 472}, {783, 479}, {848, 479}, {917, 478}, {977, 478},
    };
    // Places both parts use.
    static constexpr eng::Vec2 bottleRest{793, 406};
    static constexpr eng::Vec2 spongeRest{786, 302};
    static constexpr eng::Vec2 soapDropStart{415, 482};
    static constexpr eng::Vec2 basinSpot{403, 329};     // where the plate lies in the basin
    static constexpr eng::Vec2 rewardSpot{387, 236};
    static constexpr eng::Vec2 arrowTap{544, 591};
    static constexpr eng::Vec2 arrowStand{835, 552};
    static constexpr float slideDistance = 1024.f;     // every tool waits this far right of its place
    static constexpr int washDishZ = 1;                // the plate in the basin, under dirt and foam
    static constexpr const char* toolSound = "Tool Entry & Exit 1.mp3";

    // --- counters, stage and flags ----------------------------------------------
    int dishIndex = 0;           // the plate in turn: 5, 4, 3, 2, 1
    int binItemIndex = 0;        // the item in turn for the dustbin: 6, 7; 8 when both are in
    int nextTransition = 0;      // what tool_exit() does next, 1 to 4
    int entryStage = 0;          // what tool_entry() slides in: 1 the basket, 2 the stand
    int tapState = 0;            // 0 off, 1 may open, 2 running, 3 may close, 4 closed
    int washedCount = 0;         // plates in the stand
    unsigned loopSoundId = 0;    // the water loop, or the last rubbing sound
    bool draggingDish = false;
    bool draggingBottle = false;
    bool draggingSponge = false;
    bool draggingWashed = false;
    bool draggingBinItem = false;
    bool rubBubblesOn = false;   // the bubbles of this scrub have started
    bool washingClosed = false;  // after the fifth plate: washDish is no longer dragged
    bool dustbinPhase = false;   // the dustbin is in: items 6 and 7 may be carried

    // --- nodes ---------------------------------------------------------------------
    eng::Sprite* background = nullptr;
    eng::Sprite* basin = nullptr;
    eng::Sprite* basinWater = nullptr;
    eng::Sprite* tap = nullptr;
    eng::ParticleSystem* tapWater = nullptr;
    eng::Sprite* soapBottle = nullptr;
    eng::Sprite* sprayShadow = nullptr;
    eng::Sprite* soapDrop = nullptr;
    eng::Sprite* soapPuddle = nullptr;
    eng::Sprite* sponge = nullptr;
    eng::ParticleSystem* spongeBubbles = nullptr;
    eng::ParticleSystem* rubBubbles[2 + 1] = {};
    eng::Sprite* basket = nullptr;
    eng::Sprite* basketFront = nullptr;
    eng::Sprite* dishes[7 + 1] = {};
    eng::Sprite* dishDirt[5 + 1] = {};
    eng::Sprite* washDish = nullptr;
    eng::Sprite* washDirt = nullptr;
    eng::Sprite* foamA = nullptr;
    eng::Sprite* foamB = nullptr;
    eng::Sprite* stand = nullptr;
    eng::Sprite* standFront = nullptr;
    eng::Sprite* standPlates[5 + 1] = {};
    eng::Sprite* dustbin = nullptr;
    eng::Sprite* dustbinFront = nullptr;
    eng::Sprite* binItems[7 + 1] = {};   // only [6] and [7]: the items by their number
    eng::Sprite* arrow = nullptr;
    eng::Sprite* hand = nullptr;

private:
    static constexpr Params kFrame{
        .particleZ = 105,
        .toolCompleteParent = Params::Parent::GameLayer,
        .confettiParent = Params::Parent::GameLayer,
        .ownConfettiPoint = true,
        .confettiPoint = {568.f, 320.f},
        .indicatorCount = 0,
        .completionFlag = &isKitchenViewComplet,
    };

    // The praise voices' draws, seeded at set-up by the run's seed.
    std::minstd_rand voiceDraws;

    // The hand's gestures.
    enum class Gesture {
        BasketToBasin, BottleToBasin, SpongeToBasin, SpongeAgain, BasinToStand, BasketToDustbin, NextItem,
    };

    // --- set-up (phase_4_plates_cleaning.cpp) -------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void AfterFrameSetUp() override;
    void CreateSink();
    void CreateTools();
    void CreateBasketAndStand();
    void CreateDustbin();
    void CreateHints();

    // --- the slides (phase_4_plates_cleaning.cpp) ---------------------------------------
    void tool_entry();
    void tool_exit();
    void BottleEntry();
    void BasketReturn();
    void DustbinEntry();
    void DustbinExitAndCompletion();
    void MenuButtonAction();

    // --- hints and rewards (phase_4_plates_cleaning.cpp) --------------------------------
    void StartGesture(Gesture gesture, float delaySeconds = 0.f, bool scaleFirst = true);
    void StopHand();
    void StepReward(eng::Vec2 point);
    bool AnyDragging() const;

    // --- touch handlers (phase_4_plates_cleaningTouch.cpp) ------------------------------
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;
    void TakePlate(eng::Vec2 p);
    bool TakeBottle(eng::Vec2 p);
    bool TakeSponge(eng::Vec2 p);
    bool TapTheTap(eng::Vec2 p);
    void TakeWashedPlate(eng::Vec2 p);
    void TakeBinItem(eng::Vec2 p);
    void MovePlate(eng::Vec2 p);
    void MoveBottle(eng::Vec2 p);
    void MoveSponge(eng::Vec2 p);
    void ScrubDone();
    void MoveWashedPlate(eng::Vec2 p);
    void MoveBinItem(eng::Vec2 p);
    void ReturnItem(eng::Sprite* item, eng::Vec2 place, eng::ActionPtr cleanUp);
};
