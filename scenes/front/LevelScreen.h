// LevelScreen: the level map. One long illustrated strip, five screens wide,
// that the child drags sideways; ten vignettes with their signboards stand on
// it, one per level, and a tap on one starts that level a second later.
//
//   LevelScreen.cpp            members' layout tables, set-up, the vignettes,
//                              the entry scroll, the state dump
//   LevelScreenNavigation.cpp  touch handlers, Redirect, the home button and
//                              the rate popup
//
// Locks and flags, as the map's code reads them:
//   mapStrip running an action   the 3 s entry scroll: every touch is ignored
//   backgrounds[1] running       a level was chosen (4 s) or a rate button was
//                                tapped (1 s): level taps and rate taps ignored
//   backgrounds[2] running       the 1 s wait before Redirect
//   homeButton opacity           255 usable, 254 once tapped (once per visit)
//   ratePopupOpen                the rate popup is showing; the map is still
//
// Numbering: backgrounds, trees and the vignette sprites count from 1 like
// their pictures ([0] unused); levelHitAreas, levelBoards and levelMarks are
// indexed by level − 1 (index 0 = level 1).
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/Widgets.h"

namespace eng { class Scene; class Touch; }

class LevelScreen : public eng::Layer {
public:
    static constexpr int kLevelCount = 10;
    static constexpr int kBackgroundCount = 5;
    static constexpr int kTreeCount = 26;
    // The strip's x: 0 shows its left end, -4500 its right end.
    static constexpr float kStripLeftEnd = 0.f;
    static constexpr float kStripRightEnd = -4500.f;

    // An empty scene with the map as its only child (empty when set-up fails).
    static eng::Scene* createScene();

    bool init() override;
    std::string_view className() const override { return "LevelScreen"; }
    void inspect(eng::Inspector& out) const override;

    // Starts the scene of level 1 to 10 with a 1 s fade; a number without a
    // scene only clicks.
    void Redirect(int level);
    // Slides the rate popup in and starts its button's pulse.
    void RatePopupOpn();

    // --- the map -----------------------------------------------------------
    eng::Sprite* homeButton = nullptr;
    eng::Node* mapStrip = nullptr;
    eng::Sprite* backgrounds[kBackgroundCount + 1] = {};
    eng::Sprite* trees[kTreeCount + 1] = {};
    eng::Sprite* levelHitAreas[kLevelCount] = {};
    eng::Sprite* levelBoards[kLevelCount] = {};
    eng::Sprite* levelMarks[kLevelCount] = {};   // ours: a board's star once its level is finished
    eng::ParticleSystem* playParticle = nullptr;
    eng::ParticleSystem* bgParticle = nullptr;
    eng::Sprite* blackPart = nullptr;

    // --- the vignettes, level by level ------------------------------------
    // 1 room cleaning
    eng::Sprite* v1Dustbin[3] = {};
    eng::Sprite* v1DustbinItems[9] = {};
    eng::Sprite* v1Machine = nullptr;
    eng::Sprite* v1Magnifier = nullptr;
    eng::Sprite* v1Mop = nullptr;
    eng::Sprite* v1WaterDall[3] = {};
    eng::ParticleSystem* v1WaterParticle = nullptr;
    eng::Sprite* v1WaterItem = nullptr;
    // 2 kitchen
    eng::Sprite* v2KitchenItems[6] = {};
    eng::Sprite* v2DustItems[10] = {};
    // 3 refrigerator
    eng::Sprite* v3Dustbin[3] = {};
    eng::Sprite* v3DustbinItems[13] = {};
    eng::Sprite* v3Items[8] = {};
    eng::Sprite* v3FridgeDoor = nullptr;
    // 4 toilet
    eng::Sprite* v4ToiletItems[9] = {};
    eng::ParticleSystem* v4DustParticle = nullptr;
    // 5 toy washing
    eng::Sprite* v5Toys[10] = {};
    // 6 plate washing
    eng::Sprite* v6WashPlates[6] = {};
    eng::Sprite* v6DustPlates[6] = {};
    // 7 dining table
    eng::Sprite* v7Dishes[3] = {};
    eng::Sprite* v7Glasses[3] = {};
    eng::Sprite* v7Food = nullptr;
    eng::Sprite* v7Spoon = nullptr;
    // 8 room decoration
    eng::Sprite* v8Balloons[4] = {};
    // 9 toy decoration
    eng::Sprite* v9ToyLabel = nullptr;
    eng::Sprite* v9Toys[12] = {};
    // 10 cotton candy
    eng::Sprite* v10Bottles[8] = {};
    eng::Sprite* v10CandyMachine[3] = {};
    eng::Sprite* v10CandyAnim = nullptr;
    eng::Sprite* v10Candy = nullptr;

    // --- touches and the rate popup ----------------------------------------
    eng::Vec2 touchStart;   // where the current touch began, in this layer's space
    eng::Vec2 touchPoint;   // the last touch position, in this layer's space
    bool ratePopupOpen = false;
    eng::Node* ratePopupLayer = nullptr;
    eng::Sprite* rateBackdrop = nullptr;
    eng::Sprite* ratePanel = nullptr;
    eng::Sprite* rateNowButton = nullptr;
    eng::Sprite* rateLaterButton = nullptr;

private:
    // set-up (LevelScreen.cpp)
    void CreateBackgrounds();
    void CreateTrees();
    void CreateVignette1();
    void CreateVignette2();
    void CreateVignette3();
    void CreateVignette4();
    void CreateVignette5();
    void CreateVignette6();
    void CreateVignette7();
    void CreateVignette8();
    void CreateVignette9();
    void CreateVignette10();
    void CreateLevelTargets();
    void StartEntryScroll(bool fromLevel);

    // navigation (LevelScreenNavigation.cpp)
    void RegisterTouches();
    eng::Vec2 TakeTouch(eng::Touch* touch);
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);
    void onTouchCancelled(eng::Touch* touch);
    void HomeButtonTapped();
    void RateButtonsTouched(eng::Vec2 inPopup);
    void LevelTapped(int level);
    void CreateRatePopup();
    void CloseRatePopup();
    bool IsStripScrolling() const;
    bool IsLevelLocked() const;
};
