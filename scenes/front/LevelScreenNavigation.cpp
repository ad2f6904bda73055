// LevelScreen: dragging the map, choosing a level, the home button and the
// rate popup.
//
//   1. tables
//   2. touch handlers     began, moved, ended
//   3. the home button and the level taps
//   4. Redirect
//   5. the rate popup     set-up, RatePopupOpn, the two buttons, closing
#include "scenes/front/LevelScreen.h"

#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Registry.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "game/LevelFiles.h"
#include "game/LevelProgress.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/common/SceneParts.h"
#include "scenes/front/Loding_Screen.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -------------------------------------------------------------------------

constexpr float kTapDistance = 10.f;      // a touch that moved this far was a drag
constexpr float kLevelLock = 4.f;         // on background 1 after a level tap
constexpr float kLevelStartDelay = 1.f;   // on background 2 before Redirect
constexpr float kRateLock = 1.f;          // on background 1 after a rate button
constexpr float kSceneFade = 1.f;

static_assert(levels::kCount == LevelScreen::kLevelCount);
constexpr const char* kMainMenu = "MainScreen";

constexpr float kRatePopupRise = 1500.f;  // the popup waits this far above the screen
constexpr int kRatePopupZ = 10;
constexpr eng::Vec2 kRateBackdrop{568, 320};
constexpr eng::Vec2 kRatePanel{568, 320};
constexpr eng::Vec2 kRateNowButton{420, 115};
constexpr eng::Vec2 kRateLaterButton{700, 115};

}  // namespace

// --- 2. touch handlers -------------------------------------------------------------------

void LevelScreen::RegisterTouches() {
    eng::TouchListener touch;
    touch.swallowTouches = false;
    touch.onTouchBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
    touch.onTouchMoved = [this](eng::Touch* t) { onTouchMoved(t); };
    touch.onTouchEnded = [this](eng::Touch* t) { onTouchEnded(t); };
    touch.onTouchCancelled = [this](eng::Touch* t) { onTouchCancelled(t); };
    eng::Director::instance().eventDispatcher().addTouchListener(this, std::move(touch));
}

// The touch in this layer's space, kept in touchPoint.
eng::Vec2 LevelScreen::TakeTouch(eng::Touch* touch) {
    touchPoint = convertToNodeSpace(eng::Director::instance().convertToGL(touch->locationInView()));
    return touchPoint;
}

bool LevelScreen::IsStripScrolling() const { return mapStrip->numberOfRunningActions() > 0; }

bool LevelScreen::IsLevelLocked() const { return backgrounds[1]->numberOfRunningActions() > 0; }

bool LevelScreen::onTouchBegan(eng::Touch* touch) {
    touchStart = TakeTouch(touch);
    if (IsStripScrolling()) return true;

    if (!ratePopupOpen) {
        if (homeButton->boundingBox().containsPoint(touchPoint) && homeButton->opacity() == kReady) HomeButtonTapped();
        return true;
    }
    RateButtonsTouched(ratePopupLayer->convertToNodeSpace(convertToWorldSpace(touchPoint)));
    return true;
}

void LevelScreen::onTouchMoved(eng::Touch* touch) {
    const eng::Vec2 previous = touchPoint;
    const eng::Vec2 now = TakeTouch(touch);
    if (IsStripScrolling() || ratePopupOpen) return;
    float x = mapStrip->position().x + (now.x - previous.x);
    if (x > kStripLeftEnd) x = kStripLeftEnd;
    if (x < kStripRightEnd) x = kStripRightEnd;
    mapStrip->setPositionX(x);
}

void LevelScreen::onTouchEnded(eng::Touch* touch) {
    const eng::Vec2 end = TakeTouch(touch);
    if (IsStripScrolling() || ratePopupOpen) return;
    if (touchStart.distance(end) >= kTapDistance) return;  // a drag

    const eng::Vec2 onStrip = mapStrip->convertToNodeSpace(convertToWorldSpace(end));
    for (int i = 0; i < kLevelCount; ++i) {
        if (levelHitAreas[i]->boundingBox().containsPoint(onStrip) ||
            levelBoards[i]->boundingBox().containsPoint(onStrip)) {
            if (!IsLevelLocked()) LevelTapped(i + 1);
            return;
        }
    }
}

// A touch taken away from the game (a system gesture, the app leaving) is no tap.
void LevelScreen::onTouchCancelled(eng::Touch* touch) { TakeTouch(touch); }

// --- 3. the home button and the level taps ------------------------------------------------

void LevelScreen::HomeButtonTapped() {
    homeButton->runAction(eng::sequence(eng::scaleTo(0.3f, 0.9f), eng::scaleTo(0.3f, 1.0f)));
    homeButton->setOpacity(kDone);
    TapSound();
    if (eng::Scene* menu = eng::SceneRegistry::create(kMainMenu))
        eng::Director::instance().replaceSceneWithFade(menu, kSceneFade);
}

