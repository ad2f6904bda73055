// CottonCandyView: level 10, the cotton-candy stall. Six stages, each a scene of
// its own: the same class is built anew for every stage and the global
// WhichInnerLevel says which stage the new instance shows. Only the globals
// carry the child's choices from one stage to the next.
//
//   stage 1  fruit strip      slides past once, a tap chooses   (CottonCandyChoice.cpp)
//   stage 2  candy popup      a touch on one of five kinds      (CottonCandyChoice.cpp)
//   stage 3  candy machine    jar, switch, winding the stick    (CottonCandyMachine.cpp)
//   stage 4  decorating       four categories of ten items      (CottonCandyDecorate.cpp)
//   stage 5  packing          both items into the bag           (CottonCandyPay.cpp)
//   stage 6  paying           the card through the slot: done   (CottonCandyPay.cpp)
//   frame    set-up, touch routing, Next, hints, rewards        (CottonCandyView.cpp)
//
// Flags kept on the nodes themselves:
//   nextButton           visible once the stage's task is done; a running
//                        action while it bounces (one Next per tap)
//   fruitPanels, candyOptions, itemButtons
//                        opacity 255 selectable, 254 the current choice
//   fruitPanel, stick, useItem1, useItem2, bankCard
//                        opacity 255 can be picked up, 254 not (now);
//                        tag 1 while the finger holds it
//   machine              opacity 255 while its switch may be pressed
// Lock node: `background` (the strip's and the list's slides, the 0.6 s, 0.3 s
// and 2 s locks after a choice).
#pragma once

#include "engine/Types.h"
#include "engine/Widgets.h"
#include "scenes/levels/frame/LevelFrame.h"

class CottonCandyView : public LevelFrame {
public:
    CottonCandyView() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "CottonCandyView"; }
    void inspect(eng::Inspector& out) const override;

    // The choices as the pictures read them; a value out of range reads as 1.
    static int Stage();
    static int Flavour();
    static int CandyKind();
    static int ChosenItem(int category);

    // --- frame members (every stage) ---------------------------------------------
    eng::Sprite* background = nullptr;
    eng::Sprite* backgroundFront = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::ParticleSystem* nextButtonParticle = nullptr;
    eng::Sprite* hand = nullptr;
    eng::Sprite* roundMark = nullptr;
    eng::Sprite* probe = nullptr;
    eng::ParticleSystem* magicParticle = nullptr;
    eng::Vec2 touchStart;   // level layer space
    int itemsApplied = 0;

    // --- stage 1: the fruit strip ---------------------------------------------------
    eng::ScrollView* fruitScroll = nullptr;
    eng::Sprite* fruitPanels[10 + 1] = {};
    eng::Sprite* fruitChecks[10 + 1] = {};

    // --- stage 2: the candy popup --------------------------------------------------
    eng::Sprite* candyPopup = nullptr;
    eng::Sprite* candyOptions[5 + 1] = {};
    eng::Sprite* optionCheck = nullptr;

    // --- stage 3: the machine --------------------------------------------------------
    eng::Sprite* machine = nullptr;
    eng::Sprite* fruitInMachine = nullptr;
    eng::Sprite* candyFrame = nullptr;
    eng::Sprite* stick = nullptr;
    eng::Sprite* candy = nullptr;              // also stages 4 and 5, on the holder
    eng::ParticleSystem* candyStars = nullptr;  // also stages 4 and 5
    eng::Sprite* fruitPanel = nullptr;
    eng::Sprite* fruitPanelTop = nullptr;
    eng::ParticleSystem* fruitFall = nullptr;

    // --- stage 4: decorating -------------------------------------------------------------
    eng::Sprite* standBack = nullptr;
    eng::Sprite* standFront = nullptr;
    eng::Sprite* dish = nullptr;               // also stage 5
    eng::Sprite* useItem1 = nullptr;           // also stage 5 (the dish item)
    eng::Sprite* useItem2 = nullptr;           // also stage 5 (the holder)
    eng::Sprite* useItem3 = nullptr;
    eng::Sprite* useItem4 = nullptr;
    eng::Sprite* toolPanel = nullptr;
    eng::Sprite* toolButtons[4 + 1] = {};
    eng::Sprite* itemPanel = nullptr;
    eng::ScrollView* itemScroll = nullptr;
    eng::Sprite* itemButtons[10 + 1] = {};
    int toolCategory = 0;
    bool itemListOpen = false;
    bool decorationDone = false;

    // --- stage 5: packing ----------------------------------------------------------------
    eng::Sprite* bagBack = nullptr;
    eng::Sprite* bagFront = nullptr;
    eng::Sprite* standBox = nullptr;
    eng::Sprite* candyPack = nullptr;
    int packedCount = 0;

    // --- stage 6: paying ------------------------------------------------------------------
    eng::Sprite* billMachine = nullptr;
    eng::Sprite* bill = nullptr;
    eng::Sprite* cardMachine = nullptr;
    eng::Label* successLabel = nullptr;
    eng::Sprite* bankCard = nullptr;

private:
    static constexpr Params kFrame{.particleZ = 30, .indicatorCount = 0};

    // --- frame (CottonCandyView.cpp) ---------------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;
    bool NextTap(eng::Vec2 location);
    void CallIndication(int n);
    void HideIndication();
    void Reward(eng::Vec2 point);          // the reward step and a praise voice
    void StageDone();                      // stages 4 and 5: count, cheer, confetti, Next
    void StopLoop(unsigned& id);           // a looped effect and every other effect
    bool IsTap() const;                    // the touch ended less than 10 points from its start

    // --- stages 1 and 2 (CottonCandyChoice.cpp) -------------------------------------------
    void CreateFruitStrip();
    void FruitTap();
    void CreateCandyPopup();
    bool CandyOptionTouch(eng::Vec2 location);

    // --- stage 3 (CottonCandyMachine.cpp) --------------------------------------------------
    void CreateMachine();
    void MachineBegan(eng::Vec2 location);
    void MachineMoved(eng::Vec2 location);
    void MachineEnded();
    void PourFruit();
    void WindStep();
    void CandyDone();

    // --- stage 4 (CottonCandyDecorate.cpp) -------------------------------------------------
    void CreateDecoration();
    bool CategoryTouch(eng::Vec2 location);
    void PanelInOut();
    void FillItemList();
    void ListTease();
    void ItemTap();
    void ApplyItem(int k);

    // --- stages 5 and 6 (CottonCandyPay.cpp) -------------------------------------------------
    void CreatePacking();
    void PackBegan(eng::Vec2 location);
    void PackMoved(eng::Vec2 location);
    void PackEnded();
    void PackItem(eng::Sprite* item);
    void StartIdlePulse(eng::Sprite* item);
    void CreatePaying();
    void PayBegan(eng::Vec2 location);
    void PayMoved(eng::Vec2 location);
    void PayEnded();
    void CardIn();
    void StartCardPulse();

    eng::Sprite* HeldItem() const;         // stage 5: the item with tag 1, if any

    unsigned pourSoundId = 0;
    unsigned steamSoundId = 0;
    unsigned billSoundId = 0;
    eng::Vec2 panelDrop;                   // stage 3: where the jar was dropped
};
