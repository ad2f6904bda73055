// ToiletClean, part three: the flush handle (stage 5), the towel (stage 6), the
// dustbin (stage 7), the toilet roll popup and the end of the level.
//
//   1. tables
//   2. stage 5: start step, each move, the tap that flushes
//   3. stage 6: start step, each move
//   4. stage 7: the dustbin opens, taking, carrying, throwing, dropping short
//   5. the toilet roll: the tap, TissuePopup(), the popup's touches, done
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/levels/toilet/ToiletClean.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

constexpr eng::Vec2 kCisternArrow{572, 339};
// Matched against the probe's box, not the handle's picture. The zone covers y 235 to 312, while
// the handle comes to rest at y 395, so where it is caught and where it sits are two separate
// settings.
constexpr eng::Rect kCistern{535, 235, 80, 77};   // where the handle snaps on
constexpr eng::Vec2 kHandleOnCistern{572, 395};
constexpr eng::Vec2 kHandleIndicator{559, 410};

constexpr float kTowelSoundLock = 0.79f;
// A stain at 255 is down to 7 after 124 moves and to 5 after the 125th, which is below kStainGone
// and wipes it.
constexpr int kStainFade = 2;                     // opacity lost per move over a stain
constexpr int kStainGone = 6;                     // below this a stain is wiped away

constexpr eng::Vec2 kBinArrow{1020, 122};         // its box is the drop target
constexpr eng::Vec2 kBinMouth{100, 265};          // in the dustbin's space
constexpr eng::Vec2 kTrashLift{0, 80};
constexpr int kCarriedZ = 15;
constexpr int kDroppedZ = 2;
constexpr int kPieces = 6;
constexpr float kPanelSlide = 500.f;

constexpr eng::Vec2 kPopupCentre{568, 320};
constexpr eng::Vec2 kDoneButton{880, 541};
constexpr eng::Vec2 kRollChoices[6 + 1] = {{}, {376, 418}, {570, 418}, {781, 418}, {376, 231}, {570, 231}, {781, 231}};
constexpr int kPopupZ = 10;

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

}  // namespace

// --- 2. stage 5, the flush handle -------------------------------------------------------

void ToiletClean::FlushStart() {
    // The arrow marks the target until FlushMove snaps the handle on and hides it.
    arrow->setPosition(kCisternArrow);
    arrow->setOpacity(255);
}

// The handle snaps on at the first overlap, while the finger is still dragging; no release is
// needed. From then on the stage belongs to FlushTap.
void ToiletClean::FlushMove() {
    if (!probe->boundingBox().intersectsRect(kCistern)) return;
    eng::Sprite* handle = heldTools[5];
    arrow->setOpacity(0);
    handle->setTag(0);  // on the cistern now: it can be tapped, not dragged
    toolBoxes[5]->setOpacity(kWaiting);
    handle->setPosition(kHandleOnCistern);
    // This opacity is what FlushTap tests, so a tap does nothing until the handle has been placed.
    handle->setOpacity(kReady);
    probe->setPosition(kParkingPoint);
    // Whatever the indicator was still running is stopped first, so that it does not go on
    // alongside the new spin.
    roundIndicators[1]->stopAllActions();
    roundIndicators[1]->setPosition(kHandleIndicator);
    SpinIndicator(1, 0.5f);
}

bool ToiletClean::FlushTap(eng::Vec2 location) {
    eng::Sprite* handle = heldTools[5];
    if (handle->opacity() != kReady || !handle->boundingBox().containsPoint(location)) return false;

    Hide_Round_Indication();
    TapSound();
    // Leaving kReady at once makes further taps return false, so the flush and the ToolChange() at
    // its end run once.
    handle->setOpacity(kDone);
    handle->runAction(eng::sequence(
        eng::moveBy(0.3f, {0, -10}), eng::callFunc([handle] { handle->setTexture("Toilet_UseTool_5_1.png"); }),
        eng::delay(0.5f), eng::moveBy(0.3f, {0, 10}), eng::callFunc([this, handle] {
            handle->setTexture("Toilet_UseTool_5.png");
            // The water runs its own 0.7 s sequence beside the handle's. It shrinks away at about
            // 1.8 s, before ToolChange() at 2.1 s.
            water->runAction(eng::sequence(eng::easeBackOut(eng::scaleTo(0.2f, 1.05f)), PlaySoundAction("add_water.mp3"),
                                           eng::easeBackIn(eng::scaleTo(0.5f, 0.f))));
            RewardStep(water->position());
            Random_Vocal();
        }),
        eng::delay(0.5f), eng::moveTo(0.5f, toolSlotPoints[5]), eng::callFunc([this, handle] {
            // The handle has just reached its slot, so it is swapped for the panel icon there.
            // ToolChange() comes last, once the tool is home.
            handle->setPosition(kParkingPoint);
            toolIcons[5]->setVisible(true);
            ToolChange();
        })));
    return true;
}

