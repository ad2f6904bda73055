// RefrigeratorView, part one: the layout, the set-up, the touch handlers,
// ToolCome(), the door (stage 1) and the spoiled food (stage 2).
//
//   1. layout tables
//   2. set-up: counters, fridge, basket and dustbin, tools and stickers, the door's mark
//   3. touch handlers
//   4. ToolCome()
//   5. stage 1, the door
//   6. stage 2, the spoiled food
//   7. helpers
//   8. state dump
#include "scenes/levels/fridge/RefrigeratorView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. layout tables ----------------------------------------------------------------

constexpr eng::Vec2 kAmbient{385, 659};  // times the frame's two axis ratios
constexpr eng::Vec2 kFridge{858, 485};   // the interior and the closed door
// The centre lies past the right edge of the 1136-wide design frame, so only the left part of the
// open door can show there.
constexpr eng::Vec2 kOpenDoor{1321, 487};
constexpr eng::Vec2 kDirtSpots[11 + 1] = {
    {},         {690, 550}, {1045, 589}, {841, 430}, {879, 498}, {1074, 431},
    {758, 384}, {692, 320}, {888, 335},  {1070, 356}, {714, 257}, {1028, 259},
};
constexpr eng::Vec2 kCleanDrops[11 + 1] = {
    {},         {645, 586}, {1048, 595}, {756, 461}, {879, 500}, {1077, 459},
    {772, 390}, {692, 350}, {892, 347},  {1069, 355}, {682, 257}, {1034, 263},
};
constexpr eng::Vec2 kFoamBubbles[30 + 1] = {
    {},
    {641, 537}, {634, 578}, {665, 593}, {708, 598}, {1017, 597}, {1059, 594}, {677, 461}, {716, 462},
    {753, 463}, {793, 466}, {829, 460}, {859, 465}, {892, 465},  {934, 465},  {971, 463}, {1020, 462},
    {1070, 462}, {742, 393}, {785, 388}, {692, 353}, {727, 348}, {874, 351},  {915, 349}, {1032, 358},
    {1079, 360}, {663, 253}, {739, 265}, {1036, 261}, {853, 497}, {896, 503},
};
constexpr eng::Vec2 kDoorSticker{677, 535};
constexpr eng::Vec2 kDoneButton{1066, 572};  // plus (2 Lx, 2.5 Ly)
// The basket and the dustbin share one place, so the bin has to slide out before ToolCome(4)
// brings the basket in.
constexpr eng::Vec2 kBasketPlace{280, 107};  // the basket, its front and the dustbin
// Added to a resting place this gives the start outside the frame: the basket's x of 280 becomes
// -520. Used in a moveBy, it sends the dustbin back out the same way.
constexpr eng::Vec2 kOffLeft{-800, 0};
// These points are in the dustbin's own space, since the binned foods are its children.
constexpr eng::Vec2 kBinnedFood[12 + 1] = {
    {},        {68, 92}, {70, 104}, {62, 88}, {62, 70}, {61, 97},
    {69, 111}, {60, 89}, {77, 97},  {63, 108}, {50, 116}, {73, 92}, {73, 110},
};
constexpr eng::Vec2 kStickerPanel{336, 370};
constexpr float kStickerColumns[3] = {187, 340, 486};
constexpr float kStickerRows[3] = {540, 388, 203};
constexpr eng::Vec2 kSprayJet{89, 144};      // on the bottle
constexpr eng::Vec2 kDropArrow{280, 180};

// z orders in gameLayer
constexpr int kArrowZ = 10;
constexpr int kProbeZ = -1;
// A carried food is drawn above the drop arrow (15 against 10); one dropped short goes down to
// kDroppedZ.
constexpr int kCarriedZ = 15;
constexpr int kDroppedZ = 1;

// touches
constexpr float kLowestMoveY = 120.f;
constexpr eng::Vec2 kSpoiledCarry{0, 55};    // the food above the finger

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

