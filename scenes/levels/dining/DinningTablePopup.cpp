// DinningTableView, part two: the plates and the food popup that fills them.
//
//   1. tables
//   2. a plate tapped
//   3. createPopup()
//   4. the popup's touches: a category thumb, a choice item, Done
//   5. the popup closes: the plate is finished, the popup's nodes go
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/dining/DinningTableView.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

constexpr eng::Vec2 kBackdrop{568, 320};
constexpr eng::Vec2 kPopupDone{972, 586};
// Slot 0 is a filler in this table and the next, so an index is also the number in the picture's
// file name.
constexpr eng::Vec2 kThumbs[3 + 1] = {{}, {207, 505}, {207, 319}, {207, 134}};
constexpr eng::Vec2 kChoices[5 + 1] = {{}, {359, 540}, {359, 430}, {359, 320}, {359, 210}, {359, 100}};
constexpr eng::Vec2 kPreview{716, 327};
constexpr int kPopupZ = 11;

// Run as an empty delay on `background`, which PopupTouch() tests with Busy().
constexpr float kChoiceLock = 1.f;   // between two choices
// Covers the whole closing: the backdrop waits 1 s and then takes 0.5 s to shrink.
constexpr float kClosingLock = 1.5f; // while the popup closes
constexpr int kTintTag = 7;          // the chosen tint, stopped alone
constexpr eng::Color3B kChosenTint{100, 150, 200};

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

bool Hit(const eng::Node* node, eng::Vec2 location) {
    return node->isVisible() && node->boundingBox().containsPoint(location);
}

eng::ActionPtr ScaleIn() { return eng::easeBackInOut(eng::scaleTo(0.3f, 1.f)); }
eng::ActionPtr ScaleOut() { return eng::easeBackInOut(eng::scaleTo(0.5f, 0.f)); }

// Chosen: kChosen and a blue tint; the others back to kReady and white.
void MarkChosen(eng::Sprite* chosen) {
    // An opacity other than kReady also makes PopupTouch() pass over this sprite, so a second tap
    // on the current choice does nothing.
    chosen->setOpacity(kChosen);
    chosen->stopActionByTag(kTintTag);
    chosen->runAction(eng::tintTo(0.5f, kChosenTint.r, kChosenTint.g, kChosenTint.b))->setTag(kTintTag);
}

void MarkFree(eng::Sprite* sprite) {
    // The tint has to stop before the colour is reset, or a half-run tint would go on colouring
    // the sprite. Stopping by tag leaves a scale-in that is still running alone.
    sprite->stopActionByTag(kTintTag);
    sprite->setOpacity(kReady);
    sprite->setColor(eng::Color3B::white());
}

}  // namespace

// --- 2. a plate tapped ---------------------------------------------------------------------

bool DinningTableView::PlateTap(eng::Vec2 location) {
    for (int p = 1; p <= 2; ++p) {
        if (plates[p]->opacity() != kReady || !Hit(plates[p], location)) continue;
        popupPlate = p;
        // Takes the plate out of this loop for good: PopupClosed() sets kFinished, not kReady, so
        // each plate is filled once.
        plates[p]->setOpacity(kWaiting);
        TapSound();
        roundIndicators[p]->stopAllActions();
        roundIndicators[p]->setVisible(false);
        createPopup();
        return true;
    }
    return false;
}

// --- 3. createPopup() ----------------------------------------------------------------------

