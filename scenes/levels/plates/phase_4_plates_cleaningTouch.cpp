// phase_4_plates_cleaning, part two: the touch handlers. What a touch picks
// up, how the item follows the finger, what counts as a drop and what it sets
// off, the scrubbing, the tap, and how a failed drop returns the item.
//
//   1. tables
//   2. touch began: the six pick-up tests in their order
//   3. touch moved: carrying and dropping, step by step (A, B, C, F, dustbin)
//   4. touch ended: a release that is no drop returns the item
//
// Rectangles are (x, y, width, height) from the lower-left corner, in
// gameLayer space. The "centre rectangle" of a node starts at the centre of
// its box and reaches up and right only.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "game/Design.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/levels/plates/phase_4_plates_cleaning.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

constexpr float kLowestDragY = 120.f;
constexpr float kFailedDropLock = 0.5f;
constexpr float kDustbinLock = 1.5f;
constexpr float kHomeSeconds = 0.3f;

// step A: the plate's centre rectangle (80) against the basin
constexpr float kPlateReach = 80.f;
constexpr eng::Rect kBasinZone{333, 279, 70, 70};
constexpr int kCarriedZ = 3;
constexpr int kHomeZ = 2;

// step B: the bottle's box against the basin; the pour
constexpr eng::Rect kBottleZone{334, 325, 100, 100};
constexpr eng::Vec2 kPourPoint{510, 432};
constexpr float kPourTilt = -40.f;
constexpr eng::Vec2 kDropFall{0.5f, -150.f};
constexpr eng::Vec2 kBottleAway{1817, 406};

// step C: the sponge (60 above the finger), 100 against the dirt's 100
constexpr float kSpongeLift = 60.f;
constexpr float kScrubReach = 100.f;
constexpr float kRubSoundLock = 1.3f;
constexpr int kScrubbable = 100;   // below this the dirt takes no more scrubbing
constexpr int kScrubbed = 100;     // at or below this the plate is clean
constexpr int kDirtLeft = 50;
constexpr float kPuddleShrink = 0.005f;

// steps D and E: the tap
constexpr float kTapReach = 150.f;
constexpr eng::Rect kTapHandle{602, 599, 100, 100};
constexpr float kWaterRuns = 4.f;
constexpr eng::Vec2 kRinseReward{407, 329};

// step F: the clean plate, 100 against the slot's 100
constexpr float kWashedReach = 100.f;
constexpr int kWashedZ = 10;
constexpr float kJumpHeight = 200.f;
constexpr float kJumpSeconds = 0.4f;

// the dustbin
constexpr float kBinItemReach = 100.f;
constexpr int kBinItemTakenZ = 13;

eng::Rect CentreRect(const eng::Node* node, float size) {
    const eng::Rect box = node->boundingBox();
    return {box.midX(), box.midY(), size, size};
}

void LowerOpacity(eng::Node* node, int by) { node->setOpacity(uint8_t(std::clamp(node->opacity() - by, 0, 255))); }

std::string DishPicture(int k) {
    char name[64];
    std::snprintf(name, sizeof name, "p4_dirty_dish_%d.png", k);
    return name;
}

// The little pulse of an item picked up, at its own scales.
eng::ActionPtr PickUpPulse(float sx, float sy) {
    return eng::sequence(eng::scaleTo(0.15f, sx * 1.1f, sy * 1.1f), eng::scaleTo(0.15f, sx, sy));
}

}  // namespace

// --- 2. touch began ------------------------------------------------------------------------

void phase_4_plates_cleaning::onTouchBegan(eng::Vec2 location) {
    if (Busy(background)) return;
    TakePlate(location);  // and on to the next tests
    if (TakeBottle(location) || TakeSponge(location) || TapTheTap(location)) {
        TakeBinItem(location);
        return;
    }
    TakeWashedPlate(location);
    TakeBinItem(location);
}

// 1. The plate in turn, once the basket stands still.
void phase_4_plates_cleaning::TakePlate(eng::Vec2 p) {
    eng::Sprite* plate = dishes[dishIndex];
    if (!plate->boundingBox().containsPoint(p) || Busy(plate) || plate->opacity() != kReady) return;
    arrow->setVisible(true);
    hand->setScale(0.f);
    draggingDish = true;
    TapSound();
    plate->runAction(PickUpPulse(design::frameXRatio(), design::frameYRatio()));
    plate->setPosition(p);
    gameLayer->reorderChild(plate, kCarriedZ);
}

