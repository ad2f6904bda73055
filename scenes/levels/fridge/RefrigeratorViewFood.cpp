// RefrigeratorView, part three: the fresh food (stage 5), the stickers and the
// door sticker (stage 6), and the Done button that completes the level.
//
//   1. tables
//   2. stage 5: taking a fresh food, carrying it to its ghost, letting go
//   3. stage 6: the stickers coming, a sticker tapped, Done, the door sticker
#include <cstdio>

#include "engine/Action.h"
#include "engine/Director.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/levels/fridge/RefrigeratorView.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

constexpr eng::Vec2 kOffLeft{-800, 0};
constexpr int kFoods = 12;
constexpr int kStickers = 9;
// Seconds during which TakeFresh refuses every food after one was dropped short.
constexpr float kFreshDropLock = 0.3f;
// As long as the tapped sticker's bounce, 0.3 down plus 0.2 back, so no second bounce starts on
// top of it.
constexpr float kStickerLock = 0.5f;
// The door sticker stays on the door: strictly inside x 639..1073, below y 580.
constexpr float kStickerLeft = 639.f, kStickerRight = 1073.f, kStickerTop = 580.f;

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

}  // namespace

// --- 2. stage 5, the fresh food --------------------------------------------------------------

bool RefrigeratorView::TakeFresh(eng::Vec2 location) {
    if (Busy(background)) return false;
    for (int i = 1; i <= kFoods; ++i) {
        eng::Sprite* food = freshFood[i];
        // Where foods overlap in the basket the lowest number wins: 4 and 6 rest at (236, 82) and
        // (238, 87), and a touch on both takes 4. Placed foods have opacity 0 and are passed over.
        if (food->opacity() != kReady || !food->boundingBox().containsPoint(location)) continue;

        TapSound();
        // The carrying, placing and dropping methods all find the food through this number, so it
        // must be set before any of them runs.
        selectedFresh = i;
        freshDragging = true;
        food->setTag(i);
        // Taken while it still slides in: it stays with the finger.
        food->stopActionByTag(kFreshSlideTag);
        food->setPosition(location);
        // The empty places show only while a food is held; PlaceFresh and DropFreshShort hide them
        // again.
        for (int k = 1; k <= kFoods; ++k)
            if (freshGhosts[k]->opacity() != kFilled) freshGhosts[k]->setVisible(true);
        return true;
    }
    return false;
}

void RefrigeratorView::CarryFresh(eng::Vec2 location) {
    eng::Sprite* food = freshFood[selectedFresh];
    food->setPosition(location);
    // Read after the food has moved, so the test uses the finger's present place and not the
    // previous one.
    const eng::Rect held = food->boundingBox();
    for (int k = 1; k <= kFoods; ++k) {
        eng::Sprite* ghost = freshGhosts[k];
        if (ghost->opacity() == kFilled) continue;
        // A food fits only its own place on the shelf.
        if (held.intersectsRect(ghost->boundingBox()) && food->tag() == ghost->tag()) {
            // The food is parked and its tag cleared by now, so the box in held no longer applies
            // and the loop must end.
            PlaceFresh(k);
            return;
        }
    }
}

// The ghost itself becomes the food on the shelf, while the carried sprite is emptied and parked.
// Ghost k is not yet filled when the unfilled ones are hidden, so it is hidden too and has to be
// shown again.
void RefrigeratorView::PlaceFresh(int k) {
    freshDragging = false;
    HideUnfilledGhosts();

    eng::Sprite* ghost = freshGhosts[k];
    ghost->setVisible(true);
    // Marks the place as taken: CarryFresh skips it, and HideUnfilledGhosts leaves it in view.
    ghost->setOpacity(kFilled);
    ghost->setScale(0.f);
    // Must come before the growth starts, or it would stop that as well and leave the ghost at
    // scale 0.
    ghost->stopAllActions();
    ghost->runAction(eng::easeBackOut(eng::scaleTo(0.5f, 1.f)));
    ghost->setColor({255, 255, 255});
    RewardStep(ghost->position());
    Random_Vocal();

    eng::Sprite* food = freshFood[selectedFresh];
    food->setTag(0);
    food->setOpacity(0);
    food->setPosition(kParkingPoint);

    // The first eleven foods end here; the twelfth goes on to send the basket away.
    if (++stepCount < kFoods) return;
    PlayEffect(kToolSound);
    basket->runAction(eng::easeBackIn(eng::moveBy(0.5f, kOffLeft)));
    // Both halves of the basket leave with the same move, but only this one carries the callback,
    // so the door closes once and only after the basket is out.
    basketFront->runAction(eng::sequence(eng::easeBackIn(eng::moveBy(0.5f, kOffLeft)), eng::callFunc([this] {
                                             closedDoor->setVisible(true);
                                             openDoor->setVisible(false);
                                             PlayEffect("fridge_Door.mp3");
                                             ToolCome(5);
                                         })));
}