// Builds a new action on each call, because a running action belongs to one node and the bottle
// and the sponge each need their own.
eng::ActionPtr ToolPulse() {
    return eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 1.1f), eng::scaleTo(0.5f, 1.f)));
}

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void RefrigeratorView::SetCounters() {
    // Starts at 1 and not 0 because the move and end handlers read spoiledFood[selectedSpoiled]
    // before any food has been picked, and slot 0 is null.
    selectedSpoiled = 1;
    binnedCount = 0;
    stepCount = 0;
    selectedFresh = 1;
    freshDragging = false;
}

void RefrigeratorView::CreateBackground() {
    background = AddSprite(gameLayer, "Refregrator_BG.png", kDesignCentre);
}

void RefrigeratorView::CreatePlayNodes() {
    ambientParticle = AddFrameParticle(gameLayer, "DP_BGPaticle.plist",
                                       {kAmbient.x * design::frameXRatio(), kAmbient.y * design::frameYRatio()});

    CreateFridge();
    CreateBasketAndBin();
    CreateToolsAndStickers();

    probe = AddProbe(gameLayer, kProbeZ);
}

// Nothing here is given a z of its own, so the order of creation is the drawing order. The closed
// door comes after the interior, the dirt, the foods and the bubbles, and therefore hides them
// until it is tapped.
void RefrigeratorView::CreateFridge() {
    fridgeInside = AddSprite(gameLayer, "Referegrator_Open.png", kFridge);
    for (int i = 1; i <= 11; ++i)
        dirtSpots[i] = AddSprite(gameLayer, Numbered("Refregrator_Dirt_%d.png", i), kDirtSpots[i]);

    for (int i = 1; i <= 12; ++i) {
        spoiledFood[i] = AddSprite(gameLayer, Numbered("Refregerator_West_Fruit_%d.png", i), spoiledHomes[i]);
        // The foods refuse touches until DustbinArrived() sets them to kReady.
        spoiledFood[i]->setOpacity(kWaiting);
        spoiledFood[i]->setTag(0);

        // Each ghost sits where the spoiled food of the same number was, and its tag carries that
        // number. It stays hidden during the first two stages.
        freshGhosts[i] = AddSprite(gameLayer, Numbered("Refregerator_Fress_Fruit_%d.png", i), spoiledHomes[i]);
        freshGhosts[i]->setTag(i);
        freshGhosts[i]->setVisible(false);
        freshGhosts[i]->setOpacity(100);
        freshGhosts[i]->runAction(eng::repeatForever(
            eng::sequence(eng::tintTo(1.f, 100, 150, 200), eng::tintTo(1.f, 100, 100, 100))));
    }

    for (int i = 1; i <= 11; ++i) {
        cleanDrops[i] = AddSprite(gameLayer, "Referegrator_Clean_Drope.png", kCleanDrops[i]);
        cleanDrops[i]->setOpacity(0);
    }
    // Each bubble pulses from the start, hidden or not, a little later than the last.
    for (int k = 1; k <= 30; ++k) {
        foamBubbles[k] = AddSprite(gameLayer, "Referegrator_Bubble.png", kFoamBubbles[k]);
        foamBubbles[k]->setVisible(false);
        // The delay is inside the repeat, so it sets the length of each cycle and not just the
        // start: bubble 1 repeats every 0.7 s and bubble 30 every 3.6 s. The bubbles therefore
        // keep drifting out of step.
        foamBubbles[k]->runAction(eng::repeatForever(eng::sequence(
            eng::delay(k * 0.1f), eng::easeBackOut(eng::scaleTo(0.3f, 1.1f)), eng::scaleTo(0.3f, 1.f))));
    }

    closedDoor = AddSprite(gameLayer, "Referegrator_Door.png", kFridge);
    // DoorTap() accepts only kReady, so the door ignores taps for the first second.
    closedDoor->setOpacity(kWaiting);
    closedDoor->runAction(eng::sequence(eng::delay(1.f), eng::callFunc([this] { closedDoor->setOpacity(kReady); })));
    openDoor = AddSprite(gameLayer, "Referegrator_Open_Door.png", kOpenDoor);
    openDoor->setVisible(false);

    doorSticker = AddSprite(gameLayer, "Refregerator_Decoration_Item_1.png", kDoorSticker);
    doorSticker->setVisible(false);
    doorSticker->setTag(0);

    doneButton = AddSprite(gameLayer, "RoomClean_Done.png",
                           {kDoneButton.x + 2.f * LongdeviceScaleXDiff, kDoneButton.y + 2.5f * LongdeviceScaleYDiff});
    doneButton->setVisible(false);
    doneButton->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 1.1f), eng::scaleTo(0.5f, 1.f))));
}