// 2. The soap bottle.
bool phase_4_plates_cleaning::TakeBottle(eng::Vec2 p) {
    if (!soapBottle->boundingBox().containsPoint(p) || Busy(soapBottle) || soapBottle->opacity() != kReady)
        return false;
    arrow->setVisible(true);
    hand->setScale(0.f);
    draggingBottle = true;
    TapSound();
    const float frameScale = design::frameScale();
    soapBottle->runAction(PickUpPulse(frameScale, frameScale));
    soapBottle->setPosition(p);
    sprayShadow->setVisible(false);
    return true;
}

// 3. The sponge, held a little above the finger.
bool phase_4_plates_cleaning::TakeSponge(eng::Vec2 p) {
    if (!sponge->boundingBox().containsPoint(p) || Busy(sponge) || sponge->opacity() != kReady) return false;
    arrow->setVisible(true);
    hand->setScale(0.f);
    draggingSponge = true;
    TapSound();
    const float frameScale = design::frameScale();
    sponge->runAction(PickUpPulse(frameScale, frameScale));
    sponge->setPosition(p.x, p.y + kSpongeLift);
    return true;
}

// 4. The tap: opened at step D, closed at step E (not while the water runs
// its first 4 s).
bool phase_4_plates_cleaning::TapTheTap(eng::Vec2 p) {
    const eng::Rect touch{p.x, p.y, kTapReach, kTapReach};
    if (!touch.intersectsRect(kTapHandle)) return false;

    if (tapState == 1) {
        arrow->setVisible(false);
        tap->setTexture("p4_tap_1.png");
        tapState = 2;
        TapSound();
        tapWater->resetSystem();
        tapWater->setVisible(true);
        loopSoundId = PlayLoopedEffect("11shower_spa.mp3");
        washDirt->runAction(eng::sequence(eng::delay(0.8f), eng::fadeTo(3.f, 0)));
        basinWater->runAction(eng::sequence(eng::delay(0.8f), eng::fadeTo(1.5f, 255)));
        for (eng::Sprite* foam : {foamA, foamB}) {
            foam->stopAllActions();
            foam->runAction(eng::sequence(eng::delay(0.8f), eng::fadeTo(3.5f, 0)));
        }
        runAction(eng::sequence(eng::delay(kWaterRuns), eng::callFunc([this] {
                                    arrow->setPosition(arrowTap);
                                    arrow->setVisible(true);
                                    tapState = 3;
                                })));
        return true;
    }
    if (tapState == 3) {
        washDish->setOpacity(kWaiting);
        tap->setTexture("p4_tap.png");
        arrow->setVisible(false);
        tapState = 4;
        TapSound();
        tapWater->stop();
        tapWater->setVisible(false);
        StopEffect(loopSoundId);
        entryStage = 2;
        tool_entry();
        StepReward(kRinseReward);
        StartGesture(Gesture::BasinToStand, 1.5f);
        return true;
    }
    return false;
}

// 5. The clean plate, once the stand is in and while it lies still.
void phase_4_plates_cleaning::TakeWashedPlate(eng::Vec2 p) {
    if (tapState != 4) return;
    if (!washDish->boundingBox().containsPoint(p) || !washDish->isVisible() || washDish->opacity() != kReady ||
        Busy(washDish))
        return;
    arrow->setPosition(arrowStand);
    arrow->setVisible(true);
    hand->setScale(0.f);
    TapSound();
    draggingWashed = true;
    washDish->setPosition(p);
    gameLayer->reorderChild(washDish, kWashedZ);
}

// 6. The item in turn for the dustbin.
void phase_4_plates_cleaning::TakeBinItem(eng::Vec2 p) {
    if (!dustbinPhase || binItemIndex < 6 || binItemIndex > 7) return;
    eng::Sprite* item = dishes[binItemIndex];
    if (!item->boundingBox().containsPoint(p) || Busy(item) || item->opacity() != kReady) return;
    arrow->setVisible(true);
    hand->setScale(0.f);
    draggingBinItem = true;
    TapSound();
    item->runAction(PickUpPulse(design::frameXRatio(), design::frameYRatio()));
    item->setPosition(p);
    gameLayer->reorderChild(item, kBinItemTakenZ);
}

// --- 3. touch moved ------------------------------------------------------------------------

