// Toy_DecorationView: level 9, the toy corner. Four category buttons pop up
// on the right; a tap on one slides in the side panel with that category's
// choices, three to a page, turned with the up and down buttons. Category 1
// are toys dragged onto the shelf's nine places; categories 2 to 4 each set
// one decoration object with a tap. Nine places filled and three objects set
// complete the level.
//
//   category 1  toys for the shelf        shelfSlots[1..9]   9 choices, pages 0-2
//   category 2  a lamp on the little table decorObjects[2]   10 choices, pages 0-3
//   category 3  a garland over the shelf   decorObjects[3]   10 choices, pages 0-3
//   category 4  a frame round the shelf    decorObjects[4]    5 choices, pages 0-1
//
// Flags kept on the nodes themselves:
//   categoryButtons  opacity 255 selectable, 254 the selected category
//   shelfSlots       opacity 0 empty, 100 empty and hinted during a drag, 255 filled
//   decorObjects     hidden until first chosen
//   dragToy          tag 1 while a toy is dragged, else 0
//   panelItems       opacity 255 can be taken, 254 the current object's choice
//   upButton, downButton  opacity 255 active, 150 inactive
// Lock node: `toyBackground` (its running action keeps every touch-began
// out: the intro, a category change, a page turn, an item tap, the end).
#pragma once

#include "engine/Types.h"
#include "scenes/levels/frame/LevelFrame.h"

class Toy_DecorationView : public LevelFrame {
public:
    Toy_DecorationView() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "Toy_DecorationView"; }
    void inspect(eng::Inspector& out) const override;

    static constexpr int kCategories = 4;
    static constexpr int kPlaces = 9;
    static constexpr int kItems = 10;
    static constexpr int kPageSize = 3;
    static constexpr int kDoneAll = 12;  // nine places and three objects

    // --- members -------------------------------------------------------------
    int currentCategory = 0;   // 1 to 4
    int itemCount = 0;         // choices in the current category
    int lastPage = 0;          // the current category's last page
    int currentPage = 0;       // the page shown, 0 = items 1 to 3
    bool panelOpen = false;    // the side panel has been opened once
    int doneCount = 0;         // places filled + objects set once; 13 once complete
    eng::Vec2 categoryHome[kCategories + 1] = {};  // 1-based; [0] unused
    eng::Vec2 slotPositions[kPlaces + 1] = {};

    eng::Sprite* toyBackground = nullptr;
    eng::Sprite* toyPopup = nullptr;
    eng::Sprite* toyTable = nullptr;
    eng::Sprite* categoryButtons[kCategories + 1] = {};
    eng::Sprite* shelfSlots[kPlaces + 1] = {};
    eng::Sprite* decorObjects[kCategories + 1] = {};  // by category: [2] to [4]; [0], [1] unused
    eng::Sprite* dragToy = nullptr;
    eng::Sprite* sidePanel = nullptr;
    eng::Sprite* panelItems[kItems + 1] = {};
    eng::Sprite* upButton = nullptr;
    eng::Sprite* downButton = nullptr;
    eng::ParticleSystem* placeParticle = nullptr;
    eng::ParticleSystem* cornerParticle = nullptr;

private:
    static constexpr Params kFrame{.particleZ = 30, .hasToolCompleteParticle = false};

    // --- set-up ----------------------------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void CreateCorner();
    void CreateSidePanel();

    // --- touch handlers --------------------------------------------------------
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;

    // --- the level's steps -------------------------------------------------------
    void ViewStart();
    bool CategoryTap(eng::Vec2 location);
    void PanelAction();
    bool PageTap(eng::Vec2 inPanel);
    void TurnPage(int step);
    bool ItemTap(eng::Vec2 location, eng::Vec2 inPanel);
    void TakeToy(int i, eng::Vec2 location);
    void SetObject(int i);
    void DropToy();
    void ViewComplete();

    // --- helpers -----------------------------------------------------------------
    bool InputLocked() const;
    void Lock(float seconds);
    void LoadItems();
    void ShowPage(bool pop);
    void EndHints();
};
