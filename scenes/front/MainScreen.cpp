// MainScreen: the title screen.
//
//   1. layout        positions, timings, pictures
//   2. set-up        nodes, title and button animations, timers, input
//   3. timers        ButtonEffect, LoadBgMusic
//   4. touches       began (the six buttons), moved, ended, the back key
//   5. the buttons
//   6. helpers       the busy lock, the press
#include "scenes/front/MainScreen.h"

#include <string>

#include "ads/Analytics.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "game/HostActivity.h"
#include "game/LevelFiles.h"
#include "scenes/common/SceneParts.h"
#include "scenes/front/LevelScreen.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. layout -----------------------------------------------------------------------

constexpr eng::Vec2 kCentre{568.f, 320.f};
constexpr eng::Vec2 kTitle{240.f, 456.f};
constexpr eng::Vec2 kBehindPlay{754.f, 161.f};   // where the play button and the small buttons start

// The three small buttons fly out from behind the play button.
struct FlyOut { eng::Vec2 to; float spin; };
// The spin follows the flight: rate moves 908 - 754 = 154 to the right with +360, share 754 - 583
// = 171 to the left with -360. A spin has to be a whole turn for the button to land upright.
constexpr FlyOut kRateOut{{908.f, 139.f}, 360.f};
constexpr FlyOut kShareOut{{583.f, 139.f}, -360.f};
constexpr FlyOut kMusicOut{{1048.f, 142.f}, 360.f};

constexpr int kBlackPartZ = 50;
// The corner buttons take the edge insets; where those reach past the view
// (a 16:10 screen: a 33-point inset tripled against a 35-point margin) the
// button comes back inside, this far from the edge.
constexpr float kCornerMargin = 10.f;

// Must outlast the opening animations: the small buttons land at 1.0 + 0.5 = 1.5 s, so no tap is
// accepted while they are still flying.
constexpr float kStartBusy = 2.0f;          // no button works in the first 2 s
constexpr float kTapBusy = 0.5f;            // nor within 0.5 s of a tap
constexpr float kSceneFade = 1.0f;
constexpr float kButtonEffectFirst = 3.0f;
constexpr float kButtonEffectEvery = 4.0f;
constexpr float kMusicAt = 1.0f;
constexpr const char* kMoreGamesFormat = "MoreAppImg_%d.png";
constexpr float kMoreGamesFrame = 1.2f;
// Seven pictures at 1.2 s each make a round of 8.4 s. The count must match the numbered files,
// which start at 1.
constexpr int kMoreGamesFrames = 7;

constexpr const char* kMusicOnPicture = "SettingItem3.png";
constexpr const char* kMusicOffPicture = "SettingItem4.png";

// A corner button brought back inside the view where its inset put it past the edge.
void KeepInsideView(eng::Sprite* button) {
    button->setPosition(design::insideView(button->position(), button->boundingBox(),
                                           {GameLayerPositionX, GameLayerPositionY}, kCornerMargin));
}

}  // namespace

eng::Scene* MainScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (MainScreen* layer = eng::createLayer<MainScreen>()) scene->addChild(layer);
    return scene;
}

// --- 2. set-up -----------------------------------------------------------------------

bool MainScreen::init() {
    if (!eng::Layer::init()) return false;

    GetLevelPos = 0;
    LogSceneEvent("MainScreen");
    LevelFiles::menuShown();  // the browser may fetch the levels' files meanwhile

    CreateNodes();
    AnimateTitle();
    AnimateMoreGames();
    AnimateButtons();

    scheduleOnce([this](float) { ButtonEffect(); }, kButtonEffectFirst, "ButtonEffect");
    scheduleOnce([this](float) { LoadBgMusic(); }, kMusicAt, "LoadBgMusic");
    RegisterInput();
    return true;
}

