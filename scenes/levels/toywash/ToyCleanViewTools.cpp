// ToyCleanView, part two: the four washing steps and the tools' releases.
//
//   1. tables
//   2. picking the current tool or the hand
//   3. step 1, the soap bottle: poured once it meets the big toy
//   4. step 2, the hand: one rub per 0.1 s inside the toy, a bubble each
//   5. step 3, the shower: every bubble rinsed
//   6. step 4, the towel: every drop dried
//   7. releasing a tool or the hand: home again, the progress kept
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/levels/toywash/ToyCleanView.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

constexpr eng::Vec2 kDishHome{155, 173};
// kDishHome moved 700 to the left, the same place where CreateCleanPopup() parks the dish.
constexpr eng::Vec2 kDishAway{-545, 173};     // while a tool is held
constexpr eng::Vec2 kHandHome{577, 319};

constexpr eng::Vec2 kPourPlace{471, 325};
constexpr float kPourAngle = 35.f;
constexpr eng::Vec2 kSoapDrop{541, 384};
// Counted from kPourPlace, so the bottle ends at x 471 - 900 = -429.
constexpr float kBottleLeaves = 900.f;        // to the left
constexpr float kTowelLeaves = 900.f;         // to the left
constexpr float kHandLeaves = 1000.f;         // to the right
constexpr float kShowerLeaves = 1000.f;       // to the right

// The hand rubs inside this rect; from opacity 255 the dirt needs 155 rubs to
// reach 100, and at 98 to 100 the toy is done.
constexpr eng::Rect kRubArea{448, 152, 240, 340};
constexpr int kRubsDoneFrom = 98;
constexpr int kRubsDoneBelow = 101;
constexpr int kRubbedPicture = 19;            // rubs before the hand shows foam
constexpr float kRubLock = 0.1f;
constexpr float kRubSoundLock = 1.28f;
constexpr int kBubbleTag = 1000;
constexpr int kBubbleZ = 5;
constexpr int kSoapDropZ = 5;

constexpr float kShowerProbeLeft = 50.f;      // the jet lands left of the finger
constexpr float kTowelSoundLock = 0.79f;

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

void StopAllEffects() { eng::Director::instance().audio().stopAllEffects(); }

}  // namespace

// --- 2. picking ------------------------------------------------------------------------

bool ToyCleanView::PickTool(eng::Vec2 location) {
    eng::Sprite* tool = CurrentTool();
    // A released tool keeps kReady, so it is the dish's 0.5 s way back that holds off the next
    // pick. The same test covers a tool that ToolCome() has just sent in.
    if (!tool || !tool->boundingBox().containsPoint(location) || Busy(toolDish) || tool->opacity() != kReady)
        return false;

    TapSound();
    tool->setTag(1);
    // Ends the pulse and any move to the slot, which would otherwise work against the finger.
    tool->stopAllActions();
    tool->setScale(1.f);
    if (toolIndex == 2) {
        // The handle is kept because the loop has to be stopped later, by ReleaseTool() or at the
        // end of ShowerMove().
        showerSound_ = PlayLoopedEffect("shower.mp3");
        tool->setTexture("ToyClean_UseTool_2.png");
        showerSpray->resetSystem();
    } else if (toolIndex == 3) {
        tool->setTexture("ToyClean_UseTool_3.png");
    }
    toolDish->runAction(eng::easeBackIn(eng::moveTo(0.5f, kDishAway)));
    return true;
}

bool ToyCleanView::PickHand(eng::Vec2 location) {
    // The dish is not tested, as it stays away during this step. The hand can thus be caught on
    // its way home after a release, and stopAllActions() below ends that move.
    if (!rubHand->boundingBox().containsPoint(location) || rubHand->opacity() != kReady) return false;
    TapSound();
    rubHand->setTag(1);
    rubHand->stopAllActions();
    rubHand->setScale(1.f);
    return true;
}

// --- 3. step 1, the soap bottle ------------------------------------------------------------

void ToyCleanView::SoapMove(eng::Vec2 location) {
    eng::Sprite* bottle = popupTools[1];
    bottle->setPosition(location);
    if (!bottle->boundingBox().intersectsRect(bigToy->boundingBox())) return;

    // Cleared at the first contact, so that further moves do not drag the bottle out of the
    // sequence below and lifting the finger does not call ReleaseTool().
    bottle->setTag(0);
    bottle->setOpacity(kDone);
    // The soap is poured at 0.3 s and the hand is called at 0.3 + 1 + 0.3 + 0.5 = 2.1 s. The drop
    // made by PourSoap() lasts 1.5 s, to 1.8 s, so the puddle is complete before the hand sets
    // off.
    bottle->runAction(eng::sequence(
        eng::spawn(eng::moveTo(0.3f, kPourPlace), eng::rotateTo(0.3f, kPourAngle)), eng::callFunc([this] { PourSoap(); }),
        eng::delay(1.f), eng::rotateTo(0.3f, 0.f), eng::easeBackIn(eng::moveBy(0.5f, {-kBottleLeaves, 0})),
        eng::callFunc([this] {
            RewardStep(bigToy->position());
            PlayEffect(kToolSound);
            HandComes();
        })));
}