void DinningTableView::createPopup() {
    popupCategory = 1;
    // From here on onTouchBegan() hands every new touch to PopupTouch(), until PopupClosed()
    // clears the flag.
    popupOpen = true;

    popupBackdrop = AddSprite(gameLayer, "RoomClean_Robot_Popup.png", kBackdrop, kPopupZ);
    popupBackdrop->setScale(0.f);
    popupDone = AddSprite(gameLayer, "RoomClean_Done.png", kPopupDone, kPopupZ);
    popupDone->setVisible(false);
    // The pulse already runs while the button is hidden; ChoiceTap() only has to make it visible.
    popupDone->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 0.9f), eng::scaleTo(0.5f, 1.f))));
    for (int k = 1; k <= 3; ++k) {
        popupThumbs[k] = AddSprite(gameLayer, Numbered("Dinning_Popup_MainThumb_%d.png", k), kThumbs[k], kPopupZ);
        popupThumbs[k]->setScale(0.f);
    }
    // Agrees with popupCategory = 1 and with the category 1 pictures loaded just below.
    MarkChosen(popupThumbs[1]);
    for (int m = 1; m <= 5; ++m) {
        popupItems[m] = AddSprite(gameLayer, Numbered("Dinning_Popup_Paneltem_1_%d.png", m), kChoices[m], kPopupZ);
        popupItems[m]->setScale(0.f);
    }
    // Visibility of a preview doubles as the record that its category has a choice, so all three
    // must start hidden.
    for (int k = 1; k <= 3; ++k) {
        popupPreviews[k] = AddSprite(gameLayer, Numbered("Dinning_Popup_UseItem_%d_1.png", k), kPreview, kPopupZ);
        popupPreviews[k]->setVisible(false);
    }

    PlayEffect(kToolSound);
    // The thumbs and items start only when the backdrop is full size at 0.3 s. Item 5 then waits
    // 0.5 s and grows for 0.3 s, so the popup stands complete after 1.1 s.
    popupBackdrop->runAction(eng::sequence(ScaleIn(), eng::callFunc([this] {
                                               for (int k = 1; k <= 3; ++k)
                                                   popupThumbs[k]->runAction(
                                                       eng::sequence(eng::delay(k * 0.1f), ScaleIn()));
                                               for (int m = 1; m <= 5; ++m)
                                                   popupItems[m]->runAction(eng::sequence(
                                                       eng::delay(m * 0.1f), PlaySoundAction(kToolSound), ScaleIn()));
                                           })));
}

// --- 4. the popup's touches --------------------------------------------------------------------

void DinningTableView::PopupTouch(eng::Vec2 location) {
    if (popupDone->opacity() == kDone) return;  // closing: nothing more to choose
    // The lock holds back thumbs and items only. Done is tested without it, so it can be tapped
    // within the second after the last choice.
    const bool locked = Busy(background);
    for (int k = 1; k <= 3; ++k) {
        if (popupThumbs[k]->opacity() == kReady && !locked && Hit(popupThumbs[k], location)) {
            ThumbTap(k);
            return;
        }
    }
    for (int m = 1; m <= 5; ++m) {
        if (popupItems[m]->opacity() == kReady && !locked && Hit(popupItems[m], location)) {
            ChoiceTap(m);
            return;
        }
    }
    if (popupDone->opacity() == kReady && Hit(popupDone, location)) PopupDoneTap();
}

// Switches the five items to category k. The previews and the plate are left as they are, so
// choices made in other categories survive the switch.
void DinningTableView::ThumbTap(int k) {
    popupCategory = k;
    background->runAction(eng::delay(kChoiceLock));
    TapSound();
    for (int i = 1; i <= 3; ++i) MarkFree(popupThumbs[i]);
    MarkChosen(popupThumbs[k]);

    for (int m = 1; m <= 5; ++m) {
        eng::Sprite* item = popupItems[m];
        // Ends the tint and any scale-in of the former category together; the colour, opacity and
        // scale are then set by hand to a known start.
        item->stopAllActions();
        item->setOpacity(kReady);
        item->setColor(eng::Color3B::white());
        item->setScale(0.f);
        item->setTexture(Numbered("Dinning_Popup_Paneltem_%d_%d.png", k, m));
        // Item 5 is in place after 0.5 + 0.3 = 0.8 s, inside the 1 s lock set above.
        item->runAction(eng::sequence(eng::delay(m * 0.1f), PlaySoundAction(kToolSound),
                                      eng::easeBackOut(eng::scaleTo(0.3f, 1.f))));
    }
}