void RefrigeratorView::CreateBasketAndBin() {
    // The basket is made in layers: the back, then the foods, then the front, so the foods look as
    // if they lie inside. All of them start with the same shift to the left, and ToolCome(4)
    // slides them in together.
    basket = AddSprite(gameLayer, "Refregrator_Basket_1.png", kBasketPlace + kOffLeft);
    // The basket's foods overlap; added from the last to the first, the one
    // drawn on top is the one a touch takes (the lowest number).
    for (int i = 12; i >= 1; --i) {
        freshFood[i] = AddSprite(gameLayer, Numbered("Refregerator_Fress_Fruit_%d.png", i), basketSlots[i] + kOffLeft);
        freshFood[i]->setOpacity(kWaiting);
        freshFood[i]->setTag(0);
    }
    basketFront = AddSprite(gameLayer, "Refregrator_Basket_2.png", kBasketPlace + kOffLeft);

    dustbin = AddSprite(gameLayer, "Refregrator_Dustbin_1.png", kBasketPlace + kOffLeft);
    for (int i = 1; i <= 12; ++i) {
        // As children of the dustbin these copies travel with it when it leaves. Each stays hidden
        // until BinSpoiled() shows the one with the same number as the food thrown away.
        binnedFood[i] = AddSprite(dustbin, Numbered("Refregerator_West_Fruit_%d.png", i), kBinnedFood[i]);
        binnedFood[i]->setVisible(false);
    }
    const eng::Size bin = dustbin->contentSize();
    // Half the content size is the bin's centre in its own space, so the front lies exactly over
    // the bin. Being added last, it covers the lower part of the foods only where its picture
    // does.
    dustbinFront = AddSprite(dustbin, "Refregrator_Dustbin_2.png", {bin.width / 2, bin.height / 2});
}

void RefrigeratorView::CreateToolsAndStickers() {
    stickerPanel = AddSprite(gameLayer, "Refregerator_Decoration_Panel.png", kStickerPanel);
    stickerPanel->setScale(0.f);
    for (int k = 1; k <= 9; ++k) {
        // Turns the 1-based number into a cell of the 3 by 3 grid. For k = 5, (5 - 1) % 3 = 1
        // gives x 340 and (5 - 1) / 3 = 1 gives y 388, the middle cell.
        const eng::Vec2 at{kStickerColumns[(k - 1) % 3], kStickerRows[(k - 1) / 3]};
        stickers[k] = AddSprite(gameLayer, Numbered("Refregerator_Decoration_Item_%d.png", k), at);
        stickers[k]->setScale(0.f);
        stickers[k]->setOpacity(kWaiting);
    }

    sprayBottle = AddSprite(gameLayer, "RoomClean_Tool_Spray_3_1.png", toolRest + kOffLeft);
    sprayBottle->setOpacity(kWaiting);
    sprayBottle->setTag(0);
    sprayBottle->runAction(ToolPulse());
    // As a child of the bottle, the jet follows its moves and its pulse without any code of its
    // own.
    sprayJet = AddSprite(sprayBottle, "Referegrator_Tool_Clean_Anim_1.png", kSprayJet);
    sprayJet->setVisible(false);
    eng::Animation jet;
    jet.frames = {"Referegrator_Tool_Clean_Anim_1.png", "Referegrator_Tool_Clean_Anim_2.png"};
    jet.delayPerUnit = 0.2f;
    // The two frames of 0.2 s loop from the start, even while the jet is hidden, so showing it is
    // enough to see it spray.
    sprayJet->runAction(eng::repeatForever(eng::animate(jet)));

    sponge = AddSprite(gameLayer, "Referegrator_Spong.png", toolRest + kOffLeft);
    sponge->setOpacity(kWaiting);
    sponge->setTag(0);
    sponge->runAction(ToolPulse());

    // Only the arrow's opacity is switched; its box is there even when it cannot be seen.
    // CarrySpoiled() is kept from using it at the wrong time by the food's tag.
    dropArrow = AddHintArrow(gameLayer, kDropArrow, kArrowZ);
}