void phase_4_plates_cleaning::onTouchMoved(eng::Vec2 location) {
    location.y = std::max(location.y, kLowestDragY);
    if (Busy(background)) return;
    if (draggingDish) MovePlate(location);
    if (draggingBottle) MoveBottle(location);
    if (draggingSponge) MoveSponge(location);
    if (draggingWashed && !washingClosed) MoveWashedPlate(location);
    if (draggingBinItem) MoveBinItem(location);
}

// Step A: the plate into the basin. The basin shows the same plate.
void phase_4_plates_cleaning::MovePlate(eng::Vec2 p) {
    eng::Sprite* plate = dishes[dishIndex];
    hand->setScale(0.f);
    plate->setPosition(p);
    gameLayer->reorderChild(plate, kCarriedZ);
    if (!CentreRect(plate, kPlateReach).intersectsRect(kBasinZone)) return;

    arrow->setVisible(false);
    StopHand();
    draggingDish = false;
    PlayEffect("item_placed.mp3");
    plate->setOpacity(kDone);

    const int k = dishIndex;
    plate->runAction(eng::sequence(eng::moveTo(0.25f, basinSpot), eng::hide(), eng::callFunc([this] {
                                       washDish->setPosition(basinSpot);
                                       washDirt->setOpacity(255);
                                   })));
    washDish->runAction(eng::sequence(eng::delay(0.25f), eng::callFunc([this, k] {
                                          washDish->setTexture(DishPicture(k));
                                          gameLayer->reorderChild(washDish, washDishZ);
                                      }),
                                      eng::show()));
    washDirt->runAction(eng::sequence(eng::delay(0.25f), eng::callFunc([this] {
                                          washDirt->setOpacity(255);
                                          StepReward(rewardSpot);
                                      }),
                                      eng::delay(0.3f), eng::callFunc([this] {
                                          if (nextTransition == 4) nextTransition = 1;
                                          tool_exit();
                                      })));
}

// Step B: the bottle over the basin tilts and pours three drops.
void phase_4_plates_cleaning::MoveBottle(eng::Vec2 p) {
    soapBottle->setPosition(p);
    gameLayer->reorderChild(soapBottle, kCarriedZ);
    hand->setScale(0.f);
    if (!soapBottle->boundingBox().intersectsRect(kBottleZone)) return;

    arrow->setVisible(false);
    StopHand();
    draggingBottle = false;
    PlayEffect("item_placed.mp3");
    soapBottle->setOpacity(kDone);

    auto pour = [this] {
        soapBottle->runAction(eng::repeat(
            eng::sequence(eng::callFunc([this] { soapBottle->setTexture("p4_liquid_panle_1.png"); }), eng::delay(0.28f),
                          eng::callFunc([this] { soapBottle->setTexture("p4_liquid_panle.png"); }), eng::delay(0.28f)),
            3));
        soapDrop->runAction(eng::repeat(
            eng::sequence(eng::fadeTo(0.25f, 255),
                          eng::spawn(eng::moveBy(0.25f, kDropFall), PlaySoundAction("drop2.mp3")),
                          eng::fadeTo(0.25f, 0), eng::place(soapDropStart)),
            3));
        soapPuddle->setOpacity(255);
        soapPuddle->setScale(0.f);
        soapPuddle->runAction(eng::sequence(eng::delay(0.5f), eng::scaleTo(1.5f, 1.3f * design::frameScale())));
    };
    auto goBack = [this] {
        StepReward(rewardSpot);
        soapBottle->runAction(eng::sequence(eng::spawn(eng::moveTo(0.4f, bottleRest), eng::rotateTo(0.4f, 0.f)),
                                            eng::delay(0.15f), eng::moveTo(0.3f, kBottleAway)));
    };
    soapBottle->runAction(eng::sequence(eng::moveTo(0.25f, kPourPoint), eng::rotateTo(0.25f, kPourTilt),
                                        eng::callFunc(pour), eng::delay(2.25f), eng::delay(0.f), eng::callFunc(goBack),
                                        eng::delay(0.7f), eng::callFunc([this] {
                                            nextTransition = 2;
                                            tool_exit();
                                        })));
}

