// RoomCleaningView, part two: the cleaning robot, the popup that dresses it
// up, and steering it over the four dusty spots.
//
//   1. tables
//   2. set-up: the robot on the floor, waiting off-screen
//   3. the popup: createPopup(), its touches, done
//   4. steering the robot
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "game/Design.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/levels/room/RoomCleaningView.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

constexpr eng::Vec2 kRobotAway{1771, 112};  // 800 beyond its place
constexpr eng::Vec2 kRobotHome{971, 112};
// Equals kRobotAway.x minus kRobotHome.x (1771 - 971 = 800). The drive in is a relative move while
// a release sets kRobotHome directly, so the three must be changed together or the robot will jump
// on its first release.
constexpr float kRobotDrive = 800.f;
constexpr eng::Vec2 kRobotGone{1500, 0};
constexpr float kRobotScale = 0.5f;
constexpr float kRobotPulseScale = 0.4f;
constexpr int kRobotZ = 1;
constexpr int kRobotDustZ = -1;
// The accessories in the robot's own space: hat, glasses, bow tie.
constexpr eng::Vec2 kRobotItems[3 + 1] = {{}, {228, 166}, {228, 104}, {228, 49}};

constexpr eng::Vec2 kPopup{568, 320};
constexpr eng::Vec2 kDoneButton{972, 586};
// Entry 0 is a filler here and in the two tables below, so that a kind or choice number counted
// from 1 is the index itself.
constexpr eng::Vec2 kKindButtons[3 + 1] = {{}, {207, 505}, {207, 319}, {207, 134}};
constexpr float kChoiceX = 359.f;
constexpr float kChoiceY[5 + 1] = {0, 540, 430, 320, 210, 100};
constexpr eng::Vec2 kPopupRobot{706, 262};
constexpr eng::Vec2 kPopupItems[3 + 1] = {{}, {700, 314}, {700, 250}, {700, 205}};
constexpr eng::Color3B kSelectedTint{100, 150, 200};
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr float kPopupTapLock = 1.f;

constexpr float kSpotSoundLock = 0.8f;
// A spot at 3 falls to 2 on its next step and is then set to 0 outright; 0 is the value that the
// loops read as finished.
constexpr int kSpotGone = 2;                // a spot at this opacity or below is clean
constexpr float kSpotIndicatorWait = 0.2f;

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

std::string Accessory(const char* format, int kind, int n) {
    char name[96];
    std::snprintf(name, sizeof name, format, kind, n);
    return name;
}

eng::ActionPtr PopIn(float wait) {
    return eng::sequence(eng::delay(wait), eng::easeBackInOut(eng::scaleTo(0.3f, 1.f)));
}

eng::ActionPtr PopOut(float wait) {
    return eng::sequence(eng::delay(wait), eng::easeBackInOut(eng::scaleTo(0.5f, 0.f)));
}

// Opacity doubles as the button's state, so a chosen, waiting or spent button fails here.
// Visibility is not looked at, and a button that can be hidden needs its own test.
bool Hit(const eng::Sprite* button, eng::Vec2 at) {
    return button->opacity() == kReady && button->boundingBox().containsPoint(at);
}

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void RoomCleaningView::CreateRobot() {
    // It waits off-screen, kWaiting: it can be steered only once it has driven in.
    robot = AddSprite(gameLayer, "RoomClean_Robot.png", kRobotAway, kRobotZ);
    robot->setScale(kRobotScale);
    robot->setOpacity(kWaiting);
    // The tag is 1 from TakeRobot until the robot is released or the last spot is clean, and 0
    // otherwise.
    robot->setTag(0);
    StartRobotPulse();

    // The dust is a child of the robot and travels with it, so its place is the middle of the
    // unscaled picture, in the robot's own space.
    const eng::Size body = robot->contentSize();
    robotDustParticle = AddIdleParticle(robot, "dustparticle.plist", {body.width / 2, body.height / 2}, kRobotDustZ);

    // Each kind starts with picture 1 as a placeholder. Done appears only after a choice in all
    // three kinds, so each texture has been set by ChoiceTap before the robot drives in.
    for (int k = 1; k <= 3; ++k)
        robotItems[k] = AddSprite(robot, Accessory("RoomClean_Robot_UseItems_%d_%d.png", k, 1), kRobotItems[k]);
}