void MainScreen::CreateNodes() {
    gameLayer = eng::Node::create();
    gameLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    addChild(gameLayer);

    menuBackground = AddSprite(gameLayer, "MS_BG.png", kCentre);
    menuBackground->runAction(eng::delay(kStartBusy));
    bgParticle = AddParticle(gameLayer, "DP_BGPaticle.plist", kCentre);

    titleSprite = AddSprite(gameLayer, "MS_Title.png", kTitle);
    titleSprite->setScaleX(0.f);
    titleParticle = AddParticle(gameLayer, "TitleParticle.plist", kTitle);
    titleParticle->stop();

    shareButton = AddSprite(gameLayer, "MS_Share.png", kBehindPlay);
    shareButton->setScale(0.f);
    rateButton = AddSprite(gameLayer, "MS_Rate_Us.png", kBehindPlay);
    rateButton->setScale(0.f);
    musicButton = AddSprite(gameLayer, isMusicOn ? kMusicOnPicture : kMusicOffPicture, kBehindPlay);
    musicButton->setScale(0.f);

    moreGamesButton = AddSprite(gameLayer, "MoreAppBtn.png",
                                {1070.f + 2.f * LongdeviceScaleXDiff, 545.f + 3.f * LongdeviceScaleYDiff});
    KeepInsideView(moreGamesButton);
    const eng::Size more = moreGamesButton->contentSize();
    moreGamesImage = AddSprite(moreGamesButton, "MoreAppImg_1.png", {more.width / 2.f, more.height / 2.f});

    playButton = AddSprite(gameLayer, "MS_Play.png", kBehindPlay);
    playButton->setScale(0.f);
    const eng::Size play = playButton->contentSize();
    playParticle = AddParticle(playButton, "PlayBtnParticle.plist", {play.width / 2.f, play.height / 2.f});

    privacyButton = AddSprite(gameLayer, "Privacy_Policy.png",
                              {LongdeviceScaleXDiff + 88.f, LongdeviceScaleXDiff + 42.f - 3.f * LongdeviceScaleYDiff});
    KeepInsideView(privacyButton);

    blackPart = eng::Sprite::create("DDBlack_Part.png");
    blackPart->setPosition(design::viewX(568.f), 0.f);
    blackPart->setAnchorPoint({0.5f, 1.0f});
    addChild(blackPart, kBlackPartZ);
}

// The title unfolds after 0.5 s and lights its sparkle; every 3 s it dips
// greenish and comes back.
void MainScreen::AnimateTitle() {
    // The unfolding ends at 0.5 + 0.5 = 1.0 s, well before the loop below first touches the scale
    // at 3.0 s, so the two actions do not pull at the scale together.
    titleSprite->runAction(eng::sequence(eng::delay(0.5f), eng::easeBackInOut(eng::scaleTo(0.5f, 1.0f, 1.0f)),
                                         eng::callFunc([this] { titleParticle->resetSystem(); })));
    // The 3 s is the pause, not the period: a round lasts 3.0 + 0.5 + 0.3 + 0.3 = 4.1 s, so the
    // dips begin at 3.0, 7.1 and 11.2 s. Tinting back to 255, 255, 255 restores the picture's own
    // colours.
    titleSprite->runAction(eng::repeatForever(eng::sequence(
        eng::delay(3.0f), eng::spawn(eng::tintTo(0.5f, 150, 200, 150), eng::easeBackIn(eng::scaleTo(0.5f, 0.9f))),
        eng::tintTo(0.3f, 255, 255, 255), eng::easeBackOut(eng::scaleTo(0.3f, 1.0f)))));
}

// The seven games of the maker take turns inside the more-games button.
void MainScreen::AnimateMoreGames() {
    eng::Animation games;
    for (int k = 1; k <= kMoreGamesFrames; ++k) games.frames.push_back(Numbered(kMoreGamesFormat, k));
    games.delayPerUnit = kMoreGamesFrame;
    moreGamesImage->runAction(eng::repeatForever(eng::animate(games)));
}

// The play button grows in and turns slowly for ever; the small buttons fly
// out from behind it a second later.
void MainScreen::AnimateButtons() {
    // Growth and rotation are separate actions on different properties and run side by side. The
    // button is full size at 1.0 s, just as the small ones set off; the turn goes at 360 / 8 = 45
    // degrees a second.
    playButton->runAction(eng::sequence(eng::delay(0.5f), eng::easeBackOut(eng::scaleTo(0.5f, 1.0f))));
    playButton->runAction(eng::repeatForever(eng::rotateBy(8.0f, 360.f)));

    const auto flyOut = [](eng::Sprite* button, const FlyOut& out) {
        // The spawn runs growth, spin and flight together, so all three end 1.5 s after set-up.
        button->runAction(eng::sequence(eng::delay(1.0f), eng::spawn(eng::easeBackOut(eng::scaleTo(0.5f, 1.0f)),
                                                                     eng::rotateBy(0.5f, out.spin),
                                                                     eng::moveTo(0.5f, out.to))));
    };
    flyOut(rateButton, kRateOut);
    flyOut(shareButton, kShareOut);
    flyOut(musicButton, kMusicOut);
}

