// RoomDecoration: level 8, the room to decorate. Four category buttons slide
// in on the left; a tap on one slides in the side panel from the right with
// that category's ten choices in a scrolling list; a tap on a choice puts it
// into the room. One choice in each of the four categories completes the
// level; choices can still be changed afterwards.
//
//   category 1  a picture on the wall       roomItems[1]
//   category 2  a toy on the floor, rocking  roomItems[2]
//   category 3  a plant on the table         roomItems[3]
//   category 4  a rug over the whole floor   roomItems[4]
//
// Flags kept on the nodes themselves:
//   roomItems        opacity 254 still bare, 255 decorated
//   categoryButtons  opacity 255 selectable, 254 the selected category
//   choiceThumbs     opacity 255 can be chosen, 254 the current choice
// Lock node: `roomBackground` (any running action keeps every tap out: the
// intro, the category change with the panel's slide and its preview scroll,
// and a choice).
#pragma once

#include "engine/Types.h"
#include "scenes/levels/frame/LevelFrame.h"

class RoomDecoration : public LevelFrame {
public:
    RoomDecoration() : LevelFrame(kFrame) {}
    std::string_view className() const override { return "RoomDecoration"; }
    void inspect(eng::Inspector& out) const override;

    static constexpr int kCategories = 4;
    static constexpr int kChoices = 10;

    // --- members -------------------------------------------------------------
    int currentCategory = 0;   // 1 to 4, the category in the panel; 0 before the first tap
    bool panelOpen = false;    // the side panel is in
    int choiceCount = 0;       // choices made
    bool levelDone = false;    // the completion has run
    eng::Vec2 touchStart;      // where the current touch began (game layer)
    eng::Vec2 categoryHome[kCategories + 1] = {};  // 1-based; [0] unused

    eng::Sprite* roomBackground = nullptr;
    eng::ParticleSystem* bgParticle = nullptr;
    eng::ParticleSystem* bgStarParticle = nullptr;
    eng::Sprite* roomItems[kCategories + 1] = {};
    eng::Sprite* roomTable = nullptr;
    eng::Sprite* categoryButtons[kCategories + 1] = {};
    eng::Sprite* sidePanel = nullptr;
    eng::ScrollView* choiceList = nullptr;
    eng::Sprite* choiceThumbs[kChoices + 1] = {};
    eng::ParticleSystem* starParticle = nullptr;
    eng::ParticleSystem* shoeParticle = nullptr;

private:
    static constexpr Params kFrame{.particleZ = 30};

    // --- set-up ----------------------------------------------------------------
    void SetCounters() override;
    void CreateBackground() override;
    void CreatePlayNodes() override;
    void CreateRoom();
    void CreateCategoryButtons();
    void CreateSidePanel();

    // --- touch handlers --------------------------------------------------------
    void onTouchBegan(eng::Vec2 location) override;
    void onTouchMoved(eng::Vec2 location) override;
    void onTouchEnded(eng::Vec2 location) override;

    // --- the level's steps -------------------------------------------------------
    void ViewStart();
    bool CategoryTap(eng::Vec2 location);
    void PanelInOut();
    void ReloadList();
    void StartPreview();
    void ChoiceTap(eng::Vec2 location);
    void DecorateItem(int k);
    void ItemEffect(int c);
    void CheckComplete();

    // --- helpers -----------------------------------------------------------------
    bool InputLocked() const;
    float PanelSlide() const;
};
