// SettingPanel: members and layout, set-up, touch handlers, the fold-out and
// fold-in, the pulse, and the three buttons' actions.
//
//   1. layout
//   2. set-up
//   3. touch handlers
//   4. open, close, highlight
//   5. the buttons: leave, sound
//   6. TapSound
#include "scenes/overlay/SettingPanel.h"

#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Texture.h"
#include "game/AudioSwitches.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "scenes/common/OpacityFlags.h"

namespace {

// --- 1. layout ---------------------------------------------------------------------

constexpr const char* kButtonFormat = "SettingItem%d.png";
constexpr const char* kSoundOnPicture = "SettingItem3.png";
constexpr const char* kSoundOffPicture = "SettingItem4.png";
// Design units, turned into view coordinates by HomePosition(). The two y values serve landscape
// and portrait, and init() picks one of them.
constexpr float kRowXDesign = 65.f;
constexpr float kRowYLandscape = 580.f;
constexpr float kRowYPortrait = 965.f;
constexpr int kSettingsZ = 5;

constexpr float kStartLock = 1.5f;
// Outlasts the motions a tap starts: the 0.2 s + 0.2 s press, the 0.4 s turn and the longer 0.5 s
// fold. Raise it if one of those grows, or a new tap can land in mid-motion.
constexpr float kTapLock = 0.6f;
// As long as the leave button's press (0.2 s + 0.2 s), so the scene changes when the press has
// played out.
constexpr float kLeaveDelay = 0.4f;

// Fold-out: distance in settings-button widths, duration, spin.
struct FoldStep { float widths; float seconds; float degrees; };
// Both spins are whole turns, 2160 = 6 x 360 and 2880 = 8 x 360, so the pictures end upright. With
// a settings button 100 wide the leave button stops 115 to its right and the sound button 230.
constexpr FoldStep kLeaveFold{1.15f, 0.25f, 2160.f};
constexpr FoldStep kSoundFold{2.3f, 0.5f, 2880.f};

// Looked up by this exact text in the scene registry, so the spelling has to match the registered
// name.
constexpr const char* kLeaveTarget = "Loding_Screen";

// The loading scene leads on to the level map. Should it be missing, the
// level stays, with input switched back on.
void GoToLoadingScene() {
    eng::Director& director = eng::Director::instance();
    if (eng::Scene* loading = eng::SceneRegistry::create(kLeaveTarget)) {
        director.replaceScene(loading);
        return;
    }
    eng::log("SettingPanel: no scene '%s' to leave to", kLeaveTarget);
    director.setInputEnabled(true);
}

// Number 1 gives "SettingItem1.png". The longest int takes 11 characters, 27 with the rest of the
// name and the terminator, so 32 bytes are enough.
std::string ButtonPicture(int number) {
    char name[32];
    std::snprintf(name, sizeof name, kButtonFormat, number);
    return name;
}

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------

bool SettingPanel::init() {
    if (!eng::Layer::init()) return false;
    const float frameScale = design::frameScale();

    // A sprite without a picture, used as a timer: onTouchBegan() only asks whether it has running
    // actions.
    inputLock = eng::Sprite::create();
    inputLock->setPosition(design::viewPoint(568, 320));
    inputLock->setScale(frameScale);
    addChild(inputLock);
    inputLock->runAction(eng::delay(kStartLock));

    // Has to be set before HomePosition() is called below, which reads it. A square screen counts
    // as landscape.
    panelRowY = CurscreenSize.width >= CurscreenSize.height ? kRowYLandscape : kRowYPortrait;

    const eng::Vec2 home = HomePosition();
    settingsButton = eng::Sprite::create(ButtonPicture(1));
    leaveButton = eng::Sprite::create(ButtonPicture(2));
    soundButton = eng::Sprite::create(ButtonPicture(3));
    eng::Sprite* buttons[] = {settingsButton, leaveButton, soundButton};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setPosition(home);
        // All three start at the same spot with no size. Only the settings button gets its scale
        // back below; the other two stay hidden until the fold-out.
        buttons[i]->setScale(0.f);
        addChild(buttons[i], i + 1);
    }
    // Lifts it above the leave button (2) and the sound button (3), which slide out from beneath
    // it and back.
    reorderChild(settingsButton, kSettingsZ);
    settingsButton->setScale(frameScale);
    // Picture 3 is also the "on" picture, so this matters when the level starts with the sound
    // off.
    soundButton->setTexture(isMusicOn ? kSoundOnPicture : kSoundOffPicture);

    eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
    eng::TouchListener touch;
    touch.swallowTouches = false;
    touch.onTouchBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
    touch.onTouchMoved = [this](eng::Touch* t) { onTouchMoved(t); };
    touch.onTouchEnded = [this](eng::Touch* t) { onTouchEnded(t); };
    touch.onTouchCancelled = [this](eng::Touch* t) { onTouchEnded(t); };
    dispatcher.addTouchListener(this, std::move(touch));

    // Undoes the switch-off that LeaveLevel() made in the level before.
    eng::Director::instance().setInputEnabled(true);

    eng::KeyListener keys;
    keys.onKeyReleased = [this](eng::KeyCode) { onKeyReleased(); };
    dispatcher.addKeyListener(this, std::move(keys));
    return true;
}

eng::Vec2 SettingPanel::HomePosition() const {
    return {LongdeviceScaleXDiff + design::viewX(kRowXDesign), design::viewY(panelRowY)};
}

void SettingPanel::inspect(eng::Inspector& out) const {
    out.node("settingsButton", settingsButton);
    out.node("leaveButton", leaveButton);
    out.node("soundButton", soundButton);
    out.node("inputLock", inputLock);
    out.number("panelRowY", panelRowY);
}

// --- 3. touch handlers ---------------------------------------------------------------

void SettingPanel::UpdateTouchPoint(eng::Touch* touch) {
    // Two steps: from view to GL coordinates, then into the panel's own space. The buttons are the
    // panel's children, so their bounding boxes can be compared with the result directly.
    const eng::Vec2 gl = eng::Director::instance().convertToGL(touch->locationInView());
    touchPoint = convertToNodeSpace(gl);
}

bool SettingPanel::onTouchBegan(eng::Touch* touch) {
    UpdateTouchPoint(touch);
    // Checked after the touch point is stored, so touchPoint keeps following the finger even while
    // taps are ignored.
    if (inputLock->numberOfRunningActions() > 0) return true;

    eng::Sprite* hit = nullptr;
    // The settings button comes first, as it lies on top where the three overlap at home.
    for (eng::Sprite* button : {settingsButton, leaveButton, soundButton}) {
        if (button->boundingBox().containsPoint(touchPoint)) {
            hit = button;
            break;
        }
    }
    if (!hit) return true;

    const float frameScale = design::frameScale();
    TapSound();
    // Ends a press or turn still running, and on the leave button also the endless pulse, which
    // would fight the new scaling.
    hit->stopAllActions();
    hit->runAction(eng::sequence(eng::scaleTo(0.2f, 0.9f * frameScale), eng::scaleTo(0.2f, frameScale)));
    // Restarts the lock before the button acts, because LeaveLevel() adds its own sequence to the
    // same node and must not have it stopped here.
    inputLock->stopAllActions();
    inputLock->runAction(eng::delay(kTapLock));

    if (hit == settingsButton) {
        // The opacity doubles as the open flag, so fading this button for looks would break the
        // toggle.
        if (settingsButton->opacity() == kReady) {
            settingsButton->runAction(eng::rotateBy(0.4f, 360.f));
            OpenSettingPanel();
        } else {
            settingsButton->runAction(eng::rotateBy(0.4f, -360.f));
            CloseSettingPanel();
        }
    } else if (hit == leaveButton) {
        LeaveLevel();
    } else {
        SwitchSound();
    }
    return true;
}

void SettingPanel::onTouchMoved(eng::Touch* touch) { UpdateTouchPoint(touch); }

void SettingPanel::onTouchEnded(eng::Touch* touch) { UpdateTouchPoint(touch); }