// --- 3. stage 6, the towel ----------------------------------------------------------------

void ToiletClean::TowelStart() {
    // Indicator k belongs to stain k, which TowelMove relies on when it hides them one by one.
    // Wiped stains are skipped, so this can run again halfway through the stage.
    for (int k = 1; k <= 5; ++k)
        if (floorStains[k]->opacity() != 0) ShowIndicatorAt(k, floorStains[k]->position());
}

// Each call fades every stain under the probe by one step, so progress depends on the number of
// moves over a stain, not on time. Sound, towel picture and dust each have their own lock, because
// moves arrive far faster than these effects should restart.
void ToiletClean::TowelMove() {
    eng::Sprite* towel = heldTools[6];
    const eng::Rect wipe = probe->boundingBox();
    for (int k = 1; k <= 5; ++k) {
        eng::Sprite* stain = floorStains[k];
        if (stain->opacity() == 0 || !wipe.intersectsRect(stain->boundingBox())) continue;

        if (!Busy(background)) {
            background->runAction(eng::delay(kTowelSoundLock));
            PlayEffect("HV_towel.mp3");
        }
        // The sequence is its own lock: while it runs the towel is busy, so the picture always
        // gets its 0.1 s and is then put back.
        if (!Busy(towel))
            towel->runAction(eng::sequence(eng::callFunc([towel] { towel->setTexture("Toilet_UseTool_6_2.png"); }),
                                           eng::delay(0.1f), eng::callFunc([this, towel] {
                                               towel->setTexture("Toilet_UseTool_6.png");
                                               dustParticle->stop();
                                           })));
        if (k <= 2 && !Busy(dustParticle)) {  // only the first two raise dust
            // The delay only spaces the bursts half a second apart; the dust is stopped by the
            // towel's callback above.
            dustParticle->runAction(eng::delay(0.5f));
            dustParticle->resetSystem();
        }
        HideIndicator(k);

        // A stain that survived the last move has at least 6 left, so this gives 4 or more and the
        // cast to uint8_t cannot wrap.
        const int opacity = stain->opacity() - kStainFade;
        stain->setOpacity(uint8_t(opacity));
        if (opacity >= kStainGone) continue;

        // Exactly 0 is the mark for a wiped stain, here and in TowelStart; a leftover of 4 or 5
        // would let it be counted again. The reward reads the stain's position, so parking comes
        // after it.
        stain->setOpacity(0);
        RewardStep(stain->position());
        Random_Vocal();
        stain->setPosition(kParkingPoint);
        if (++stageCount == 5) {
            // The counter is shared with the dustbin stage, which must start from 0 to recognise
            // its sixth piece.
            stageCount = 0;
            FinishToolStage();  // ToolChange() then brings the dustbin in
        }
    }
}

// --- 4. stage 7, the dustbin -----------------------------------------------------------------

void ToiletClean::DustbinOpened() {
    dustbin->setTexture("Toilet_Dustbin_2.png");
    for (int k = 1; k <= kPieces; ++k) {
        // Until this is set TakeTrash passes over the pieces, so none can be picked up before the
        // bin is open.
        trashItems[k]->setOpacity(kReady);
        ShowIndicatorAt(k, trashItems[k]->position());
    }
}

bool ToiletClean::TakeTrash(eng::Vec2 location) {
    // The background lock is set by ThrowTrash and DropTrashShort, so no new piece can be taken
    // while the last one is still being dealt with.
    if (toolStage != 7 || Busy(background)) return false;
    // Where pieces overlap, the one with the lowest index is taken, whatever is drawn on top.
    for (int k = 1; k <= kPieces; ++k) {
        eng::Sprite* piece = trashItems[k];
        if (piece->opacity() != kReady || !piece->boundingBox().containsPoint(location)) continue;

        TapSound();
        selectedTrash = k;
        Hide_Round_Indication();
        piece->setPosition(location + kTrashLift);
        gameLayer->reorderChild(piece, kCarriedZ);
        // Tag 1 means the piece is being carried; CarryTrash moves nothing without it.
        piece->setTag(1);
        arrow->setPosition(kBinArrow);
        arrow->setOpacity(255);
        return true;
    }
    return false;
}

