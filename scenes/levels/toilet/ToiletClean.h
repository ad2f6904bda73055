// ToiletClean: level 4, the toilet. Six tools taken one after another from the
// tool panel on the left, then six pieces of litter into the dustbin, then a
// toilet roll picked in a popup.
//
//   stage 1  germ spray       four germs shrink away        (ToiletClean.cpp)
//   stage 2  cleaner bottle   25 of 30 marks under the mask (ToiletCleanMask.cpp)
//   stage 3  scrubbing brush  ten drops pop up              (ToiletCleanMask.cpp)
//   stage 4  foam brush       fifty foam points, the clock  (ToiletCleanMask.cpp)
//   stage 5  flush handle     onto the cistern, then a tap  (ToiletCleanFloor.cpp)
//   stage 6  towel            five floor stains             (ToiletCleanFloor.cpp)
//   stage 7  dustbin          six pieces of litter          (ToiletCleanFloor.cpp)
//   then     toilet roll      choose one, done: complete    (ToiletCleanFloor.cpp)
//
// Flags kept on the nodes themselves:
//   toolBoxes     opacity 255 the box whose tool may be taken now, 254 not now
//   toolIcons     opacity 255 the current tool, 100 the others
//   heldTools     tag 1 while a finger drags it; tool 5 opacity 255 = placed, tappable
//   probe         tag 1 and opacity 254 while cleaner pours (stage 2)
//   germs, maskMarks  opacity 255 not yet touched, 254 touched
//   trashItems    opacity 254 not yet active, 255 can be taken, 0 thrown away
//   useRoll       opacity 255 tappable
//   rollChoices   opacity 255 selectable, 254 chosen (or no longer selectable)
// Lock nodes: `background` (input and sound locks of every stage), `probe`
// (the 1.02 s pouring sound), a held tool's running action (no take while it
// flies home).
#pragma once

#include "engine/Types.h"
#include "scenes/levels/frame/LevelFrame.h"

class ToiletClean : public LevelFrame {
public:
    ToiletClean() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "ToiletClean"; }
    void inspect(eng::Inspector& out) const override;

    // Stage 2's erasing: one "Sv_Brush.png" stamp per point of path length from
    // `from` to `to` (shifted by `offset`), cut out of `canvas` in a single
    // begin / end pass. Nothing is drawn for a path of 2 points or less.
    // Returns the number of stamps drawn.
    static int EraseAlong(eng::RenderTexture* canvas, eng::Vec2 from, eng::Vec2 to, eng::Vec2 offset);

    // --- tables the stages share (1-based; [0] unused) -----------------------
    static constexpr eng::Vec2 toolSlotPoints[6 + 1] = {
        {}, {73, 446}, {73, 326}, {73, 206}, {73, 86}, {73, 446}, {73, 326},
    };
    static constexpr eng::Vec2 trashSpots[6 + 1] = {
        {}, {879, 259}, {823, 84}, {1059, 429}, {879, 382}, {789, 571}, {328, 547},
    };
    static constexpr eng::Vec2 binSlots[6 + 1] = {
        {}, {101, 197}, {136, 167}, {123, 134}, {80, 125}, {97, 162}, {79, 174},
    };

    // --- members -------------------------------------------------------------
    int toolStage = 0;         // 1 to 6 tool stages, 7 the dustbin
    int stageCount = 0;        // progress of stages 3, 4, 6 and 7
    int selectedTrash = 0;     // the piece of litter last taken, 1 to 6
    int maskHits = 0;          // check marks touched in stage 2
    bool maskReady = false;    // the stage-2 snapshot has been taken
    bool rollPopupOpen = false;
    bool clockBusy = false;    // the clock runs: every touch is ignored

    eng::Sprite* background = nullptr;
    eng::ParticleSystem* sparkleParticle = nullptr;
    eng::Sprite* toiletSprite = nullptr;
    eng::Sprite* water = nullptr;
    eng::Sprite* germs[4 + 1] = {};
    eng::Sprite* dirts[6 + 1] = {};
    eng::Sprite* cleanDrops[10 + 1] = {};
    eng::Sprite* liquid = nullptr;
    eng::Sprite* maskMarks[30 + 1] = {};
    eng::Sprite* foamPoints[50 + 1] = {};
    eng::Sprite* floorStains[5 + 1] = {};
    eng::Sprite* trashItems[6 + 1] = {};
    eng::Sprite* dustbin = nullptr;
    eng::Sprite* binItems[6 + 1] = {};
    eng::Sprite* rollStand = nullptr;
    eng::Sprite* useRoll = nullptr;
    eng::RenderTexture* maskCanvas = nullptr;
    eng::Vec2 prevBrushPoint, curBrushPoint;
    eng::Sprite* arrow = nullptr;
    eng::Sprite* probe = nullptr;

    // the tool panel
    eng::Sprite* sidePanel = nullptr;
    eng::Sprite* toolBoxes[6 + 1] = {};
    eng::Sprite* toolIcons[6 + 1] = {};
    eng::Sprite* heldTools[6 + 1] = {};
    eng::Sprite* brushAnim = nullptr;
    eng::ParticleSystem* sprayParticle = nullptr;
    eng::ParticleSystem* cleanerParticle = nullptr;
    eng::ParticleSystem* dustParticle = nullptr;

    // the clock pause (made by Clockpopup)
    eng::Sprite* clockShade = nullptr;
    eng::Sprite* clock = nullptr;
    eng::Sprite* slowHand = nullptr;
    eng::Sprite* fastHand = nullptr;

    // the toilet-roll popup (made by TissuePopup)
    eng::Sprite* rollShade = nullptr;
    eng::Sprite* rollPopup = nullptr;
    eng::Sprite* doneButton = nullptr;
    eng::Sprite* rollChoices[6 + 1] = {};

