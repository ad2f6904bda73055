// RoomCleaningView: level 1, the bedroom. Nine heaps of dust into a dustbin,
// a cleaning robot dressed up in a popup and steered over four dusty spots,
// then four tools one after another.
//
//   heaps     nine heaps carried onto the arrow over the dustbin (RoomCleaningView.cpp)
//   popup     three kinds of accessory, five choices each, done (RoomCleaningRobot.cpp)
//   robot     steered over four spots until they are gone       (RoomCleaningRobot.cpp)
//   tool 1    water jug and floor towel: dolls, two puddles     (RoomCleaningTools.cpp)
//   tool 2    spider mop: four cobwebs                          (RoomCleaningTools.cpp)
//   tool 3    spray bottle: ten stains, 53 drops shown          (RoomCleaningTools.cpp)
//   tool 4    drying towel: the 53 drops wiped, then complete   (RoomCleaningTools.cpp)
//
// Flags kept on the nodes themselves:
//   dustPiles      opacity 254 not yet takeable, 255 takeable; parked once thrown
//   kindButtons,   opacity 255 may be tapped, 254 the one selected (or the popup
//   choiceButtons  is closing)
//   doneButton     visible once every kind has an accessory; 254 once tapped
//   robot          opacity 255 may be steered (254 while it drives in or away);
//                  tag 1 while steered
//   robotDusts     opacity 255 down to 3 as the robot rubs; 0 once gone
//   tools          opacity 255 may be taken; tag 1 while held
//   floorTowel     opacity 255 may be tapped or dragged; tag 1 while dragged
//   puddles, cobwebs  visible and losing opacity while rubbed; hidden once gone
//   stains         255 may be sprayed, 254 done (fading away)
// Lock nodes: `background` (the heaps' and the popup's input lock, and the
// sound lock of the robot and of tools 1, 2 and 4).
#pragma once

#include "engine/Types.h"
#include "scenes/levels/frame/LevelFrame.h"

class RoomCleaningView : public LevelFrame {
public:
    RoomCleaningView() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "RoomCleaningView"; }
    void inspect(eng::Inspector& out) const override;

    // --- tables (1-based; [0] unused) -------------------------------------------
    static constexpr eng::Vec2 dustSpots[9 + 1] = {
        {}, {336, 202}, {497, 217}, {699, 222}, {469, 416}, {1013, 315}, {763, 140}, {389, 117}, {633, 135}, {833, 232},
    };
    // In the dustbin's own space.
    static constexpr eng::Vec2 binDustSlots[9 + 1] = {
        {}, {54, 120}, {47, 117}, {85, 115}, {76, 114}, {60, 128}, {42, 110}, {52, 121}, {52, 121}, {66, 120},
    };
    static constexpr eng::Vec2 toolHomes[4 + 1] = {{}, {247, 286}, {136, 227}, {145, 211}, {127, 247}};

    static constexpr int kPiles = 9;
    static constexpr int kSpots = 4;
    static constexpr int kStains = 10;
    static constexpr int kDrops = 53;

    // --- members: the heaps ---------------------------------------------------------
    bool pileDragging = false;
    int selectedPile = 0;     // 1 to 9, the heap being carried (or last carried)
    int pilesThrown = 0;

    // --- members: the popup and the robot --------------------------------------------
    bool robotPopupOpen = false;
    int robotCategory = 0;    // 1 to 3, the kind of accessory the popup shows

    // --- members: the tools --------------------------------------------------------
    int toolStage = 0;        // 1 to 4
    bool towelDraggable = false;
    bool puddlesPoured = false;
    int stainIndex = 0;       // 1 to 10, the stain being sprayed
    int stainDrops[kStains + 1] = {};
    int dropTarget = 0;       // the last drop that may show for the current stain
    int dropCount = 0;        // drops shown in stage 3, then drops wiped in stage 4

    // --- nodes -------------------------------------------------------------------
    eng::Sprite* background = nullptr;
    eng::ParticleSystem* starParticle = nullptr;
    eng::Sprite* wallClock = nullptr;
    eng::Sprite* wallFrame = nullptr;
    eng::Sprite* stains[kStains + 1] = {};
    eng::Sprite* waterDrops[kDrops + 1] = {};
    eng::Sprite* robotDusts[kSpots + 1] = {};
    eng::Sprite* dustPiles[kPiles + 1] = {};
    eng::Sprite* dustbin = nullptr;
    eng::Sprite* dustbinBack = nullptr;
    eng::Sprite* binDust[kPiles + 1] = {};
    eng::Sprite* cobwebs[4 + 1] = {};
    eng::Sprite* arrow = nullptr;
    eng::Sprite* probe = nullptr;
    eng::Sprite* robot = nullptr;
    eng::ParticleSystem* robotDustParticle = nullptr;
    eng::Sprite* robotItems[3 + 1] = {};
    eng::Sprite* puddles[2 + 1] = {};
    eng::Sprite* tools[4 + 1] = {};
    eng::ParticleSystem* sprayParticle = nullptr;
    eng::Sprite* dolls[2 + 1] = {};
    eng::ParticleSystem* dollWaterParticle = nullptr;
    eng::Sprite* floorTowel = nullptr;
    eng::ParticleSystem* waterRemoveParticle = nullptr;
    eng::Sprite* hand = nullptr;

    // the robot popup (made by createPopup)
    eng::Sprite* robotPopup = nullptr;
    eng::Sprite* doneButton = nullptr;
    eng::Sprite* kindButtons[3 + 1] = {};
    eng::Sprite* choiceButtons[5 + 1] = {};
    eng::Sprite* popupRobot = nullptr;
    eng::Sprite* popupItems[3 + 1] = {};