// Needs an earlier successful TakeTrash, since selectedTrash starts at 0 and slot 0 is unused. The
// piece is thrown as soon as it touches the arrow's box, without waiting for the finger to lift.
void ToiletClean::CarryTrash(eng::Vec2 location) {
    eng::Sprite* piece = trashItems[selectedTrash];
    if (piece->tag() != 1) return;
    piece->setPosition(location);
    if (piece->boundingBox().intersectsRect(arrow->boundingBox())) ThrowTrash(selectedTrash);
}

void ToiletClean::ThrowTrash(int k) {
    eng::Sprite* piece = trashItems[k];
    // Clearing the tag makes the remaining moves of the same touch do nothing, so one piece is not
    // counted twice.
    piece->setTag(0);
    piece->setOpacity(0);
    arrow->setOpacity(0);
    piece->setPosition(kParkingPoint);
    PlayEffect("put in dust bin.mp3");
    if (++stageCount % 2 == 0) Random_Vocal();
    // The lock outlasts the 0.6 s tumble below. Its callback reads stageCount, so a sixth throw
    // during the fifth tumble would let both callbacks see 6 and send the bin away twice.
    background->runAction(eng::delay(1.f));

    // It tumbles into the bin's mouth and lands on its place among the others.
    binItems[k]->runAction(eng::sequence(
        eng::show(), eng::place(kBinMouth),
        eng::spawn(eng::jumpTo(0.3f, kBinMouth, 50.f, 1), eng::rotateBy(0.3f, 360.f)),
        eng::moveTo(0.3f, binSlots[k]), eng::callFunc([this] {
            RewardStep(dustbin->position() + eng::Vec2{0, 60});
            if (stageCount == kPieces) {
                DustbinLeaves();
            } else {
                ShowTrashIndicators();
            }
        })));
}

// The lock of 1.1 s covers the 0.5 s wait and 0.5 s slide. The roll becomes tappable only in the
// final callback, after the bin has gone.
void ToiletClean::DustbinLeaves() {
    background->runAction(eng::delay(1.1f));
    stageCount = 0;
    for (int k = 1; k <= kPieces; ++k) binItems[k]->setVisible(false);
    dustbin->setTexture("Toilet_Dustbin_1.png");
    dustbin->runAction(eng::sequence(eng::delay(0.5f), eng::easeBackIn(eng::moveBy(0.5f, {kPanelSlide, 0})),
                                     eng::callFunc([this] {
                                         PlayEffect(kToolSound);
                                         useRoll->setOpacity(kReady);
                                         roundIndicators[1]->stopAllActions();
                                         roundIndicators[1]->setPosition(useRoll->position());
                                         SpinIndicator(1, 0.5f);
                                     })));
}

// The piece keeps its kReady opacity, so it can be taken again once the half-second lock ends. It
// jumps straight back to its own spot.
void ToiletClean::DropTrashShort() {
    eng::Sprite* piece = trashItems[selectedTrash];
    piece->setTag(0);
    background->runAction(eng::delay(0.5f));
    PlayEffect(kToolSound);
    arrow->setOpacity(0);
    piece->setPosition(trashSpots[selectedTrash]);
    gameLayer->reorderChild(piece, kDroppedZ);  // under the pieces still lying there
    ShowTrashIndicators();
}

// Taking a piece hid all the indicators; this brings them back for the pieces not yet thrown away.
void ToiletClean::ShowTrashIndicators() {
    for (int k = 1; k <= kPieces; ++k)
        if (trashItems[k]->opacity() != 0) ShowIndicatorAt(k, trashItems[k]->position());
}

// --- 5. the toilet roll -------------------------------------------------------------------------

bool ToiletClean::RollTap(eng::Vec2 location) {
    if (useRoll->opacity() != kReady || !useRoll->boundingBox().containsPoint(location)) return false;
    // Must leave kReady before the popup opens: TissuePopup() adds new sprites on each call and
    // overwrites the pointers to the old ones.
    useRoll->setOpacity(kDone);
    TapSound();
    Hide_Round_Indication();
    TissuePopup();
    return true;
}

