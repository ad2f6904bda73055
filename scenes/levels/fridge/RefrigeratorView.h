// RefrigeratorView: level 3, the refrigerator. Six stages in a fixed order:
//
//   stage 1  open       tap the closed door               (RefrigeratorView.cpp)
//   stage 2  spoiled    twelve foods into the dustbin     (RefrigeratorView.cpp)
//   stage 3  spray      eleven cleaning drops             (RefrigeratorViewClean.cpp)
//   stage 4  sponge     thirty foam bubbles, all fades    (RefrigeratorViewClean.cpp)
//   stage 5  fresh      twelve fresh foods to their ghosts (RefrigeratorViewFood.cpp)
//   stage 6  decorate   stickers on the closed door, Done (RefrigeratorViewFood.cpp)
//
// Flags kept on the nodes themselves:
//   closedDoor      opacity 255 may be tapped, 254 not (yet, or any more)
//   spoiledFood     opacity 254 not yet, 255 may be taken, 0 binned; tag 1 carried
//   sprayBottle, sponge  opacity 255 may be taken, 254 not; tag 1 carried
//   cleanDrops      opacity 0 not yet sprayed (the rest fading in or done)
//   dirtSpots       opacity 255 not yet touched by the sponge, 254 touched
//   foamBubbles     hidden: not yet raised
//   freshGhosts     opacity 255 filled by its food; tag = its number
//   freshFood       opacity 255 may be taken, 0 placed; tag = its number while carried
//   stickers        opacity 255 may be tapped, 254 not
//   doneButton, doorSticker  opacity 255 live, 254 after Done; doorSticker tag 1 dragged
// Lock node: `background` (picking food and stickers, the sponge's sound).
#pragma once

#include "engine/Types.h"
#include "scenes/levels/frame/LevelFrame.h"

class RefrigeratorView : public LevelFrame {
public:
    RefrigeratorView() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "RefrigeratorView"; }
    void inspect(eng::Inspector& out) const override;

    // --- tables the stages share (1-based; [0] unused) -----------------------
    static constexpr eng::Vec2 spoiledHomes[12 + 1] = {
        {},         {706, 549}, {825, 551}, {934, 547}, {1016, 517}, {694, 426}, {824, 424},
        {933, 426}, {1024, 419}, {702, 303}, {819, 303}, {930, 309}, {1022, 305},
    };
    static constexpr eng::Vec2 basketSlots[12 + 1] = {
        {},        {153, 365}, {253, 365}, {421, 362}, {236, 82}, {310, 92}, {238, 87},
        {339, 355}, {334, 88}, {282, 92},  {231, 83},  {292, 90}, {331, 94},
    };
    static constexpr eng::Vec2 toolRest{279, 384};  // the spray bottle's; the sponge rests 30 lower

    // --- members -------------------------------------------------------------
    int selectedSpoiled = 1;   // the spoiled food picked last, 1 to 12
    int binnedCount = 0;       // spoiled foods in the dustbin
    int stepCount = 0;         // drops, bubbles or fresh foods done in the current stage
    int selectedFresh = 1;     // the fresh food picked last, 1 to 12
    bool freshDragging = false;

    eng::Sprite* background = nullptr;
    eng::ParticleSystem* ambientParticle = nullptr;
    eng::Sprite* fridgeInside = nullptr;
    eng::Sprite* dirtSpots[11 + 1] = {};
    eng::Sprite* spoiledFood[12 + 1] = {};
    eng::Sprite* freshGhosts[12 + 1] = {};
    eng::Sprite* cleanDrops[11 + 1] = {};
    eng::Sprite* foamBubbles[30 + 1] = {};
    eng::Sprite* closedDoor = nullptr;
    eng::Sprite* openDoor = nullptr;
    eng::Sprite* doorSticker = nullptr;
    eng::Sprite* doneButton = nullptr;
    eng::Sprite* basket = nullptr;
    eng::Sprite* basketFront = nullptr;
    eng::Sprite* freshFood[12 + 1] = {};
    eng::Sprite* dustbin = nullptr;
    eng::Sprite* dustbinFront = nullptr;
    eng::Sprite* binnedFood[12 + 1] = {};
    eng::Sprite* stickerPanel = nullptr;
    eng::Sprite* stickers[9 + 1] = {};
    eng::Sprite* sprayBottle = nullptr;
    eng::Sprite* sprayJet = nullptr;
    eng::Sprite* sponge = nullptr;
    eng::Sprite* dropArrow = nullptr;
    eng::Sprite* probe = nullptr;

private:
    static constexpr Params kFrame{.particleZ = 50, .indicatorCount = 15, .indicatorZ = 10};
    static constexpr int kFreshSlideTag = 31;  // a fresh food's slide into the basket

    // --- set-up (RefrigeratorView.cpp) ----------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void AfterFrameSetUp() override;
    void CreateFridge();
    void CreateBasketAndBin();
    void CreateToolsAndStickers();

    // --- touch handlers (RefrigeratorView.cpp) ----------------------------------------
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;

    void ToolCome(int stage);

    // --- stages 1 and 2 (RefrigeratorView.cpp) -----------------------------------------
    bool DoorTap(eng::Vec2 location);
    void DustbinArrived();
    bool TakeSpoiled(eng::Vec2 location);
    void CarrySpoiled(eng::Vec2 location);
    void BinSpoiled(int k);
    void DropSpoiledShort();
    void ShowSpoiledIndicators();

    // --- stages 3 and 4 (RefrigeratorViewClean.cpp) ------------------------------------
    bool TakeSpray(eng::Vec2 location);
    void SprayMove(eng::Vec2 location);
    void SprayDone();
    void ReleaseSpray();
    bool TakeSponge(eng::Vec2 location);
    void SpongeMove(eng::Vec2 location);
    void SpongeDone();
    void ReleaseSponge();

    // --- stages 5 and 6, the end (RefrigeratorViewFood.cpp) ----------------------------
    bool TakeFresh(eng::Vec2 location);
    void CarryFresh(eng::Vec2 location);
    void PlaceFresh(int k);
    void DropFreshShort();
    void HideUnfilledGhosts();
    void StickersCome();
    bool StickerTap(eng::Vec2 location);
    bool DoneTap(eng::Vec2 location);
    bool TakeDoorSticker(eng::Vec2 location);
    void DragDoorSticker(eng::Vec2 location);
    void ReleaseDoorSticker();

    // --- helpers ---------------------------------------------------------------------
    void ShowIndicatorAt(int k, eng::Vec2 at);   // stopped, placed, shown and spinning
    void HideIndicator(int k);
    static bool Busy(const eng::Node* node) { return node->numberOfRunningActions() > 0; }

    unsigned sprayLoopId = 0;  // "Spray.mp3" while the bottle is held
};