// Step C: every overlapping move is one scrub step; the plate is clean after
// 155 of them (the dirt from 255 to 100), the foam full from the 128th.
void phase_4_plates_cleaning::MoveSponge(eng::Vec2 p) {
    sponge->setPosition(p.x, p.y + kSpongeLift);
    gameLayer->reorderChild(sponge, kCarriedZ);
    hand->setScale(0.f);
    if (!CentreRect(sponge, kScrubReach).intersectsRect(CentreRect(washDirt, kScrubReach))) return;

    arrow->setVisible(false);
    StopHand();
    if (washDirt->opacity() < kScrubbable) return;

    if (!Busy(washDirt)) {  // the rubbing sound at most every 1.3 s
        washDirt->stopAllActions();
        washDirt->runAction(eng::delay(kRubSoundLock));
        loopSoundId = PlayEffect("soap rub.mp3");
    }
    if (!rubBubblesOn) {
        rubBubblesOn = true;
        rubBubbles[1]->resetSystem();
        rubBubbles[2]->resetSystem();
    }
    LowerOpacity(washDirt, 1);
    LowerOpacity(soapPuddle, 1);
    soapPuddle->setScale(std::max(0.f, soapPuddle->scale() - kPuddleShrink));
    // In whole numbers first: opacity is 8 bits and 254 + 2 would come round to 0.
    const int foam = std::min(255, foamA->opacity() + 2);
    foamA->setOpacity(uint8_t(foam));
    foamB->setOpacity(uint8_t(std::min(255, foam + 2)));

    if (washDirt->opacity() <= kScrubbed) ScrubDone();
}

void phase_4_plates_cleaning::ScrubDone() {
    rubBubbles[1]->stop();
    rubBubbles[2]->stop();
    rubBubblesOn = false;

    const float xr = design::frameXRatio(), yr = design::frameYRatio();
    for (eng::Sprite* foam : {foamA, foamB}) {
        foam->stopAllActions();
        foam->setOpacity(255);
        foam->setVisible(true);
    }
    foamA->runAction(eng::repeatForever(eng::sequence(
        eng::spawn(eng::scaleTo(2.f, xr * 0.85f, yr * 0.85f), eng::fadeTo(2.f, 225)),
        eng::spawn(eng::scaleTo(2.2f, xr * 0.9f, yr * 0.9f), eng::fadeTo(2.2f, 255)))));
    foamB->runAction(eng::repeatForever(eng::sequence(
        eng::spawn(eng::scaleTo(2.f, xr * 0.85f, yr * 0.85f), eng::fadeTo(2.f, 225)),
        eng::spawn(eng::scaleTo(2.1f, xr * 0.9f, yr * 0.9f), eng::fadeTo(2.f, 255)))));

    soapPuddle->setOpacity(0);
    sponge->setOpacity(kDone);
    washDirt->setOpacity(kDirtLeft);
    draggingSponge = false;
    sponge->runAction(eng::sequence(eng::moveTo(0.4f, sponge->position() + eng::Vec2{slideDistance, 0}),
                                    PlaySoundAction(toolSound), eng::delay(0.f), eng::callFunc([this] {
                                        tapState = 1;
                                        arrow->setPosition(arrowTap);
                                        arrow->setVisible(true);
                                        StepReward(rewardSpot);
                                    }),
                                    eng::delay(0.3f), eng::callFunc([this] {
                                        nextTransition = 3;
                                        tool_exit();
                                    })));
}

// Step F: the clean plate jumps into its slot. It is marked placed at once,
// so that no second finger can take it during the jump.
void phase_4_plates_cleaning::MoveWashedPlate(eng::Vec2 p) {
    washDish->setPosition(p);
    hand->setScale(0.f);
    const int k = dishIndex;
    eng::Sprite* slot = standPlates[k];
    if (!CentreRect(washDish, kWashedReach).intersectsRect(CentreRect(slot, kWashedReach))) return;

    PlayEffect("item_placed.mp3");
    arrow->setVisible(false);
    StopHand();
    draggingWashed = false;
    washDish->setOpacity(kDone);

    washDish->runAction(eng::sequence(eng::spawn(eng::rotateTo(kJumpSeconds, -90.f),
                                                 eng::jumpBy(kJumpSeconds, {0, 0}, kJumpHeight, 1),
                                                 eng::moveTo(kJumpSeconds, slot->position())),
                                      eng::hide(), eng::callFunc([this] { washDish->setRotation(0.f); })));
    slot->runAction(eng::sequence(eng::delay(kJumpSeconds), eng::show(), eng::callFunc([this] {
                                      if (++washedCount == 5) {
                                          DustbinEntry();
                                          return;
                                      }
                                      nextTransition = 4;
                                      tool_exit();
                                      tapState = 0;
                                  })));
}