// The back key has no effect while a level runs.
void SettingPanel::onKeyReleased() {}

// --- 4. open, close, highlight ------------------------------------------------------------

void SettingPanel::OpenSettingPanel() {
    // A level may open the panel itself, so a second call must not spin the buttons out again.
    if (settingsButton->opacity() != kReady) return;
    settingsButton->setOpacity(kChosen);

    const float frameScale = design::frameScale();
    const eng::Vec2 settings = settingsButton->position();
    // The bounding box already includes the scale, so the fold distances need no further scaling.
    const float width = settingsButton->boundingBox().size.width;
    const auto foldOut = [&](eng::Sprite* button, const FoldStep& step) {
        const eng::Vec2 to{settings.x + step.widths * width, settings.y};
        button->runAction(eng::easeBackOut(eng::spawn(eng::scaleTo(step.seconds, frameScale),
                                                      eng::moveTo(step.seconds, to),
                                                      eng::rotateBy(step.seconds, step.degrees))));
    };
    foldOut(leaveButton, kLeaveFold);
    foldOut(soundButton, kSoundFold);
}

void SettingPanel::CloseSettingPanel() {
    // Set at once, not when the fold-in ends; the tap lock is what keeps a new tap away meanwhile.
    settingsButton->setOpacity(kReady);

    const eng::Vec2 home = HomePosition();
    const auto foldIn = [&](eng::Sprite* button, const FoldStep& step) {
        // The button travels home at full size and is then shrunk to nothing in zero time, which
        // also leaves no area to tap. The negative degrees unwind the fold-out's spin.
        button->runAction(eng::sequence(
            eng::easeBackIn(eng::spawn(eng::moveTo(step.seconds, home), eng::rotateBy(step.seconds, -step.degrees))),
            eng::scaleTo(0.f, 0.f), eng::delay(1.0f)));
    };
    foldIn(leaveButton, kLeaveFold);
    foldIn(soundButton, kSoundFold);
}

void SettingPanel::HighLightButton() {
    const float frameScale = design::frameScale();
    // One beat lasts a second: with a frame scale of 2 the button goes to 1.8 and back to 2.
    // Within this class only a tap on the leave button stops it.
    leaveButton->runAction(
        eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 0.9f * frameScale), eng::scaleTo(0.5f, frameScale))));
}

// --- 5. the buttons -------------------------------------------------------------------------

// Leaving is final: nothing is dispatched until the loading scene switches
// input on again, and the level runs none of its own timers or actions.
void SettingPanel::LeaveLevel() {
    eng::Director& director = eng::Director::instance();
    director.textureCache().removeAllTextures();
    director.textureCache().removeUnusedTextures();
    director.setInputEnabled(false);
    // The callback is optional, and calling an empty std::function would throw.
    if (onLeave) onLeave();
    if (eng::Node* level = parent()) {
        level->unscheduleAllCallbacks();
        level->unscheduleUpdate();
        level->stopAllActions();
    }
    // Runs on the lock and not on the level, whose actions have just been stopped. The tap's 0.6 s
    // delay runs beside it.
    inputLock->runAction(eng::sequence(eng::delay(kLeaveDelay), eng::callFunc([] { GoToLoadingScene(); })));
}

// One button switches music and effects together.
void SettingPanel::SwitchSound() {
    if (isMusicOn) {
        switches::setMusicAndSoundStatus(0);
        soundButton->setTexture(kSoundOffPicture);
    } else {
        switches::setMusicAndSoundStatus(1);
        // Requested after the switch, when sound is on again; the tap's own click was requested
        // while it was still off.
        eng::Director::instance().audio().playEffect("bubble pop.mp3", false, 1.0f, 0.0f, 1.0f);
        soundButton->setTexture(kSoundOnPicture);
    }
}

// --- 6. TapSound ----------------------------------------------------------------------------

void TapSound() { eng::Director::instance().audio().playEffect("main panel tap.mp3", false, 1.0f, 0.0f, 1.0f); }
