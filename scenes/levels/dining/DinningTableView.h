// DinningTableView: level 7, laying the dining table for two diners.
//
//   seat     tap each diner; both seated bring the side panel     (DinningTableView.cpp)
//   stage 1  a cloth from the panel, Done; the bowl onto its ghost (DinningTableView.cpp)
//   stage 2  a plate design, Done; each plate filled in the food
//            popup (plate, main dish, side)                        (DinningTablePopup.cpp)
//   stage 3  two spoons onto their shadows, Done                   (DinningTableView.cpp)
//   stage 4  two glasses onto their shadows, Done: complete        (DinningTableView.cpp)
//   stage 5  finished
//
// Flags kept on the nodes themselves:
//   diners        opacity 255 waiting to be seated, 254 seated
//   panelItems    opacity 255 can be chosen, 254 the current choice
//   doneButton    opacity 255 can be tapped, 254 sliding out
//   foodBowl      tag 1 while dragged; opacity 254 once placed
//   plates        254 not ready (or in the popup), 255 ready to fill, 253 finished
//   spoonShadows, glassShadows  254 empty, 255 filled
//   heldSpoon, heldGlass        tag 1 while a finger carries it
//   popup thumbs and items      255 can be chosen, 254 the current choice
// Lock nodes: `background` (the popup's choices: 1 s after a choice, 1.5 s
// while it closes) and `sidePanel` (no panel item or Done while it slides).
#pragma once

#include "engine/Types.h"
#include "scenes/levels/frame/LevelFrame.h"

class DinningTableView : public LevelFrame {
public:
    DinningTableView() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "DinningTableView"; }
    void inspect(eng::Inspector& out) const override;

    // --- members -------------------------------------------------------------
    int stage = 1;             // 1 cloth, 2 plates, 3 spoons, 4 glasses, 5 finished
    bool popupOpen = false;    // the food popup takes every touch
    int popupPlate = 1;        // the plate the popup fills, 1 or 2
    int popupCategory = 1;     // 1 the plate, 2 the main dish, 3 the side
    bool spoonMode = false;    // the panel offers spoons
    bool glassMode = false;    // the panel offers glasses

    eng::Sprite* background = nullptr;
    eng::ParticleSystem* ambientParticle = nullptr;
    eng::Sprite* diners[2 + 1] = {};
    eng::Sprite* table = nullptr;
    eng::Sprite* tableCloth = nullptr;
    eng::Sprite* plates[2 + 1] = {};
    eng::Sprite* plateLayers[2 + 1][4 + 1] = {};  // [plate][picture number 2..4]
    eng::Sprite* glassShadows[2 + 1] = {};
    eng::Sprite* spoonShadows[2 + 1] = {};
    eng::Sprite* bowlGhost = nullptr;
    eng::Sprite* foodBowl = nullptr;
    eng::Sprite* heldSpoon = nullptr;
    eng::Sprite* heldGlass = nullptr;
    eng::Sprite* sidePanel = nullptr;
    eng::Sprite* panelItems[4 + 1] = {};
    eng::Sprite* doneButton = nullptr;
    eng::ParticleSystem* plateSparkle = nullptr;

    // the food popup (made by createPopup, removed once it has closed)
    eng::Sprite* popupBackdrop = nullptr;
    eng::Sprite* popupDone = nullptr;
    eng::Sprite* popupThumbs[3 + 1] = {};
    eng::Sprite* popupItems[5 + 1] = {};
    eng::Sprite* popupPreviews[3 + 1] = {};

private:
    static constexpr Params kFrame{.particleZ = 50, .indicatorCount = 10, .indicatorZ = 10};

    // --- set-up (DinningTableView.cpp) ---------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void CreateTable();
    void CreateSidePanel();
    void AfterFrameSetUp() override;

    // --- touch handlers (DinningTableView.cpp) -------------------------------------
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;

    // --- seat, side panel, Done, bowl, spoons and glasses (DinningTableView.cpp) ----
    bool SeatDiner(eng::Vec2 location);
    void SidePanelIn();
    bool PanelItemTap(eng::Vec2 location);
    bool DoneTap(eng::Vec2 location);
    void DoneArrived();
    bool TakeBowl(eng::Vec2 location);
    void DragBowl(eng::Vec2 location);
    void PlaceBowl();
    void DropBowlShort();
    void TakeCutlery(eng::Sprite* held, eng::Sprite* const (&shadows)[3], const char* picture, int c,
                     eng::Vec2 location);
    void DropCutlery(eng::Sprite* held, eng::Sprite* const (&shadows)[3], int fromStage);

    // --- plates and the food popup (DinningTablePopup.cpp) ---------------------------
    bool PlateTap(eng::Vec2 location);
    void createPopup();
    void PopupTouch(eng::Vec2 location);
    void ThumbTap(int k);
    void ChoiceTap(int m);
    void PopupDoneTap();
    void PopupClosed();
    void RemovePopup();
};