// Shrinks from 0.5 to 0.4 and back once a second without end. It touches the scale only, so it can
// run alongside the drive in.
void RoomCleaningView::StartRobotPulse() {
    robot->runAction(eng::repeatForever(
        eng::sequence(eng::scaleTo(0.5f, kRobotPulseScale), eng::scaleTo(0.5f, kRobotScale))));
}

// --- 3. the popup ---------------------------------------------------------------------------

void RoomCleaningView::createPopup() {
    // Must agree with the kind button marked chosen and the choice pictures loaded below, which
    // all start at kind 1.
    robotCategory = 1;
    robotPopupOpen = true;  // from now on the popup takes every touch

    robotPopup = AddSprite(gameLayer, "RoomClean_Robot_Popup.png", kPopup);
    robotPopup->setScale(0.f);
    doneButton = AddSprite(gameLayer, "RoomClean_Done.png", kDoneButton);
    doneButton->setVisible(false);
    doneButton->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 0.9f), eng::scaleTo(0.5f, 1.f))));
    for (int c = 1; c <= 3; ++c) {
        kindButtons[c] = AddSprite(gameLayer, Numbered("RoomClean_Robot_PanelTool_%d.png", c), kKindButtons[c]);
        kindButtons[c]->setScale(0.f);
    }
    // Being chosen also makes the button deaf to Hit, so tapping the kind already open does
    // nothing.
    kindButtons[1]->setOpacity(kChosen);
    kindButtons[1]->runAction(eng::tintTo(0.5f, kSelectedTint.r, kSelectedTint.g, kSelectedTint.b));
    for (int k = 1; k <= 5; ++k) {
        choiceButtons[k] = AddSprite(gameLayer, Accessory("RoomClean_Robot_SubPanelTool_%d_%d.png", 1, k),
                                     {kChoiceX, kChoiceY[k]});
        choiceButtons[k]->setScale(0.f);
    }
    popupRobot = AddSprite(gameLayer, "RoomClean_Robot.png", kPopupRobot);
    popupRobot->setScale(0.f);
    for (int c = 1; c <= 3; ++c) {
        popupItems[c] = AddSprite(gameLayer, Accessory("RoomClean_Robot_UseItems_%d_%d.png", c, 1), kPopupItems[c]);
        // Visibility is the record that something was chosen for this kind; ChoiceTap reads all
        // three to decide when Done may appear.
        popupItems[c]->setVisible(false);
    }

    PlayEffect(kToolSound);
    // The contents wait for the panel's 0.3 s. The fifth choice then starts after 0.5 s and grows
    // for 0.3 s, so the popup is complete 1.1 s after opening.
    robotPopup->runAction(eng::sequence(eng::easeBackInOut(eng::scaleTo(0.3f, 1.f)), eng::callFunc([this] {
                                            popupRobot->runAction(PopIn(0.f));
                                            for (int c = 1; c <= 3; ++c) kindButtons[c]->runAction(PopIn(c * 0.1f));
                                            for (int k = 1; k <= 5; ++k)
                                                choiceButtons[k]->runAction(eng::sequence(
                                                    eng::delay(k * 0.1f), PlaySoundAction(kToolSound),
                                                    eng::easeBackInOut(eng::scaleTo(0.3f, 1.f))));
                                        })));
}