// The dustbin: the item drops in over the arrow; all input waits 1.5 s.
void phase_4_plates_cleaning::MoveBinItem(eng::Vec2 p) {
    eng::Sprite* item = dishes[binItemIndex];
    item->setPosition(p);
    gameLayer->reorderChild(item, kCarriedZ);
    if (!CentreRect(item, kBinItemReach).intersectsRect(arrow->boundingBox())) return;

    arrow->setVisible(false);
    background->runAction(eng::delay(kDustbinLock));
    draggingBinItem = false;
    item->setOpacity(kDone);
    toolCompleteParticle->setPosition(arrow->position());
    toolCompleteParticle->resetSystem();
    PlayEffect("item_placed.mp3");
    play_vocal();
    hand->setScale(0.f);

    const int k = binItemIndex;
    eng::Sprite* falling = binItems[k];
    item->runAction(eng::sequence(
        eng::moveTo(0.5f, falling->position()), eng::hide(), eng::callFunc([this, k, falling] {
            falling->setVisible(true);
            falling->runAction(eng::sequence(
                eng::spawn(PlaySoundAction("put in dust bin.mp3"), eng::jumpBy(0.5f, {0, 0}, 25.f, 1),
                           eng::scaleTo(0.5f, 0.4f * design::frameScale()), eng::moveBy(0.5f, {-5, -70})),
                eng::callFunc([this, k, falling] {
                    falling->setScale(0.f);
                    StartGesture(Gesture::NextItem);
                    binItemIndex = k + 1;
                    if (binItemIndex == 8) DustbinExitAndCompletion();
                })));
        })));
}

// --- 4. touch ended ------------------------------------------------------------------------

void phase_4_plates_cleaning::onTouchEnded(eng::Vec2 location) {
    (void)location;
    if (Busy(background)) return;
    const float handScale = 0.6f * design::frameScale();

    if (draggingDish) {
        draggingDish = false;
        eng::Sprite* plate = dishes[dishIndex];
        ReturnItem(plate, dishHomes[dishIndex], eng::sequence(eng::callFunc([this, plate, handScale] {
                                                                  gameLayer->reorderChild(plate, kHomeZ);
                                                                  hand->setScale(handScale);
                                                                  arrow->setVisible(false);
                                                              }),
                                                              eng::delay(0.3f)));
    }
    if (draggingBottle) {
        draggingBottle = false;
        ReturnItem(soapBottle, bottleRest, eng::callFunc([this, handScale] {
                       hand->setScale(handScale);
                       arrow->setVisible(false);
                       sprayShadow->setVisible(true);
                   }));
    }
    if (draggingSponge) {
        draggingSponge = false;
        StopEffect(loopSoundId);
        rubBubbles[1]->stop();
        rubBubbles[2]->stop();
        rubBubblesOn = false;
        ReturnItem(sponge, spongeRest, eng::callFunc([this] {
                       StartGesture(Gesture::SpongeAgain);
                       arrow->setVisible(false);
                   }));
    }
    if (draggingWashed) {
        draggingWashed = false;
        ReturnItem(washDish, basinSpot, eng::callFunc([this, handScale] {
                       hand->setScale(handScale);
                       arrow->setVisible(false);
                   }));
    }
    if (draggingBinItem && binItemIndex >= 6 && binItemIndex <= 7) {
        draggingBinItem = false;
        eng::Sprite* item = dishes[binItemIndex];
        ReturnItem(item, dishHomes[binItemIndex], eng::sequence(eng::callFunc([this, item, handScale] {
                                                                    hand->setScale(handScale);
                                                                    arrow->setVisible(false);
                                                                    gameLayer->reorderChild(item, kHomeZ);
                                                                }),
                                                                eng::delay(0.25f)));
    }
}

// A failed drop: input waits 0.5 s while the item flies back to its place.
void phase_4_plates_cleaning::ReturnItem(eng::Sprite* item, eng::Vec2 place, eng::ActionPtr cleanUp) {
    background->runAction(eng::delay(kFailedDropLock));
    item->runAction(eng::sequence(eng::spawn(PlaySoundAction(toolSound), eng::moveTo(kHomeSeconds, place)),
                                  std::move(cleanUp)));
}