// One drop of soap runs down onto the toy and spreads into the puddle.
void ToyCleanView::PourSoap() {
    eng::Sprite* drop = eng::Sprite::create("ToyClean_Liq_Drop.png");
    drop->setPosition(kSoapDrop);
    // Anchored at its top edge, so the drop grows downwards from there while it slides down 50.
    drop->setAnchorPoint({0.5f, 1.0f});
    drop->setScale(0.f);
    gameLayer->addChild(drop, kSoapDropZ);
    PlayEffect("Drop.mp3");
    drop->runAction(eng::sequence(eng::spawn(eng::scaleTo(0.5f, 1.f), eng::moveBy(0.5f, {0, -50})),
                                  eng::callFunc([this] { soapPuddle->runAction(eng::fadeTo(0.5f, 255)); }),
                                  eng::fadeTo(0.5f, 0), eng::delay(0.5f), eng::removeSelf()));
}

// The hand comes in from wherever it waits and is ready once it is there.
void ToyCleanView::HandComes() {
    // Ends the pulse begun in CreateCleanPopup() or by an earlier release; otherwise two pulses
    // would run once the hand has arrived.
    rubHand->stopAllActions();
    rubHand->setOpacity(kWaiting);
    rubHand->runAction(eng::sequence(eng::easeBackOut(eng::moveTo(0.5f, kHandHome)), eng::callFunc([this] {
                                         rubHand->setOpacity(kReady);
                                         StartPulse(rubHand);
                                     })));
}

// --- 4. step 2, the hand -------------------------------------------------------------------

void ToyCleanView::RubMove(eng::Vec2 location) {
    rubHand->setPosition(location);
    probe->setPosition(location);
    if (!probe->boundingBox().intersectsRect(kRubArea)) return;

    const int dirt = bigToyDirt->opacity();
    // Each rub takes 1 off, so the 155th leaves 255 - 155 = 100. The next move inside the area
    // finds 100 here and ends the step without making another bubble.
    if (dirt >= kRubsDoneFrom && dirt < kRubsDoneBelow) {
        RubDone();
        return;
    }
    // Values below 98 belong to the fade that RubDone() starts at 97, and rubbing must not
    // interfere with it.
    if (dirt < kRubsDoneBelow) return;

    // The sound has its own lock and is tested before the rub lock, so it keeps its pace of 1.28 s
    // while rubs count every 0.1 s.
    if (!Busy(probe)) {
        PlayEffect("soap rub.mp3");
        probe->runAction(eng::delay(kRubSoundLock));
    }
    // Limits the rubs to ten a second, so the 155 take at least about 15 s however fast the finger
    // moves. Moves in between only carry the hand along.
    if (Busy(background)) return;

    bigToyDirt->setOpacity(uint8_t(dirt - 1));
    // The old count is compared, so the foam picture comes with the 20th rub, which sees 19.
    // Below, bubbleCount is already the new number, and the first bubble is tagged 1001.
    if (bubbleCount++ >= kRubbedPicture) rubHand->setTexture("ToyClean_Rub_Hand_2.png");
    background->runAction(eng::delay(kRubLock));

    eng::Sprite* bubble = eng::Sprite::create("Toy_Claen_Bubble.png");
    bubble->setPosition(probe->position());
    bubble->setScale(0.f);
    gameLayer->addChild(bubble, kBubbleZ, kBubbleTag + bubbleCount);
    bubble->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 1.f), eng::scaleTo(0.5f, 1.1f))));
    // ShowerMove() goes through this list and empties it when it removes the bubbles from the
    // layer.
    bubbles.push_back(bubble);
}

void ToyCleanView::RubDone() {
    // Just under the 98 to 100 window, so the end of the step cannot be triggered a second time.
    bigToyDirt->setOpacity(97);
    RewardStep(bigToy->position());
    Random_Vocal();
    bigToyDirt->runAction(eng::fadeTo(1.f, 0));
    StopAllEffects();
    Random_Vocal();

    probe->setPosition(kParkingPoint);
    rubHand->setTag(0);
    rubHand->setOpacity(kWaiting);  // ready again only when it comes in for the next toy
    // ToolCome() raises toolIndex only once the hand is gone, and until then CurrentTool() is
    // still the finished bottle.
    rubHand->runAction(eng::sequence(eng::easeBackIn(eng::moveBy(0.5f, {kHandLeaves, 0})),
                                     eng::callFunc([this] { ToolCome(); })));
}

// --- 5. step 3, the shower -----------------------------------------------------------------