void RoomCleaningView::PopupTouch(eng::Vec2 location) {
    // KindTap and ChoiceTap each put a 1 s delay on the background, and until it ends the popup
    // drops further touches.
    if (Busy(background)) return;
    for (int c = 1; c <= 3; ++c) {
        if (Hit(kindButtons[c], location)) {
            KindTap(c);
            return;
        }
    }
    for (int b = 1; b <= 5; ++b) {
        if (Hit(choiceButtons[b], location)) {
            ChoiceTap(b);
            return;
        }
    }
    if (doneButton->isVisible() && Hit(doneButton, location)) DoneTap();
}

// Another kind: its five choices grow in; what was chosen for each kind stays.
void RoomCleaningView::KindTap(int c) {
    robotCategory = c;
    // The lock outlasts the slowest choice, which is full size after 0.5 + 0.3 = 0.8 s.
    background->runAction(eng::delay(kPopupTapLock));
    TapSound();
    for (int i = 1; i <= 3; ++i) {
        kindButtons[i]->setOpacity(kReady);
        kindButtons[i]->setColor(kWhite);
    }
    kindButtons[c]->setOpacity(kChosen);
    kindButtons[c]->runAction(eng::tintTo(0.5f, kSelectedTint.r, kSelectedTint.g, kSelectedTint.b));
    // Earlier growth or tinting is stopped first, as it would otherwise go on changing the scale
    // and colour reset here. All five come back ready, including one already worn.
    for (int k = 1; k <= 5; ++k) {
        eng::Sprite* choice = choiceButtons[k];
        choice->stopAllActions();
        choice->setOpacity(kReady);
        choice->setColor(kWhite);
        choice->setScale(0.f);
        choice->setTexture(Accessory("RoomClean_Robot_SubPanelTool_%d_%d.png", c, k));
        choice->runAction(eng::sequence(eng::delay(k * 0.1f), eng::easeBackOut(eng::scaleTo(0.3f, 1.f))));
    }
}

// The robot in the popup and the one on the floor put it on together.
void RoomCleaningView::ChoiceTap(int b) {
    background->runAction(eng::delay(kPopupTapLock));
    TapSound();
    for (int k = 1; k <= 5; ++k) {
        choiceButtons[k]->setOpacity(kReady);
        choiceButtons[k]->setColor(kWhite);
    }
    choiceButtons[b]->setOpacity(kChosen);
    choiceButtons[b]->runAction(eng::tintTo(0.5f, kSelectedTint.r, kSelectedTint.g, kSelectedTint.b));

    // One name serves both robots: kind 2 with choice 3 gives RoomClean_Robot_UseItems_2_3.png.
    const std::string item = Accessory("RoomClean_Robot_UseItems_%d_%d.png", robotCategory, b);
    popupItems[robotCategory]->setTexture(item);
    robotItems[robotCategory]->setTexture(item);
    popupItems[robotCategory]->setVisible(true);
    RewardStep(popupItems[robotCategory]->position());
    Random_Vocal();

    // The kinds may be filled in any order, and a choice can still be changed after Done has
    // appeared.
    if (popupItems[1]->isVisible() && popupItems[2]->isVisible() && popupItems[3]->isVisible())
        doneButton->setVisible(true);
}