void MainScreen::RegisterInput() {
    eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
    eng::TouchListener touch;
    // Touches seen here stay available to other listeners.
    touch.swallowTouches = false;
    touch.onTouchBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
    touch.onTouchMoved = [this](eng::Touch* t) { onTouchMoved(t); };
    touch.onTouchEnded = [this](eng::Touch* t) { onTouchEnded(t); };
    // A cancelled touch is handled like an ended one; both only record the position, since the
    // buttons act on touch-down.
    touch.onTouchCancelled = [this](eng::Touch* t) { onTouchEnded(t); };
    dispatcher.addTouchListener(this, std::move(touch));

    eng::KeyListener keys;
    keys.onKeyReleased = [this](eng::KeyCode key) { onKeyReleased(key); };
    dispatcher.addKeyListener(this, std::move(keys));
}

void MainScreen::inspect(eng::Inspector& out) const {
    out.node("gameLayer", gameLayer);
    out.node("menuBackground", menuBackground);
    out.node("bgParticle", bgParticle);
    out.node("titleSprite", titleSprite);
    out.node("titleParticle", titleParticle);
    out.node("shareButton", shareButton);
    out.node("rateButton", rateButton);
    out.node("musicButton", musicButton);
    out.node("moreGamesButton", moreGamesButton);
    out.node("moreGamesImage", moreGamesImage);
    out.node("playButton", playButton);
    out.node("playParticle", playParticle);
    out.node("privacyButton", privacyButton);
    out.node("blackPart", blackPart);
    out.point("touchPoint", touchPoint);
    out.boolean("busy", IsBusy());
}

// --- 3. timers -----------------------------------------------------------------------

// The buttons' reminder: the play button pumps, the small ones turn twice.
// It comes back every 4 s for as long as the menu shows.
void MainScreen::ButtonEffect() {
    // The pump lasts 0.3 + 0.5 = 0.8 s and ends at scale 1.0, the size at which the button grew
    // in.
    playButton->runAction(eng::sequence(eng::easeBackIn(eng::scaleTo(0.3f, 0.6f)),
                                        eng::easeBackOut(eng::scaleTo(0.5f, 1.0f))));
    // Two whole turns of 0.5 s each leave a button at the angle it started from.
    rateButton->runAction(eng::repeat(eng::rotateBy(0.5f, -360.f), 2));
    shareButton->runAction(eng::repeat(eng::rotateBy(0.5f, 360.f), 2));
    musicButton->runAction(eng::repeat(eng::rotateBy(0.5f, 360.f), 2));
    // Each run books the next under the same key, giving runs at 3, 7, 11 s and so on. The longest
    // effect takes 1 s, so it is over long before the next one.
    scheduleOnce([this](float) { ButtonEffect(); }, kButtonEffectEvery, "ButtonEffect");
}

// Once a process: the music starts with the first menu and then plays on
// through every scene.
void MainScreen::LoadBgMusic() {
    // The flag reads the other way round from its name: false means the music has not been started
    // yet, true that it has.
    if (isFirstTime) return;
    isFirstTime = true;
    eng::AudioEngine& audio = eng::Director::instance().audio();
    // Playback starts even with the music switched off, only at volume 0. MusicTapped relies on
    // this: it changes the volume and never starts or stops the track.
    audio.playBackgroundMusic("BGMusic.mp3", true);
    audio.setBackgroundMusicVolume(isMusicOn ? BG_Music_Vol : 0.f);
}

// --- 4. touches ----------------------------------------------------------------------

eng::Vec2 MainScreen::TakeTouch(eng::Touch* touch) {
    const eng::Vec2 gl = eng::Director::instance().convertToGL(touch->locationInView());
    // The buttons are children of gameLayer, so their bounding boxes are in this space and can be
    // compared with the point directly.
    touchPoint = gameLayer->convertToNodeSpace(gl);
    return touchPoint;
}

// The first button under the finger wins, and only while the menu is idle.
bool MainScreen::onTouchBegan(eng::Touch* touch) {
    // Taken before the busy check, so touchPoint follows the finger even while the buttons are
    // locked.
    const eng::Vec2 at = TakeTouch(touch);
    if (IsBusy()) return true;
    const auto hit = [at](const eng::Sprite* button) { return button->boundingBox().containsPoint(at); };
    // The order matters where boxes overlap: play is tested first, so it wins over a small button
    // lying under it.
    if (hit(playButton))
        PlayTapped();
    else if (hit(shareButton))
        ShareTapped();
    else if (hit(rateButton))
        RateTapped();
    else if (hit(moreGamesButton))
        MoreGamesTapped();
    else if (hit(musicButton))
        MusicTapped();
    else if (hit(privacyButton))
        PrivacyTapped();
    // Claims the touch even when no button was hit, so the moved and ended handlers go on updating
    // touchPoint.
    return true;
}