void ToyCleanView::ShowerMove(eng::Vec2 location) {
    eng::Sprite* shower = popupTools[2];
    shower->setPosition(location);
    probe->setPosition(location - eng::Vec2{kShowerProbeLeft, 0});
    const eng::Rect jet = probe->boundingBox();
    for (eng::Sprite* bubble : bubbles) {
        // A rinsed bubble is only hidden, which keeps it from being counted twice; removing it
        // here would upset the loop over the vector.
        if (!bubble->isVisible() || !bubble->boundingBox().intersectsRect(jet)) continue;
        bubble->setVisible(false);
        ++wipedCount;
        bigToyDirt->runAction(eng::scaleTo(0.5f, 0.f));
        soapPuddle->runAction(eng::fadeTo(0.5f, 0));
    }
    // Each of the 155 bubbles has to be hit. An empty list would also pass this test, but the
    // shower comes only after the rubbing is complete.
    if (wipedCount != bubbleCount) return;

    // The drops have been looping at opacity 0 since the popup opened. Only their opacity changes
    // here, and the loop goes on showing and hiding them.
    for (int k = 1; k <= dropCount; ++k) waterDrops[k]->runAction(eng::fadeTo(1.f, 255));
    // Clearing the tag below means that lifting the finger no longer calls ReleaseTool(), so spray
    // and sound have to be stopped here.
    showerSpray->stop();
    StopEffect(showerSound_);
    StopAllEffects();
    RewardStep(bigToy->position());
    Random_Vocal();
    // The pointers are used for the last time here, and the list is cleared right after, so no
    // removed bubble stays in it.
    for (eng::Sprite* bubble : bubbles) bubble->removeFromParent();
    bubbles.clear();
    bubbleCount = 0;
    // The towel counts its drops in the same variable and needs it to start from 0.
    wipedCount = 0;

    probe->setPosition(kParkingPoint);
    shower->setTag(0);
    shower->setOpacity(kDone);
    shower->runAction(eng::sequence(eng::easeBackIn(eng::moveBy(0.5f, {kShowerLeaves, 0})),
                                    eng::callFunc([this] { ToolCome(); })));
}

// --- 6. step 4, the towel -------------------------------------------------------------------

void ToyCleanView::TowelMove(eng::Vec2 location) {
    eng::Sprite* towel = popupTools[3];
    towel->setPosition(location);
    const eng::Rect wipe = towel->boundingBox();
    for (int k = 1; k <= dropCount; ++k) {
        eng::Sprite* drop = waterDrops[k];
        // A drop in the hidden part of its loop is passed over, so the towel has to meet it again
        // while it shows.
        if (!drop->isVisible() || !drop->boundingBox().intersectsRect(wipe)) continue;
        // One move can dry several drops, but the lock lets the sound start at most once per 0.79
        // s. The drying itself is not held up by it.
        if (!Busy(background)) {
            background->runAction(eng::delay(kTowelSoundLock));
            PlayEffect("HV_towel.mp3");
        }
        ++wipedCount;
        // Without this the loop's next show() would make the dried drop visible again, and it
        // would be counted twice.
        drop->stopAllActions();
        drop->setVisible(false);
        drop->setPosition(kParkingPoint);
    }
    if (wipedCount != dropCount) return;

    StopAllEffects();
    RewardStep(bigToy->position());
    Random_Vocal();
    wipedCount = 0;
    dropCount = 0;
    // With both counts at 0 another TowelMove() would count as finished again; the cleared tag
    // keeps onTouchMoved() from calling it.
    towel->setTag(0);
    towel->setOpacity(kDone);
    towel->runAction(eng::sequence(eng::easeBackIn(eng::moveBy(0.5f, {-kTowelLeaves, 0})), eng::callFunc([this] {
                                       // The hand is off to the right now, so it loses its foam
                                       // unseen before the next toy.
                                       rubHand->setTexture("ToyClean_Rub_Hand_1.png");
                                       ResetCleanPopup();
                                   })));
}

// --- 7. releasing -------------------------------------------------------------------------

void ToyCleanView::ReleaseTool() {
    // Reached only when the step is unfinished. wipedCount and the hidden bubbles or drops stay as
    // they are, so the next pick carries on from there.
    eng::Sprite* tool = CurrentTool();
    if (toolIndex == 2) {
        StopEffect(showerSound_);
        StopAllEffects();
        showerSpray->stop();
        probe->setPosition(kParkingPoint);
    }
    // The bottle is left out because PickTool() does not change its picture.
    if (toolIndex >= 2) tool->setTexture(Numbered("ToyClean_Panel_%d.png", toolIndex));
    PlayEffect(kToolSound);
    tool->setTag(0);
    tool->runAction(eng::easeBackOut(eng::moveTo(0.5f, toolSlots[toolIndex])));
    // The pulse changes only the scale and the move only the position, so both can run at once.
    StartPulse(tool);
    // After a quick release the dish may still be on its way out. That move must end first, or it
    // would work against the return.
    toolDish->stopAllActions();
    toolDish->runAction(eng::easeBackOut(eng::moveTo(0.5f, kDishHome)));
}

void ToyCleanView::ReleaseHand() {
    PlayEffect(kToolSound);
    rubHand->setTag(0);
    probe->setPosition(kParkingPoint);
    // The opacity stays kReady, so the hand can be picked again at once and the rubbing goes on
    // from the dirt's present opacity.
    rubHand->runAction(eng::easeBackOut(eng::moveTo(0.5f, kHandHome)));
    StartPulse(rubHand);
}