// The popup folds away and the robot drives in wearing what was chosen. Every
// button is spent at once, so that nothing in the popup answers while it closes.
void RoomCleaningView::DoneTap() {
    TapSound();
    doneButton->setOpacity(kDone);
    doneButton->runAction(eng::sequence(eng::delay(0.2f), eng::hide()));
    for (int c = 1; c <= 3; ++c) {
        kindButtons[c]->setOpacity(kWaiting);
        kindButtons[c]->runAction(PopOut(c * 0.1f));
    }
    for (int k = 1; k <= 5; ++k) {
        choiceButtons[k]->setOpacity(kWaiting);
        choiceButtons[k]->runAction(eng::sequence(eng::delay(k * 0.1f), PlaySoundAction(kToolSound),
                                                  eng::easeBackInOut(eng::scaleTo(0.5f, 0.f))));
    }
    popupRobot->runAction(PopOut(0.2f));
    for (int c = 1; c <= 3; ++c) popupItems[c]->runAction(PopOut(0.2f));

    // The panel waits 1 s, just until the fifth choice has shrunk (0.5 + 0.5), and folds in 0.5 s.
    // Only then is the popup flag cleared and the robot sent in; it becomes ready on arrival, 2 s
    // after the tap.
    robotPopup->runAction(eng::sequence(
        eng::delay(1.f), eng::easeBackInOut(eng::scaleTo(0.5f, 0.f)), eng::callFunc([this] {
            robotPopupOpen = false;
            robot->runAction(eng::sequence(eng::easeBackOut(eng::moveBy(0.5f, {-kRobotDrive, 0})),
                                           eng::callFunc([this] { robot->setOpacity(kReady); })));
        })));
}

// --- 4. steering the robot ---------------------------------------------------------------------

bool RoomCleaningView::TakeRobot(eng::Vec2 location) {
    if (robot->opacity() != kReady || !robot->boundingBox().containsPoint(location)) return false;
    robot->setTag(1);
    TapSound();
    // The endless pulse would keep changing the size under the finger, and it may be caught
    // anywhere between 0.4 and 0.5, hence the scale reset. The drive in is not cut short, as the
    // robot turns ready only at its end.
    robot->stopAllActions();
    robot->setScale(kRobotScale);
    for (int k = 1; k <= kSpots; ++k)
        if (robotDusts[k]->opacity() != 0) ShowIndicatorAt(k, robotDusts[k]->position(), kSpotIndicatorWait);
    return true;
}

// Each call is one cleaning step, taking 1 from the opacity of every unfinished spot touched. A
// spot at 12 is clean after ten such calls.
void RoomCleaningView::SteerRobot(eng::Vec2 location) {
    robot->setPosition(location);
    probe->setPosition(location);
    // Contact is judged by the probe's box, not by the robot's picture.
    const eng::Rect under = probe->boundingBox();
    for (int k = 1; k <= kSpots; ++k) {
        eng::Sprite* spot = robotDusts[k];
        if (spot->opacity() == 0 || !under.intersectsRect(spot->boundingBox())) continue;

        // Here the background's delay only spaces out the sound and the dust burst to one per 0.8
        // s; the spots go on fading during it.
        if (!Busy(background)) {
            robotDustParticle->resetSystem();
            PlayEffect("HV_towel.mp3");
            background->runAction(eng::delay(kSpotSoundLock));
        }
        HideIndicator(k);
        spot->setOpacity(spot->opacity() - 1);
        if (spot->opacity() <= kSpotGone) {
            RewardStep(spot->position());
            Random_Vocal();
            spot->setPosition(kParkingPoint);
            spot->setOpacity(0);
        }
    }

    for (int k = 1; k <= kSpots; ++k)
        if (robotDusts[k]->opacity() != 0) return;

    // All four are clean: the robot drives off and the first tool comes.
    robot->setOpacity(kWaiting);
    // With the robot waiting, TakeRobot refuses it from here on, and ToolCome runs only after the
    // 0.5 s drive off.
    robot->setTag(0);
    probe->setPosition(kParkingPoint);
    Hide_Round_Indication();
    robot->runAction(eng::sequence(eng::easeBackIn(eng::moveTo(0.5f, kRobotGone)),
                                   eng::callFunc([this] { ToolCome(); })));
}

// Let go: it snaps back to its place and every spot keeps what it has lost.
void RoomCleaningView::ReleaseRobot() {
    Hide_Round_Indication();
    robot->setTag(0);
    robot->setPosition(kRobotHome);
    // TakeRobot stopped every action, so the pulse has to be started afresh.
    StartRobotPulse();
    probe->setPosition(kParkingPoint);
}