void ToiletClean::TissuePopup() {
    rollPopupOpen = true;  // from now on the popup takes every touch

    rollShade = AddSprite(gameLayer, "transparentblack.png", kPopupCentre, kPopupZ);
    rollShade->setOpacity(0);
    rollPopup = AddSprite(gameLayer, "Toilet_Roll_Popup.png", kPopupCentre, kPopupZ);
    rollPopup->setScale(0.f);
    doneButton = AddSprite(gameLayer, "RoomClean_Done.png", kDoneButton, kPopupZ);
    doneButton->setVisible(false);
    // The pulse runs from the start, but the button stays hidden until RollPopupTouch has seen a
    // first choice.
    doneButton->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 1.1f), eng::scaleTo(0.5f, 1.f))));
    for (int k = 1; k <= 6; ++k) {
        rollChoices[k] = AddSprite(gameLayer, Numbered("Toilet_Popu_Roll_%d.png", k), kRollChoices[k], kPopupZ);
        rollChoices[k]->setScale(0.f);
    }

    rollShade->runAction(eng::fadeTo(0.2f, 255));
    PlayEffect(kToolSound);
    // The rolls wait for the panel's 0.5 s, then follow 0.1 s apart: the sixth starts at 1.1 s and
    // is full size at 1.6 s.
    rollPopup->runAction(eng::sequence(eng::easeBackOut(eng::scaleTo(0.5f, 1.f)), eng::callFunc([this] {
                                           for (int k = 1; k <= 6; ++k)
                                               rollChoices[k]->runAction(
                                                   eng::sequence(eng::delay(k * 0.1f), PlaySoundAction(kToolSound),
                                                                 eng::easeBackOut(eng::scaleTo(0.5f, 1.f))));
                                       })));
}

void ToiletClean::RollPopupTouch(eng::Vec2 location) {
    // Choosing: as often as the child likes; the last choice counts.
    for (int k = 1; k <= 6; ++k) {
        eng::Sprite* choice = rollChoices[k];
        if (choice->opacity() != kReady || Busy(background) || !choice->boundingBox().containsPoint(location)) continue;

        useRoll->setTexture(Numbered("Toilet_Use_Roll_%d.png", k));
        doneButton->setVisible(true);
        TapSound();
        // All six are reset before the tapped one is marked, so at most one is kChosen and an
        // earlier choice can be picked again.
        for (int i = 1; i <= 6; ++i) rollChoices[i]->setOpacity(kReady);
        // As long as the 0.3 + 0.2 s bounce below, so no other choice or Done is accepted during
        // it.
        background->runAction(eng::delay(0.5f));
        choice->setOpacity(kChosen);
        choice->runAction(eng::sequence(eng::scaleTo(0.3f, 0.9f), eng::scaleTo(0.2f, 1.f)));
        return;
    }

    if (doneButton->isVisible() && doneButton->opacity() == kReady &&
        doneButton->boundingBox().containsPoint(location) && !Busy(background))
        RollDone();
}

// The rolls shrink one after another, the last gone at 1.1 s, and the panel by 1.5 s. The shade's
// sequence carries the ending: reward at 1.2 s, LevelComplete() at 1.7 s, when everything else has
// finished.
void ToiletClean::RollDone() {
    TapSound();
    doneButton->setOpacity(kDone);  // one tap is enough: the level completes once
    for (int k = 1; k <= 6; ++k) rollChoices[k]->setOpacity(kWaiting);
    doneButton->runAction(eng::sequence(eng::delay(0.3f), eng::hide()));
    for (int k = 1; k <= 6; ++k)
        rollChoices[k]->runAction(eng::sequence(eng::delay(k * 0.1f), PlaySoundAction(kToolSound),
                                                eng::easeBackInOut(eng::scaleTo(0.5f, 0.f))));
    rollPopup->runAction(eng::sequence(eng::delay(1.f), eng::easeBackInOut(eng::scaleTo(0.5f, 0.f))));
    rollShade->runAction(eng::sequence(eng::delay(1.f), eng::fadeTo(0.2f, 0), eng::callFunc([this] {
                                           RewardStep(useRoll->position());
                                           Random_Vocal();
                                       }),
                                       eng::delay(0.5f), eng::callFunc([this] { LevelComplete(); })));
}