private:
    static constexpr Params kFrame{.particleZ = 50, .indicatorCount = 15, .indicatorZ = 20};

    // --- set-up (ToiletClean.cpp) --------------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void CreateToilet();
    void CreateFloor();
    void CreateSidePanel();

    // --- touch handlers (ToiletClean.cpp) --------------------------------------------
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;

    // --- the tool rules (ToiletClean.cpp) ----------------------------------------------
    bool TakeTool(eng::Vec2 location);
    void DragTool(eng::Vec2 location);
    void ReleaseTool();
    void FinishToolStage();
    void ToolChange();

    // --- stage 1 (ToiletClean.cpp) --------------------------------------------------------
    void GermSprayStart();
    void GermSprayMove();

    // --- stages 2 to 4 and the clock (ToiletCleanMask.cpp) -------------------------------
    void CleanerStart(eng::Vec2 location);
    void CleanerMove(eng::Vec2 location);
    void VisitMask();
    void CleanerDone();
    void LiquidFinish();
    void BrushStart();
    void BrushMove();
    void FoamMove();
    void Clockpopup();
    void ClockDone();

    // --- stages 5 to 7, the roll and the end (ToiletCleanFloor.cpp) ------------------------
    void FlushStart();
    void FlushMove();
    bool FlushTap(eng::Vec2 location);
    void TowelStart();
    void TowelMove();
    void DustbinOpened();
    bool TakeTrash(eng::Vec2 location);
    void CarryTrash(eng::Vec2 location);
    void ThrowTrash(int k);
    void DustbinLeaves();
    void DropTrashShort();
    void ShowTrashIndicators();
    bool RollTap(eng::Vec2 location);
    void TissuePopup();
    void RollPopupTouch(eng::Vec2 location);
    void RollDone();

    // --- helpers ---------------------------------------------------------------------
    eng::Sprite* CurrentTool() const;
    void ShowIndicatorAt(int k, eng::Vec2 at);   // placed, shown at once, spinning
    void HideIndicator(int k);
    void Unsqueeze();                            // the running scene at vertical scale 1
    void Resqueeze();                            // the banner's squeeze back ("AdScale")
};