void LevelScreen::LevelTapped(int level) {
    eng::Sprite* board = levelBoards[level - 1];
    board->runAction(eng::sequence(eng::easeBackIn(eng::scaleTo(0.3f, 0.9f)), eng::scaleTo(0.3f, 1.0f)));

    playParticle->setPosition(levelHitAreas[level - 1]->position());
    playParticle->resetSystem();
    PlayEffectOnce("PARTICLE1.mp3");

    backgrounds[1]->runAction(eng::delay(kLevelLock));
    GetLevelPos = mapStrip->position().x;
    LevelFiles::want(levels::kSceneNames[level - 1]);  // files still on the way come meanwhile
    backgrounds[2]->runAction(eng::sequence(eng::delay(kLevelStartDelay), eng::callFunc([this, level] { Redirect(level); })));
}

// --- 4. Redirect --------------------------------------------------------------------------
// A level whose scene the game does not have only clicks, like a number
// that is no level at all. A level whose files are still on the way (the
// browser's) is waited for on the loading screen.

void LevelScreen::Redirect(int level) {
    eng::Scene* scene = nullptr;
    const bool known = level >= 1 && level <= kLevelCount;
    if (known && LevelFiles::want(levels::kSceneNames[level - 1]) != LevelFiles::State::Ready)
        scene = Loding_Screen::createSceneFor(levels::kSceneNames[level - 1]);
    else if (known)
        scene = eng::SceneRegistry::create(levels::kSceneNames[level - 1]);
    if (!scene) {
        TapSound();
        return;
    }
    isComeFromLevel = true;
    TapSound();
    eng::Director::instance().replaceSceneWithFade(scene, kSceneFade);
}

// --- 5. the rate popup -----------------------------------------------------------------------

void LevelScreen::CreateRatePopup() {
    countViewDone = 0;

    ratePopupLayer = eng::createLayer<eng::Layer>();
    ratePopupLayer->setScale(design::designScale());
    ratePopupLayer->setPosition(GameLayerPositionX, GameLayerPositionY + kRatePopupRise);
    addChild(ratePopupLayer, kRatePopupZ);

    rateBackdrop = AddSprite(ratePopupLayer, "transparentblack.png", kRateBackdrop);
    rateBackdrop->setScale(design::frameScale());
    rateBackdrop->setOpacity(0);
    ratePanel = AddSprite(ratePopupLayer, "RatePopup.png", kRatePanel);
    rateNowButton = AddSprite(ratePopupLayer, "RatePopupBtn_1.png", kRateNowButton);
    rateLaterButton = AddSprite(ratePopupLayer, "RatePopupBtn_2.png", kRateLaterButton);

    RatePopupOpn();
}

void LevelScreen::RatePopupOpn() {
    ratePopupOpen = true;
    PlayEffectOnce("pop up Window open.mp3");
    ratePopupLayer->runAction(eng::sequence(
        eng::easeBackOut(eng::moveTo(0.5f, {GameLayerPositionX, GameLayerPositionY})), eng::callFunc([this] {
            rateBackdrop->runAction(eng::fadeTo(0.3f, 255));
            rateNowButton->runAction(eng::repeatForever(eng::sequence(
                eng::easeBackOut(eng::scaleTo(0.3f, 1.1f)), eng::scaleTo(0.3f, 1.0f), eng::delay(1))));
        })));
}

// The rate-now button is tested first and takes the lock, so one touch never
// fires both.
void LevelScreen::RateButtonsTouched(eng::Vec2 inPopup) {
    if (rateNowButton->boundingBox().containsPoint(inPopup) && !IsLevelLocked()) {
        backgrounds[1]->runAction(eng::delay(kRateLock));
        TapSound();
        eng::Director& director = eng::Director::instance();
        director.openURL(build::storeUrl());
        director.settings().setBool(keys::RateDone, true);
        director.settings().flush();
        rateBackdrop->runAction(
            eng::sequence(eng::delay(0.1f), eng::fadeTo(0.5f, 0), eng::callFunc([this] { CloseRatePopup(); })));
    }
    if (rateLaterButton->boundingBox().containsPoint(inPopup) && !IsLevelLocked()) {
        backgrounds[1]->runAction(eng::sequence(eng::delay(kRateLock), eng::callFunc([this] { ratePopupOpen = false; })));
        TapSound();
        rateBackdrop->runAction(eng::sequence(eng::fadeTo(0.5f, 0), eng::callFunc([this] { CloseRatePopup(); })));
    }
}

void LevelScreen::CloseRatePopup() {
    PlayEffectOnce("pop up Window close.mp3");
    ratePopupLayer->runAction(
        eng::sequence(eng::easeBackIn(eng::moveTo(0.5f, {GameLayerPositionX, GameLayerPositionY + kRatePopupRise})),
                      eng::callFunc([this] { ratePopupOpen = false; })));
}