// The door's mark spins half a second in; the door opens from its first second.
void RefrigeratorView::AfterFrameSetUp() {
    roundIndicators[1]->stopAllActions();
    roundIndicators[1]->setPosition(closedDoor->position());
    SpinIndicator(1, 0.5f);
}

// --- 3. touch handlers ---------------------------------------------------------------------

// The first target that takes the touch ends the search, in this order.
void RefrigeratorView::onTouchBegan(eng::Vec2 location) {
    // The stage is not tested here. The door and the spoiled food each check their own opacity
    // flag, so a target whose turn has not come lets the touch pass on to the next one.
    if (DoorTap(location)) return;
    if (TakeSpoiled(location)) return;
    if (TakeSpray(location)) return;
    if (TakeSponge(location)) return;
    if (TakeFresh(location)) return;
    if (StickerTap(location)) return;
    if (DoneTap(location)) return;
    TakeDoorSticker(location);
}

void RefrigeratorView::onTouchMoved(eng::Vec2 location) {
    location.y = std::max(location.y, kLowestMoveY);
    // Tag 1 marks the thing being carried. BinSpoiled() resets the tag in the middle of a drag, so
    // later moves of the same finger no longer reach the binned food.
    if (spoiledFood[selectedSpoiled]->tag() == 1) {
        CarrySpoiled(location);
    } else if (sprayBottle->tag() == 1) {
        SprayMove(location);
    } else if (sponge->tag() == 1) {
        SpongeMove(location);
    } else if (freshDragging) {
        CarryFresh(location);
    } else if (doorSticker->tag() == 1) {
        DragDoorSticker(location);
    }
}

void RefrigeratorView::onTouchEnded(eng::Vec2 location) {
    (void)location;
    // A food that reached the bin already has tag 0, so lifting the finger does not send it home;
    // only a food still being carried is dropped short.
    if (spoiledFood[selectedSpoiled]->tag() == 1) {
        DropSpoiledShort();
    } else if (sprayBottle->tag() == 1) {
        ReleaseSpray();
    } else if (sponge->tag() == 1) {
        ReleaseSponge();
    } else if (freshDragging) {
        DropFreshShort();
    } else if (doorSticker->tag() == 1) {
        ReleaseDoorSticker();
    }
}

// --- 4. ToolCome() -----------------------------------------------------------------------------

void RefrigeratorView::ToolCome(int stage) {
    // Stage 1 brings its tool in without this sound, because DoorTap() has just played the door's
    // own.
    if (stage != 1) PlayEffect(kToolSound);
    switch (stage) {
        case 1:
            // The foods are unlocked only when the slide has ended, so none can be picked up
            // before the bin is in place.
            dustbin->runAction(eng::sequence(eng::easeBackOut(eng::moveTo(0.5f, kBasketPlace)),
                                             eng::callFunc([this] { DustbinArrived(); })));
            break;
        case 2:
            // The bottle turns kReady as the last step of its slide, and the sponge below does the
            // same.
            sprayBottle->runAction(eng::sequence(eng::easeBackOut(eng::moveTo(0.5f, toolRest)),
                                                 eng::callFunc([this] { sprayBottle->setOpacity(kReady); })));
            break;
        case 3:
            // The sponge stops 30 points lower than the bottle, though both are parked from the
            // same toolRest.
            sponge->runAction(eng::sequence(eng::easeBackOut(eng::moveTo(0.5f, toolRest - eng::Vec2{0, 30})),
                                            eng::callFunc([this] { sponge->setOpacity(kReady); })));
            break;
        case 4:
            basket->runAction(eng::easeBackOut(eng::moveTo(0.5f, kBasketPlace)));
            basketFront->runAction(eng::easeBackOut(eng::moveTo(0.5f, kBasketPlace)));
            for (int i = 1; i <= 12; ++i) {
                freshFood[i]->setOpacity(kReady);
                // The tag goes on the slide action that runAction() returns, not on the food,
                // whose own tag stays 0. Unlike the bottle and the sponge, the foods are already
                // kReady while they slide.
                freshFood[i]->runAction(eng::easeBackOut(eng::moveTo(0.5f, basketSlots[i])))->setTag(kFreshSlideTag);
            }
            break;
        case 5:
            stickerPanel->runAction(eng::sequence(eng::easeBackIn(eng::scaleTo(0.5f, 1.f)),
                                                  eng::callFunc([this] { StickersCome(); })));
            break;
        default: break;
    }
}

