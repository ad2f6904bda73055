// KitchenClean_View: level 2, the kitchen. Four stages, each bringing its own
// tool onto the screen:
//
//   stage 1  dustbin     nine pieces of litter onto its mouth  (KitchenClean_View.cpp)
//   stage 2  toy basket  five toys into it                     (KitchenClean_View.cpp)
//   stage 3  steam mop   five floor stains, 4 s each           (KitchenClean_ViewMop.cpp)
//   stage 4  tool tray   spray, towel, sponge, towel           (KitchenClean_ViewTray.cpp)
//   then     complete    cheer, confetti, the panel open       (KitchenClean_ViewTray.cpp)
//
// Flags kept on the nodes themselves:
//   litter, floorToys  opacity 254 not yet ready, 255 can be picked, 0 put away;
//                      tag 1 while it follows a finger
//   steamMop           opacity 255 ready, 254 entering or scrubbing; tag 1 held
//   trayTools          opacity 255 ready, 254 entering or finished; tag 1 held
//   stains             mop stains 0 once scrubbed; spray and soap stains lose
//                      opacity with each foam step down to their done level
// Lock node: `background` (0.3 s after a failed drop, 0.1 s after each foam
// step, the last 0.5 s before the completion). A container (dustbin, basket)
// takes drops only once it has arrived: while it runs no action.
#pragma once

#include "engine/Types.h"
#include "scenes/levels/frame/LevelFrame.h"

class KitchenClean_View : public LevelFrame {
public:
    KitchenClean_View() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "KitchenClean_View"; }
    void inspect(eng::Inspector& out) const override;

    // --- tables the stages share (design points, 1-based; [0] unused) ----------
    static constexpr eng::Vec2 litterHomes[9 + 1] = {
        {}, {117, 251}, {743, 535}, {930, 211}, {813, 47}, {1045, 101},
        {411, 85}, {270, 279}, {919, 538}, {732, 270},
    };
    static constexpr eng::Vec2 floorToyHomes[5 + 1] = {
        {}, {148, 557}, {469, 297}, {289, 87}, {1026, 288}, {1016, 552},
    };
    static constexpr eng::Vec2 kToolSlotsDesign[4 + 1] = {{}, {974, 222}, {979, 164}, {982, 171}, {979, 164}};

    // --- members ---------------------------------------------------------------
    int selectedLitter = 1;   // the piece picked last, 1 to 9
    int stageCount = 0;       // pieces binned, toys basketed or mop stains done
    int selectedToy = 1;      // the toy picked last, 1 to 5
    int toolIndex = 1;        // the current tray tool, 1 to 4
    int foamCount = 0;        // bubbles made in the current foam stage
    int wipedCount = 0;       // bubbles wiped in the current towel stage
    eng::Vec2 toolSlots[4 + 1] = {};  // view-scaled rest places of the tray tools

    eng::Sprite* background = nullptr;
    eng::Sprite* mopStains[5 + 1] = {};
    eng::Sprite* soapStains[5 + 1] = {};
    eng::Sprite* sprayStains[3 + 1] = {};
    eng::Sprite* floorToys[5 + 1] = {};
    eng::Sprite* litter[9 + 1] = {};
    eng::Sprite* dustbin = nullptr;
    eng::Sprite* dustbinFront = nullptr;
    eng::Sprite* binnedLitter[9 + 1] = {};
    eng::Sprite* toyBasket = nullptr;
    eng::Sprite* basketFront = nullptr;
    eng::Sprite* basketToys[5 + 1] = {};
    eng::Sprite* steamMop = nullptr;
    eng::ParticleSystem* mopWater = nullptr;
    eng::Sprite* probe = nullptr;
    eng::Sprite* trayBack = nullptr;
    eng::Sprite* trayTools[4 + 1] = {};
    eng::Sprite* trayFront = nullptr;
    eng::ParticleSystem* waterSpray = nullptr;
    eng::ParticleSystem* spongeFoam = nullptr;

private:
    static constexpr Params kFrame{.particleZ = 30,
                                   .toolCompleteParent = Params::Parent::Level,
                                   .indicatorCount = 10,
                                   .indicatorZ = 100};

    // --- set-up (KitchenClean_View.cpp) ------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void AfterFrameSetUp() override;
    void CreateDirt();
    void CreateLitterAndToys();
    void CreateContainers();
    void CreateTools();

    // --- touch handlers (KitchenClean_View.cpp) ------------------------------------
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;

    // --- stage entry (KitchenClean_View.cpp) -------------------------------------------
    void ToolCome(int stage);

    // --- stages 1 and 2: litter and toys (KitchenClean_View.cpp) ----------------------
    bool PickLitter(eng::Vec2 location);
    void CarryLitter(eng::Vec2 location);
    void DropLitter();
    bool PickToy(eng::Vec2 location);
    void CarryToy(eng::Vec2 location);
    void DropToy();

    // --- stage 3: the steam mop (KitchenClean_ViewMop.cpp) -----------------------------
    bool PickMop();
    void MoveMop();
    void ScrubStain(int k);
    void StainDone(int k);
    void ReleaseMop();
    void MopReady();

    // --- stage 4: the tray tools (KitchenClean_ViewTray.cpp) ---------------------------
    bool PickTool();
    void MoveTool(eng::Vec2 location);
    void MoveFoamTool();
    void MoveTowel();
    void ReleaseTool();
    void ToolComplete();
    void TrayPicture(int k);

    // --- helpers -----------------------------------------------------------------------
    eng::Sprite* CurrentTool() const;
    void ShowIndicatorAt(int k, eng::Vec2 at);   // placed and spinning at once
    void HideIndicator(int k);                   // stopped and hidden
    float CarryTop(const eng::Sprite* sprite) const;  // the highest y a carried node may take
    void StopAllEffects();                       // every effect, the level's loops with them
};