private:
    static constexpr Params kFrame{.particleZ = 50,
                                   .toolCompleteParent = Params::Parent::GameLayer,
                                   .confettiParent = Params::Parent::Level,
                                   .indicatorCount = 10,
                                   .indicatorZ = 10};

    // --- set-up (RoomCleaningView.cpp) ------------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void AfterFrameSetUp() override;
    void CreateHeaps();

    // --- touch handlers (RoomCleaningView.cpp) ------------------------------------------
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;

    // --- the heaps (RoomCleaningView.cpp) ------------------------------------------------
    bool TakePile(eng::Vec2 location);
    void CarryPile(eng::Vec2 location);
    void ThrowPile(int k);
    void DropPileShort();
    void ShowPileIndicators();

    // --- the popup and the robot (RoomCleaningRobot.cpp) -----------------------------------
    void CreateRobot();
    void createPopup();
    void PopupTouch(eng::Vec2 location);
    void KindTap(int c);
    void ChoiceTap(int b);
    void DoneTap();
    bool TakeRobot(eng::Vec2 location);
    void SteerRobot(eng::Vec2 location);
    void ReleaseRobot();
    void StartRobotPulse();

    // --- the tools (RoomCleaningTools.cpp) --------------------------------------------------
    void CreateStains();
    void CreateCobwebs();
    void CreateTools();
    void ToolCome();
    bool TakeTool(eng::Vec2 location);
    void DragTool(eng::Vec2 location);
    void ReleaseTool();
    void ToolLeaves();
    void StartToolPulse(eng::Sprite* tool);
    // stage 1
    bool TowelTouch(eng::Vec2 location);
    void TowelDone();
    void CallIndication(int index);
    void StopHand();
    void DragTowel(eng::Vec2 location);
    void TowelIntoJug();
    void ReleaseTowel();
    void JugStart();
    void JugMove();
    void Pour(int k);
    void PourDone();
    // stages 2 to 4
    void MopStart();
    void MopMove();
    void SprayStart();
    void SprayMove();
    void StainDone();
    void WipeMove();

    // --- helpers (RoomCleaningView.cpp) --------------------------------------------------
    eng::Sprite* CurrentTool() const;
    bool Holding() const;                          // a heap, the robot, the towel or a tool
    void ShowIndicatorAt(int k, eng::Vec2 at, float delaySeconds = 0.f);  // stopped, placed, spinning
    void HideIndicator(int k);
    void StopAllSounds();                          // every effect, the level's loops too
};