// --- 5. stage 1, the door --------------------------------------------------------------------

bool RefrigeratorView::DoorTap(eng::Vec2 location) {
    // The door stays in the layer after it opens, so its box would still contain later touches.
    // The opacity and visibility tests keep a second tap from bringing the dustbin in again.
    if (closedDoor->opacity() != kReady || !closedDoor->isVisible() ||
        !closedDoor->boundingBox().containsPoint(location))
        return false;
    closedDoor->setOpacity(kWaiting);
    PlayEffect("fridge_Door.mp3");
    Hide_Round_Indication();
    closedDoor->setVisible(false);
    openDoor->setVisible(true);
    ToolCome(1);
    return true;
}

// --- 6. stage 2, the spoiled food --------------------------------------------------------------

void RefrigeratorView::DustbinArrived() {
    // Mark i belongs to food i from here on, which takes mark 1 over from the door.
    for (int i = 1; i <= 12; ++i) {
        ShowIndicatorAt(i, spoiledHomes[i]);
        spoiledFood[i]->setOpacity(kReady);
    }
}

bool RefrigeratorView::TakeSpoiled(eng::Vec2 location) {
    // The background serves as a lock: a plain delay running on it blocks picking up for 1 s after
    // a food is binned and for 0.5 s after one is dropped short.
    if (Busy(background)) return false;
    for (int i = 1; i <= 12; ++i) {
        eng::Sprite* food = spoiledFood[i];
        // Foods already binned have opacity 0 and fail this test. Where two boxes overlap, the
        // lower number is taken.
        if (food->opacity() != kReady || !food->boundingBox().containsPoint(location)) continue;

        TapSound();
        selectedSpoiled = i;
        // All marks go while a food is carried. They return through ShowSpoiledIndicators() once
        // it is binned or dropped.
        Hide_Round_Indication();
        gameLayer->reorderChild(food, kCarriedZ);
        food->setTag(1);
        dropArrow->setOpacity(255);
        return true;
    }
    return false;
}

void RefrigeratorView::CarrySpoiled(eng::Vec2 location) {
    eng::Sprite* food = spoiledFood[selectedSpoiled];
    food->setPosition(location + kSpoiledCarry);
    // The arrow's box moves and shrinks as it bobs, so the exact spot where a food counts as
    // binned varies a little. Touching the box is enough; the finger need not be lifted.
    if (food->boundingBox().intersectsRect(dropArrow->boundingBox())) BinSpoiled(selectedSpoiled);
}

void RefrigeratorView::BinSpoiled(int k) {
    eng::Sprite* food = spoiledFood[k];
    dropArrow->setOpacity(0);
    // Tag 0 ends the drag, so the next move cannot bin the same food twice. Opacity 0 marks it as
    // gone for good: TakeSpoiled() and ShowSpoiledIndicators() both skip it.
    food->setTag(0);
    food->setOpacity(0);
    food->setPosition(kParkingPoint);
    PlayEffect("put in dust bin.mp3");
    // The count goes up before the test, so the praise comes with the 2nd, 4th and so on up to the
    // 12th food.
    if (++binnedCount % 2 == 0) Random_Vocal();
    // This lock outlasts the 0.3 s hop below, so no new food can be picked up before the hop's
    // callback has read binnedCount and brought the marks back.
    background->runAction(eng::delay(1.f));

    // The copy in the bin appears, hops 50 points on the spot and makes one full turn, so it ends
    // at its place in kBinnedFood and upright.
    binnedFood[k]->runAction(eng::sequence(
        eng::show(), eng::spawn(eng::jumpBy(0.3f, {0, 0}, 50.f, 1), eng::rotateBy(0.3f, 360.f)),
        eng::callFunc([this] {
            RewardStep(dustbin->position());
            if (binnedCount == 12) {
                // The bin waits 0.5 s and slides for 0.5 s, so 1.1 s keeps the background busy
                // until just after it has left and the spray has been called.
                background->runAction(eng::delay(1.1f));
                binnedCount = 0;
                dustbin->runAction(eng::sequence(eng::delay(0.5f), eng::easeBackIn(eng::moveBy(0.5f, kOffLeft)),
                                                 eng::callFunc([this] {
                                                     PlayEffect(kToolSound);
                                                     ToolCome(2);
                                                 })));
            } else {
                ShowSpoiledIndicators();
            }
        })));
}