void DinningTableView::ChoiceTap(int m) {
    background->runAction(eng::delay(kChoiceLock));
    TapSound();
    for (int i = 1; i <= 5; ++i) MarkFree(popupItems[i]);
    MarkChosen(popupItems[m]);

    // Category 2 with item 3, for example, gives Dinning_Popup_UseItem_2_3.png, shown both in
    // preview 2 and on layer 2 of the plate.
    const int category = popupCategory;
    const std::string picture = Numbered("Dinning_Popup_UseItem_%d_%d.png", category, m);
    eng::Sprite* preview = popupPreviews[category];
    preview->setTexture(picture);
    preview->setVisible(true);
    RewardStep(preview->position());
    Random_Vocal();

    // The plate itself, or its main dish or side layer (picture numbers 2 and 3).
    if (category == 1) {
        // The layers are children of the plate, so changing its own texture leaves the food on it
        // in place.
        plates[popupPlate]->setTexture(picture);
    } else {
        plateLayers[popupPlate][category]->setTexture(picture);
        plateLayers[popupPlate][category]->setVisible(true);
    }

    // One choice in each category is enough. Done then stays visible while the child goes on
    // changing choices.
    if (popupPreviews[1]->isVisible() && popupPreviews[2]->isVisible() && popupPreviews[3]->isVisible())
        popupDone->setVisible(true);
}

void DinningTableView::PopupDoneTap() {
    TapSound();
    // PopupTouch() returns at once on this value, so neither a second Done nor a late choice can
    // disturb the closing.
    popupDone->setOpacity(kDone);
    popupDone->runAction(eng::sequence(eng::delay(0.2f), eng::hide()));
    background->runAction(eng::delay(kClosingLock));

    for (int k = 1; k <= 3; ++k) {
        // A scale-in still running would work against the scale-out.
        popupThumbs[k]->stopAllActions();
        popupThumbs[k]->runAction(eng::sequence(eng::delay(k * 0.1f), ScaleOut()));
    }
    // The last item starts at 0.5 s and is gone at 1 s, just when the backdrop begins to shrink;
    // thumbs and previews are gone before that.
    for (int m = 1; m <= 5; ++m) {
        popupItems[m]->stopAllActions();
        popupItems[m]->runAction(eng::sequence(eng::delay(m * 0.1f), PlaySoundAction(kToolSound), ScaleOut()));
    }
    for (int k = 1; k <= 3; ++k) popupPreviews[k]->runAction(eng::sequence(eng::delay(0.2f), ScaleOut()));
    popupBackdrop->runAction(
        eng::sequence(eng::delay(1.f), ScaleOut(), eng::callFunc([this] { PopupClosed(); })));
}

// --- 5. the popup closes -----------------------------------------------------------------------

void DinningTableView::PopupClosed() {
    // Touches go back to the table's own handlers.
    popupOpen = false;
    eng::Sprite* plate = plates[popupPlate];
    RewardStep(plate->position());
    Random_Vocal();
    plate->setOpacity(kFinished);
    RemovePopup();

    // After the first plate the other one is still kReady or untouched by the popup, so the stage
    // stays 2 and the child taps it next. The stage must be set before SidePanelIn(), which picks
    // its pictures by it.
    if (plates[1]->opacity() == kFinished && plates[2]->opacity() == kFinished) {
        stage = 3;
        SidePanelIn();
    }
}

// Every popup is made anew: the closed one leaves nothing behind.
void DinningTableView::RemovePopup() {
    // Takes the pointer by reference so that the member itself becomes null. It calls through the
    // pointer unchecked, so it may run only after createPopup() has made every node.
    auto drop = [](eng::Sprite*& sprite) {
        sprite->removeFromParent();
        sprite = nullptr;
    };
    drop(popupBackdrop);
    drop(popupDone);
    for (int k = 1; k <= 3; ++k) drop(popupThumbs[k]);
    for (int m = 1; m <= 5; ++m) drop(popupItems[m]);
    for (int k = 1; k <= 3; ++k) drop(popupPreviews[k]);
}