void MainScreen::onTouchMoved(eng::Touch* touch) { TakeTouch(touch); }

void MainScreen::onTouchEnded(eng::Touch* touch) { TakeTouch(touch); }

void MainScreen::onKeyReleased(eng::KeyCode key) {
    // The key obeys the same lock as the buttons but does not set it.
    if (key != eng::KeyCode::Back || IsBusy()) return;
    HostCalls::AlertDialougeBox(0);
}

// --- 5. the buttons ------------------------------------------------------------------

void MainScreen::PlayTapped() {
    Busy();
    PlayEffectOnce("spa_glitter.mp3");
    eng::Director::instance().replaceSceneWithFade(LevelScreen::createScene(), kSceneFade);
}

void MainScreen::ShareTapped() {
    const float rx = design::frameXRatio(), ry = design::frameYRatio();
    Busy();
    TapSound();
    // The steps take 3 x 0.1 + 0.2 = 0.5 s, as long as the tap lock, and only then is the host
    // asked to share. With both ratios at 1 the button goes to 0.9 by 1, then 1 by 0.9, then to
    // the frame scale.
    shareButton->runAction(eng::sequence(eng::scaleTo(0.1f, 0.9f * rx, ry), eng::scaleTo(0.1f, rx, 0.9f * ry),
                                         eng::scaleTo(0.1f, design::frameScale()), eng::delay(0.2f),
                                         eng::callFunc([this] { CallShare(); })));
}

void MainScreen::RateTapped() {
    Press(rateButton);
    Busy();
    TapSound();
    // Called at once, without waiting for the press animation.
    eng::Director::instance().openURL(build::storeUrl());
}

void MainScreen::MoreGamesTapped() {
    Press(moreGamesButton);
    Busy();
    TapSound();
    eng::Director::instance().openURL(build::developerUrl());
}

// The switch holds for this run only; the next launch restores the stored one.
void MainScreen::MusicTapped() {
    Press(musicButton);
    Busy();
    TapSound();
    eng::AudioEngine& audio = eng::Director::instance().audio();
    // Flag, volume and picture must change together: the flag alone decides the picture of the
    // next menu and the volume in LoadBgMusic. The 2 s start lock outlasts the 1 s wait for the
    // music, so playback has been started before this button first works.
    if (isMusicOn) {
        audio.setBackgroundMusicVolume(0.f);
        isMusicOn = false;
        musicButton->setTexture(kMusicOffPicture);
    } else {
        audio.setBackgroundMusicVolume(BG_Music_Vol);
        isMusicOn = true;
        musicButton->setTexture(kMusicOnPicture);
    }
}

void MainScreen::PrivacyTapped() {
    const float rx = design::frameXRatio(), ry = design::frameYRatio();
    Press(privacyButton);
    TapSound();
    Busy();
    // The page opens after three steps of 0.12 s, at 0.36 s, while the 0.5 s lock still holds.
    privacyButton->runAction(eng::sequence(
        eng::scaleTo(0.12f, 0.9f * rx, 1.1f * ry), eng::scaleTo(0.12f, 1.1f * rx, 0.9f * ry),
        eng::scaleTo(0.12f, rx, ry),
        eng::callFunc([] { eng::Director::instance().openURL(build::privacyUrl()); })));
}

void MainScreen::CallShare() { HostCalls::callShare(); }

// --- 6. helpers ----------------------------------------------------------------------

bool MainScreen::IsBusy() const { return menuBackground->numberOfRunningActions() > 0; }

// Locks by adding a delay beside whatever already runs, so the menu is free only when the last
// action ends; a new lock cannot shorten an older one. For the same reason an endless action on
// menuBackground would lock the menu for good.
void MainScreen::Busy() { menuBackground->runAction(eng::delay(kTapBusy)); }

// The targets are absolute scales, not factors, so repeated presses do not add up: down to 0.9 and
// back to 1.0 in 0.6 s.
void MainScreen::Press(eng::Sprite* button) {
    button->runAction(eng::sequence(eng::easeBackOut(eng::scaleTo(0.3f, 0.9f)), eng::scaleTo(0.3f, 1.0f)));
}