// Opacity stays at 255, so the food can be taken again once the short lock is over. It jumps
// straight to its own slot, food 1 to (153, 365).
void RefrigeratorView::DropFreshShort() {
    freshDragging = false;
    eng::Sprite* food = freshFood[selectedFresh];
    food->setTag(0);
    food->setPosition(basketSlots[selectedFresh]);
    background->runAction(eng::delay(kFreshDropLock));
    HideUnfilledGhosts();
}

void RefrigeratorView::HideUnfilledGhosts() {
    for (int k = 1; k <= kFoods; ++k)
        if (freshGhosts[k]->opacity() != kFilled) freshGhosts[k]->setVisible(false);
}

// --- 3. stage 6, decorating ------------------------------------------------------------------

// Once the panel has grown, the stickers pop up one by one.
void RefrigeratorView::StickersCome() {
    for (int k = 1; k <= kStickers; ++k) {
        // Set for each sticker at once, while the growth is staggered: sticker 1 waits 0.1 s and
        // sticker 9 waits 0.9 s.
        stickers[k]->setOpacity(kReady);
        stickers[k]->runAction(eng::sequence(eng::delay(k * 0.1f), PlaySoundAction(kToolSound),
                                             eng::easeBackInOut(eng::scaleTo(0.5f, 1.f))));
    }
}

// Stickers stay tappable, and each tap changes the picture of the same door sticker. There is one
// on the door at a time, and it keeps the place it was dragged to.
bool RefrigeratorView::StickerTap(eng::Vec2 location) {
    if (Busy(background)) return false;
    for (int k = 1; k <= kStickers; ++k) {
        eng::Sprite* sticker = stickers[k];
        if (sticker->opacity() != kReady || !sticker->boundingBox().containsPoint(location)) continue;

        sticker->runAction(eng::sequence(eng::scaleTo(0.3f, 0.9f), eng::scaleTo(0.2f, 1.f)));
        background->runAction(eng::delay(kStickerLock));
        TapSound();
        // Done stays out of reach until a first sticker has been chosen, as DoneTap refuses a
        // hidden button.
        doneButton->setVisible(true);
        doorSticker->setVisible(true);
        char picture[64];
        // Sticker 3 gives "Refregerator_Decoration_Item_3.png", 34 characters and the closing
        // null, well inside the 64.
        std::snprintf(picture, sizeof picture, "Refregerator_Decoration_Item_%d.png", k);
        doorSticker->setTexture(picture);
        RewardStep(doorSticker->position());
        Random_Vocal();
        return true;
    }
    return false;
}

bool RefrigeratorView::DoneTap(eng::Vec2 location) {
    if (!doneButton->isVisible() || doneButton->opacity() != kReady ||
        !doneButton->boundingBox().containsPoint(location))
        return false;
    TapSound();
    doneButton->setOpacity(kDone);  // one tap is enough: the level completes once
    // TakeDoorSticker refuses it from now on, so the decoration stays where it was put.
    doorSticker->setOpacity(kWaiting);
    doneButton->runAction(
        eng::sequence(eng::delay(1.f), eng::hide(), eng::callFunc([this] { LevelComplete(true); })));

    PlayEffect(kToolSound);
    for (int k = 1; k <= kStickers; ++k) {
        stickers[k]->setOpacity(kWaiting);
        stickers[k]->runAction(eng::easeBackInOut(eng::scaleTo(0.5f, 0.f)));
    }
    // Starts when the stickers have shrunk, at 0.5 s, and ends at about 1 s, just as the button's
    // delay runs out and the level completes.
    stickerPanel->runAction(
        eng::sequence(eng::delay(0.5f), PlaySoundAction(kToolSound), eng::easeBackIn(eng::scaleTo(0.5f, 0.f))));
    return true;
}

bool RefrigeratorView::TakeDoorSticker(eng::Vec2 location) {
    if (!doorSticker->isVisible() || doorSticker->opacity() != kReady ||
        !doorSticker->boundingBox().containsPoint(location))
        return false;
    TapSound();
    doorSticker->setTag(1);
    // The tint swings between bluish and plain every 0.6 s while the sticker is held; it has no
    // end of its own and relies on ReleaseDoorSticker.
    doorSticker->runAction(eng::repeatForever(
        eng::sequence(eng::tintTo(0.3f, 100, 150, 200), eng::tintTo(0.3f, 255, 255, 255))));
    return true;
}

void RefrigeratorView::DragDoorSticker(eng::Vec2 location) {
    // A finger outside the limits is ignored, not clamped: at (1080, 300) the sticker waits at its
    // last allowed place. The test is on the finger's point, so the picture's edges may reach past
    // the limits.
    if (location.x > kStickerLeft && location.x < kStickerRight && location.y < kStickerTop)
        doorSticker->setPosition(location);
}

void RefrigeratorView::ReleaseDoorSticker() {
    doorSticker->setTag(0);
    // Stopping can catch the tint halfway, so a short tint back to white follows. The other way
    // round, the stop would end that one too.
    doorSticker->stopAllActions();
    doorSticker->runAction(eng::tintTo(0.1f, 255, 255, 255));
}
