// MainScreen: the title screen, after the splash and whenever the child
// leaves the level map by its home button. The title, a large play button
// (to the level map, 1 s fade) and five small buttons: rate, share, music,
// more games and privacy policy. The first visit in a process starts the
// background music; the back key asks the host for the exit dialog.
//
// Locks, as the menu's code reads them:
//   menuBackground running an action   the menu is busy and ignores every
//                                      button and the back key: 2 s after
//                                      set-up, 0.5 s after each tap
#pragma once

#include "engine/Events.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/Widgets.h"

namespace eng { class Scene; class Touch; }

class MainScreen : public eng::Layer {
public:
    // An empty scene with the menu as its only child (empty when set-up fails).
    static eng::Scene* createScene();

    bool init() override;
    std::string_view className() const override { return "MainScreen"; }
    void inspect(eng::Inspector& out) const override;

    eng::Node* gameLayer = nullptr;
    eng::Vec2 touchPoint;                      // last touch, in gameLayer's space
    eng::Sprite* menuBackground = nullptr;
    eng::ParticleSystem* bgParticle = nullptr;
    eng::Sprite* titleSprite = nullptr;
    eng::ParticleSystem* titleParticle = nullptr;
    eng::Sprite* shareButton = nullptr;
    eng::Sprite* rateButton = nullptr;
    eng::Sprite* musicButton = nullptr;
    eng::Sprite* moreGamesButton = nullptr;
    eng::Sprite* moreGamesImage = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::ParticleSystem* playParticle = nullptr;
    eng::Sprite* privacyButton = nullptr;
    eng::Sprite* blackPart = nullptr;

private:
    // set-up
    void CreateNodes();
    void AnimateTitle();
    void AnimateMoreGames();
    void AnimateButtons();
    void RegisterInput();

    // timers
    void ButtonEffect();
    void LoadBgMusic();

    // touch handlers
    eng::Vec2 TakeTouch(eng::Touch* touch);
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);
    void onKeyReleased(eng::KeyCode key);

    // the buttons
    void PlayTapped();
    void ShareTapped();
    void RateTapped();
    void MoreGamesTapped();
    void MusicTapped();
    void PrivacyTapped();
    void CallShare();

    // helpers
    bool IsBusy() const;
    void Busy();
    void Press(eng::Sprite* button);
};