// The food keeps its kReady opacity, so it can be picked up again from its home once the 0.5 s
// lock has run out.
void RefrigeratorView::DropSpoiledShort() {
    eng::Sprite* food = spoiledFood[selectedSpoiled];
    gameLayer->reorderChild(food, kDroppedZ);
    food->setTag(0);
    food->setPosition(spoiledHomes[selectedSpoiled]);
    background->runAction(eng::delay(0.5f));
    PlayEffect(kToolSound);
    dropArrow->setOpacity(0);
    ShowSpoiledIndicators();
}

// Only foods not yet binned get their mark back: after three are thrown away, nine marks show.
void RefrigeratorView::ShowSpoiledIndicators() {
    for (int i = 1; i <= 12; ++i)
        if (spoiledFood[i]->opacity() != 0) ShowIndicatorAt(i, spoiledHomes[i]);
}

// --- 7. helpers ----------------------------------------------------------------------------

void RefrigeratorView::ShowIndicatorAt(int k, eng::Vec2 at) {
    // Clears a spin left from an earlier use of this mark, since SpinIndicator() adds its sequence
    // without stopping the old one.
    roundIndicators[k]->stopAllActions();
    roundIndicators[k]->setPosition(at);
    roundIndicators[k]->setVisible(true);
    SpinIndicator(k, 0.f);
}

// Hides a single mark and leaves the others turning, where Hide_Round_Indication() clears them
// all. The actions are stopped too, so a pending show cannot bring the mark back.
void RefrigeratorView::HideIndicator(int k) {
    roundIndicators[k]->stopAllActions();
    roundIndicators[k]->setVisible(false);
}

// --- 8. state dump -------------------------------------------------------------------------

void RefrigeratorView::inspect(eng::Inspector& out) const {
    LevelFrame::inspect(out);
    out.number("selectedSpoiled", selectedSpoiled);
    out.number("binnedCount", binnedCount);
    out.number("stepCount", stepCount);
    out.number("selectedFresh", selectedFresh);
    out.boolean("freshDragging", freshDragging);
    out.pointsFrom1("spoiledHomes", spoiledHomes);
    out.pointsFrom1("basketSlots", basketSlots);
    out.point("toolRest", toolRest);

    out.node("background", background);
    out.node("ambientParticle", ambientParticle);
    out.node("fridgeInside", fridgeInside);
    out.nodesFrom1("dirtSpots", dirtSpots);
    out.nodesFrom1("spoiledFood", spoiledFood);
    out.nodesFrom1("freshGhosts", freshGhosts);
    out.nodesFrom1("cleanDrops", cleanDrops);
    out.nodesFrom1("foamBubbles", foamBubbles);
    out.node("closedDoor", closedDoor);
    out.node("openDoor", openDoor);
    out.node("doorSticker", doorSticker);
    out.node("doneButton", doneButton);
    out.node("basket", basket);
    out.node("basketFront", basketFront);
    out.nodesFrom1("freshFood", freshFood);
    out.node("dustbin", dustbin);
    out.node("dustbinFront", dustbinFront);
    out.nodesFrom1("binnedFood", binnedFood);
    out.node("stickerPanel", stickerPanel);
    out.nodesFrom1("stickers", stickers);
    out.node("sprayBottle", sprayBottle);
    out.node("sprayJet", sprayJet);
    out.node("sponge", sponge);
    out.node("dropArrow", dropArrow);
    out.node("probe", probe);
}
