// phase_4_plates_cleaning, part one: the layout, the set-up, the slides of the
// tools, the hand hints, the praise voice and the completion.
//
//   1. layout tables
//   2. set-up: counters, sink, tools, basket and stand, dustbin, hints
//   3. tool_entry() and tool_exit(): the slides of one cycle
//   4. the dustbin, the completion
//   5. hints, rewards, the praise voice
//   6. state dump
#include "scenes/levels/plates/phase_4_plates_cleaning.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "engine/Random.h"
#include "game/Design.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. layout tables ----------------------------------------------------------------

constexpr float kSlide = phase_4_plates_cleaning::slideDistance;
constexpr eng::Vec2 kBasin{558, 375};
constexpr eng::Vec2 kBasinWater{421, 355};
constexpr eng::Vec2 kTap{530, 561};
constexpr eng::Vec2 kSprayShadow{797, 337};
constexpr eng::Vec2 kBottleRest = phase_4_plates_cleaning::bottleRest;
constexpr eng::Vec2 kSpongeRest = phase_4_plates_cleaning::spongeRest;
constexpr eng::Vec2 kSpongeBubbles{100, 45};  // in the sponge's space
constexpr eng::Vec2 kBasket{814, 412};
constexpr eng::Vec2 kStand{810, 445};
// Measured downwards from the plate's top edge, so a plate 100 units high would carry its dirt at
// y 32.
constexpr float kDishDirtBelowTop = 68.f;     // in the plate's space
constexpr eng::Vec2 kWashDishStart{387, 236};
constexpr eng::Vec2 kFoam{401, 329};
constexpr eng::Vec2 kWashDirt = phase_4_plates_cleaning::basinSpot;
constexpr eng::Vec2 kTapWater{483, 576};
constexpr eng::Vec2 kSoapPuddle{407, 325};
// Index 0 is an empty filler, so that entries 1 and 2 match rubBubbles[1] and rubBubbles[2].
constexpr eng::Vec2 kRubBubbles[2 + 1] = {{}, {300, 328}, {460, 328}};
// Both places share y 374 and lie 500 apart in x, so the dustbin moves purely sideways; it comes
// from the left, while the tools come from the right.
constexpr eng::Vec2 kDustbinAway{-426, 374};
constexpr eng::Vec2 kDustbinIn{74, 374};
constexpr eng::Vec2 kBinItem{90, 495};

// The arrow's places.
constexpr eng::Vec2 kArrowBasin{409, 377};
constexpr eng::Vec2 kArrowDustbin{73, 461};

// z orders in gameLayer
constexpr int kPlateZ = 2;
// Dishes 6 and 7 get 1 and the five plates get 2, so the scraps lie under the plates.
constexpr int kBinDishZ = 1;
constexpr int kStandPlateZ = 15;
constexpr int kFoamZ = 3;
constexpr int kWashDirtZ = 2;
constexpr int kTapWaterZ = 3;
// Below the orders of the dishes (1 and 2), so this sprite is drawn behind them.
constexpr int kBasketFrontZ = -3;
constexpr int kStandFrontZ = 10;
constexpr int kSoapZ = 2;
constexpr int kBinItemZ = 2;
constexpr int kDustbinFrontZ = 2;
constexpr int kArrowZ = 100;
constexpr int kHandZ = 50;
// Unlike the orders above, this one applies among the children of the sponge, not in gameLayer.
constexpr int kSpongeBubblesZ = -1;

// The hand's gestures: from, to. The basket's ends inside the basin's drop
// zone, the stand's at the slot of the plate in turn (see StartGesture).
struct GestureLine {
    eng::Vec2 from, to;
};
constexpr GestureLine kBasketToBasin{{791, 454}, {380, 300}};
constexpr GestureLine kBottleToBasin{{791, 454}, {404, 312}};
constexpr GestureLine kSpongeToBasin{{785, 331}, {400, 327}};
constexpr GestureLine kSpongeAgain{{790, 311}, {406, 335}};
constexpr eng::Vec2 kBasinToStandFrom{403, 326};
constexpr GestureLine kBasketToDustbin{{819, 378}, {73, 410}};
constexpr GestureLine kNextItem{{811, 379}, {76, 419}};
constexpr float kGestureSeconds = 1.5f;
// The largest 32-bit unsigned value. At 1.5 s a pass that is about 200 years, so in practice a
// gesture runs until stopAllActions() ends it.
constexpr unsigned kGestureRepeats = 4294967295u;
constexpr float kHandScale = 0.6f;

constexpr const char* kToolSound = phase_4_plates_cleaning::toolSound;

// Scales x and y by their own ratios, so a picture follows a screen of another shape; k shrinks or
// enlarges both alike, as the 0.8 and 0.75 of the foam do.
void SetFrameRatios(eng::Node* node, float k = 1.f) {
    node->setScale(design::frameXRatio() * k, design::frameYRatio() * k);
}

// A slide: wait 0.5 s, then 1 s to the place `by` away from where the node
// is now (or from where `from` is now), with `with` run as the move starts.
eng::ActionPtr Slide(const eng::Node* from, float by, eng::ActionPtr with = nullptr) {
    // The steps are gathered in a vector because `with` is optional; a null one adds no step. The
    // slide lasts 1.5 s either way, provided `with` is instant, so slides started together stay in
    // step.
    std::vector<eng::ActionPtr> steps;
    steps.push_back(eng::delay(0.5f));
    if (with) steps.push_back(std::move(with));
    // The target is fixed here, when the action is built, not when the move begins. Build a slide
    // only while `from` is at rest: a basket at x 1838 with `by` -1024 ends at 814, but one caught
    // halfway would end at a wrong place.
    steps.push_back(eng::moveTo(1.f, from->position() + eng::Vec2{by, 0}));
    return eng::sequence(std::move(steps));
}

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void phase_4_plates_cleaning::SetCounters() {
    // The voice picker's own generator: by the run's seed when there is one.
    voiceDraws.seed(eng::runSeedOr(static_cast<uint32_t>(std::time(nullptr))));
    // Runs downwards and also serves as index into standSlots, so it has to stay within 1 to 5.
    dishIndex = 5;
    binItemIndex = 6;
    nextTransition = 1;
    // tool_entry() brings in the basket at 1 only; any other value, the member's initial 0
    // included, would slide in the dish stand instead.
    entryStage = 1;
    tapState = 0;
    washedCount = 0;
    loopSoundId = 0;
    draggingDish = draggingBottle = draggingSponge = draggingWashed = draggingBinItem = false;
    rubBubblesOn = false;
    washingClosed = false;
    dustbinPhase = false;
}

void phase_4_plates_cleaning::CreateBackground() {
    background = AddSprite(gameLayer, "p4_bg.png", kDesignCentre);
    background->setScale(design::frameScale());
}

void phase_4_plates_cleaning::CreatePlayNodes() {
    CreateSink();
    CreateTools();
    CreateBasketAndStand();
    // Needs the basket, the dishes and the stand from the call above. The hand is not created
    // until CreateHints(), which is in time because the first gesture is started by a callback at
    // the end of the 1.5 s slide.
    tool_entry();
    CreateDustbin();
    CreateHints();
}

void phase_4_plates_cleaning::CreateSink() {
    const float frameScale = design::frameScale();
    basin = AddSprite(gameLayer, "p4_basin.png", kBasin);
    basin->setScale(frameScale);

    basinWater = AddSprite(gameLayer, "p4_basin_water.png", kBasinWater);
    SetFrameRatios(basinWater);
    // Transparent but not hidden: the pulse below runs from the start, and showing or draining the
    // water is a matter of opacity alone.
    basinWater->setOpacity(0);
    // One breath takes 4.9 s: 2 s down to 85 percent, 2.5 s back to full size and 0.4 s of rest.
    basinWater->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(2.f, 0.85f * frameScale),
                                                           eng::scaleTo(2.5f, frameScale), eng::delay(0.4f))));

    tap = AddSprite(gameLayer, "p4_tap.png", kTap);
    tap->setScale(frameScale);
}

void phase_4_plates_cleaning::CreateTools() {
    const float frameScale = design::frameScale();
    sprayShadow = AddSprite(gameLayer, "Spray_Shedow.png", kSprayShadow);
    sprayShadow->setScale(frameScale);
    // Stays hidden until BottleEntry() has brought the bottle to its rest.
    sprayShadow->setVisible(false);

    // Both tools wait off screen, not to be taken until they slide in.
    soapBottle = AddSprite(gameLayer, "p4_liquid_panle.png", kBottleRest + eng::Vec2{kSlide, 0});
    soapBottle->setScale(frameScale);
    // The opacity doubles as the pick-up flag, so changing it for looks would also change whether
    // the tool can be taken. BottleEntry() sets the bottle to kReady, case 2 of tool_exit() the
    // sponge.
    soapBottle->setOpacity(kWaiting);
    soapBottle->setTag(0);

    sponge = AddSprite(gameLayer, "p4_sponge.png", kSpongeRest + eng::Vec2{kSlide, 0});
    sponge->setScale(frameScale);
    sponge->setOpacity(kWaiting);
    sponge->setTag(0);

    spongeBubbles = eng::ParticleSystem::create("Buble.plist");
    spongeBubbles->setPosition(kSpongeBubbles);
    spongeBubbles->setScale(1.3f * frameScale);
    // As a child the bubbles travel with the sponge and need no slide of their own; their scale is
    // multiplied by that of the sponge.
    sponge->addChild(spongeBubbles, kSpongeBubblesZ);
    spongeBubbles->resetSystem();
}

void phase_4_plates_cleaning::CreateBasketAndStand() {
    const float frameScale = design::frameScale();
    // The nodes of the basket and the stand are created this far to the right, and tool_entry()
    // moves them by the opposite amount. Dish 1 starts at x 793 + 1024 = 1817 and lands on 793. A
    // node created without the offset would slide out of view to the left.
    const eng::Vec2 away{kSlide, 0};

    basket = AddSprite(gameLayer, "p4_basket_dirty.png", kBasket + away);
    SetFrameRatios(basket);
    stand = AddSprite(gameLayer, "DishClean_Stand.png", kStand + away);
    SetFrameRatios(stand);

    for (int k = 1; k <= 7; ++k) {
        dishes[k] = AddSprite(gameLayer, Numbered("p4_dirty_dish_%d.png", k), dishHomes[k] + away,
                              k <= 5 ? kPlateZ : kBinDishZ);
        SetFrameRatios(dishes[k]);
        dishes[k]->setTag(0);
    }
    // The clean plates are hidden but already stand at their slots. They make the slides of the
    // stand too, so that a plate is in the right place whenever it is made visible.
    for (int k = 1; k <= 5; ++k) {
        standPlates[k] = AddSprite(gameLayer, Numbered("P4_CleanPlatInStand_%d.png", k), standSlots[k] + away,
                                   kStandPlateZ);
        SetFrameRatios(standPlates[k]);
        standPlates[k]->setVisible(false);
    }
    for (int k = 1; k <= 5; ++k) {
        // The place is worked out from the plate's own size because the dirt is its child: centred
        // across the plate, and carried along when the plate moves.
        const eng::Size plate = dishes[k]->contentSize();
        dishDirt[k] = AddSprite(dishes[k], "p4_dirt_plate.png", {plate.width / 2, plate.height - kDishDirtBelowTop},
                                kPlateZ);
    }

    washDish = AddSprite(gameLayer, "p4_dirty_dish_1.png", kWashDishStart);
    SetFrameRatios(washDish);
    washDish->setVisible(false);
    washDish->setTag(0);

    // Two copies of one picture lie on the same spot, with slightly different size and turn, so
    // that together they do not look like a single flat image. Both start transparent.
    foamA = AddSprite(gameLayer, "bubble_plate_image.png", kFoam, kFoamZ);
    SetFrameRatios(foamA, 0.8f);
    foamA->setRotation(5.f);
    foamA->setOpacity(0);
    foamB = AddSprite(gameLayer, "bubble_plate_image.png", kFoam, kFoamZ);
    SetFrameRatios(foamB, 0.75f);
    foamB->setRotation(3.f);
    foamB->setOpacity(0);

    washDirt = AddSprite(gameLayer, "p4_dirt_plate.png", kWashDirt, kWashDirtZ);
    SetFrameRatios(washDirt);
    washDirt->setOpacity(0);

    tapWater = AddParticle(gameLayer, "TapWater.plist", kTapWater, kTapWaterZ);
    tapWater->stop();

    // Created at the same place as `basket` and moved by the same distances, which is why
    // tool_exit() and BasketReturn() can use this node's position to work out the target of
    // `basket`.
    basketFront = AddSprite(gameLayer, "p4_basket_dirty_front.png", kBasket + away, kBasketFrontZ);
    SetFrameRatios(basketFront);
    standFront = AddSprite(gameLayer, "DishClean_Stand.png", kStand + away, kStandFrontZ);
    SetFrameRatios(standFront);

    soapPuddle = AddSprite(gameLayer, "dishliquid.png", kSoapPuddle, kSoapZ);
    // Scale 0 keeps the puddle unseen without hiding it, so it appears by being scaled up.
    soapPuddle->setScale(0.f);
    soapDrop = AddSprite(gameLayer, "p4_drops.png", soapDropStart, kSoapZ);
    soapDrop->setScale(frameScale);
    soapDrop->setOpacity(0);

    for (int k = 1; k <= 2; ++k) {
        rubBubbles[k] = eng::ParticleSystem::create("bubblesSoap (4).plist");
        rubBubbles[k]->setPosition(kRubBubbles[k]);
        rubBubbles[k]->setScale(1.1f * frameScale, 1.f);
        gameLayer->addChild(rubBubbles[k]);
        rubBubbles[k]->stop();
    }
}

void phase_4_plates_cleaning::CreateDustbin() {
    dustbin = AddSprite(gameLayer, "Refregrator_Dustbin_1.png", kDustbinAway);
    // The items keep the numbers and pictures of dishes 6 and 7. Entries 0 to 5 of binItems stay
    // null, so a loop over this array has to start at 6.
    for (int k = 6; k <= 7; ++k) {
        binItems[k] = AddSprite(gameLayer, Numbered("p4_dirty_dish_%d.png", k), kBinItem, kBinItemZ);
        binItems[k]->setScale(0.7f, 0.7f * design::frameYRatio());
        binItems[k]->setVisible(false);
    }
    // Keep this after the loop: the front has the same z order, 2, as the items, so only the order
    // of adding tells them apart.
    dustbinFront = AddSprite(gameLayer, "Refregrator_Dustbin_2.png", kDustbinAway, kDustbinFrontZ);
}

void phase_4_plates_cleaning::CreateHints() {
    const float yRatio = design::frameYRatio();
    arrow = AddSprite(gameLayer, "common_ArrowIndication.png", kArrowBasin, kArrowZ);
    arrow->setScale(0.6f, 0.6f * yRatio);
    arrow->setRotation(180.f);  // points down
    arrow->setVisible(false);
    // Swings between 0.5 and 0.6 once a second, also while the arrow is hidden. The y values carry
    // yRatio as well, or the pulse would undo the proportions set above.
    arrow->runAction(eng::repeatForever(
        eng::sequence(eng::scaleTo(0.5f, 0.5f, 0.5f * yRatio), eng::scaleTo(0.5f, 0.6f, 0.6f * yRatio))));

    hand = AddSprite(gameLayer, "Common_hand.png", kParkingPoint, kHandZ);
    hand->setScale(kHandScale, kHandScale * yRatio);
}

// Both particles stand unscaled in this level.
void phase_4_plates_cleaning::AfterFrameSetUp() {
    toolCompleteParticle->setScale(1.f);
    confettiParticle->setScale(1.f);
}

// --- 3. tool_entry() and tool_exit() ----------------------------------------------------------

void phase_4_plates_cleaning::tool_entry() {
    if (entryStage == 1) {
        // At the start: the basket with the seven items, then the first hint.
        basketFront->runAction(eng::sequence(
            Slide(basketFront, -kSlide, PlaySoundAction(kToolSound)),
            eng::callFunc([this] { StartGesture(Gesture::BasketToBasin, 1.f, false); })));
        // Basket, front and dishes are separate nodes with separate actions. They look like one
        // object only because their slides start together with the same wait, time and distance;
        // change one and the others must follow.
        basket->runAction(Slide(basket, -kSlide));
        for (int k = 1; k <= 7; ++k) dishes[k]->runAction(Slide(dishes[k], -kSlide));
        return;
    }
    // The dish stand: at its arrival the plate in the basin may be taken.
    standFront->runAction(Slide(standFront, -kSlide, PlaySoundAction(kToolSound)));
    // The plate becomes ready 1.5 s after the call, when the stand has arrived, so it cannot be
    // carried to a stand that is still on its way.
    stand->runAction(eng::sequence(Slide(stand, -kSlide), eng::callFunc([this] { washDish->setOpacity(kReady); })));
    for (int k = 1; k <= 5; ++k) standPlates[k]->runAction(Slide(standPlates[k], -kSlide));
}

// Plays the transition that nextTransition names but does not advance it: the caller has to set
// the number first, as DustbinEntry() does. The slides are relative, so running the same
// transition twice would push the nodes a further 1024 away.
void phase_4_plates_cleaning::tool_exit() {
    switch (nextTransition) {
        case 1:  // the plate is in the basin: the basket goes, the bottle comes
            basketFront->runAction(Slide(basketFront, kSlide, PlaySoundAction(kToolSound)));
            // The callback hangs on one node only, so BottleEntry() runs once, when the basket is
            // gone after 1.5 s.
            basket->runAction(
                eng::sequence(Slide(basketFront, kSlide), eng::callFunc([this] { BottleEntry(); })));
            for (int k = 1; k <= 7; ++k) dishes[k]->runAction(Slide(dishes[k], kSlide));
            break;
        case 2:  // the soap is poured: the sponge comes
            // Not a Slide(): there is no wait of 0.5 s, and the target is the absolute rest place,
            // so the sponge ends there wherever it started.
            sponge->runAction(eng::sequence(eng::callFunc([this] {
                                                PlayEffect(kToolSound);
                                                sponge->setOpacity(kReady);
                                            }),
                                            eng::moveTo(1.f, kSpongeRest),
                                            eng::callFunc([this] { StartGesture(Gesture::SpongeToBasin, 1.f); })));
            break;
        // Nothing slides at this step, so the case is empty; it keeps the numbering of the
        // transitions complete.
        case 3:  // the sponge has gone: the tap is next
            break;
        case 4:  // a clean plate is in the stand: the stand goes, the basket comes back
            standFront->runAction(Slide(standFront, kSlide));
            for (int k = 1; k <= 5; ++k) standPlates[k]->runAction(Slide(standPlates[k], kSlide));
            // The steps follow in time: the stand is gone at 1.5 s, BasketReturn() starts the
            // basket, the index changes at 2 s and the basket arrives at 3 s. The next plate's
            // number is therefore set before its hint starts.
            stand->runAction(eng::sequence(Slide(stand, kSlide, PlaySoundAction(kToolSound)),
                                           eng::callFunc([this] { BasketReturn(); }), eng::delay(0.5f),
                                           eng::callFunc([this] {
                                               // Goes 5, 4, 3, 2, 1 and then stays at 1, so the
                                               // index never reaches the unused entry 0 when the
                                               // stand leaves for the last time.
                                               if (dishIndex >= 2) --dishIndex;
                                           })));
            break;
        default: break;
    }
}

void phase_4_plates_cleaning::BottleEntry() {
    // The move is relative, so the bottle must be waiting at x 1817 when this is called; moving it
    // by -1024 brings it to its rest at 793. Called with the bottle already at rest, it would send
    // it off to the left.
    soapBottle->runAction(eng::sequence(eng::callFunc([this] {
                                            soapBottle->setOpacity(kReady);
                                            // Puts the plate at order 1, below the dirt at 2 and
                                            // the foam at 3, which would otherwise risk being
                                            // covered by it.
                                            gameLayer->reorderChild(washDish, washDishZ);
                                            PlayEffect(kToolSound);
                                        }),
                                        eng::moveBy(0.5f, {-kSlide, 0}), eng::callFunc([this] {
                                            sprayShadow->setVisible(true);
                                            StartGesture(Gesture::BottleToBasin, 0.5f);
                                        })));
}

void phase_4_plates_cleaning::BasketReturn() {
    basketFront->runAction(Slide(basketFront, -kSlide, PlaySoundAction(kToolSound)));
    // dustbinPhase is read when the basket arrives, not when this action is built, so the flag
    // decides by its value 1.5 s after the call. Only the arrow's place is set here, not its
    // visibility.
    basket->runAction(eng::sequence(Slide(basketFront, -kSlide), eng::callFunc([this] {
                                        arrow->setPosition(dustbinPhase ? kArrowDustbin : kArrowBasin);
                                        StartGesture(dustbinPhase ? Gesture::BasketToDustbin : Gesture::BasketToBasin);
                                    })));
    // Each dish moves from its own position, so all seven have to be 1024 right of their homes by
    // now: dish 6 goes from 1854 back to 830.
    for (int k = 1; k <= 7; ++k) dishes[k]->runAction(Slide(dishes[k], -kSlide));
}

// --- 4. the dustbin, the completion ----------------------------------------------------------

// After the fifth plate: the basin drains, the dustbin comes in from the left
// and the basket comes back with the two scraps.
void phase_4_plates_cleaning::DustbinEntry() {
    basinWater->runAction(eng::fadeTo(0.3f, 0));
    // The flags and the transition number are set before tool_exit(), which reads nextTransition
    // at once; dustbinPhase is read later, when the basket is back, and turns the hint towards the
    // dustbin.
    washingClosed = true;
    dustbinPhase = true;
    nextTransition = 4;
    // Timed against tool_exit() below: the stand leaves by 1.5 s and the basket is back at 3 s,
    // while the dustbin moves from 2.8 s to 3.3 s. easeBackOut runs slightly past the target and
    // settles back.
    dustbin->runAction(
        eng::sequence(eng::delay(2.8f), PlaySoundAction(kToolSound), eng::easeBackOut(eng::moveTo(0.5f, kDustbinIn))));
    // The same timing as the back part, or the two halves would come apart; without the sound, so
    // that it is heard once.
    dustbinFront->runAction(eng::sequence(eng::delay(2.8f), eng::easeBackOut(eng::moveTo(0.5f, kDustbinIn))));
    tool_exit();
}

void phase_4_plates_cleaning::DustbinExitAndCompletion() {
    // The dustbin is the last to go: the panel opens at 2 s, the button is highlighted at 2.5 s,
    // and the dustbin moves off from 2.8 s to 3.3 s. A change to these delays shifts that order.
    dustbin->runAction(eng::sequence(eng::delay(2.8f), PlaySoundAction(kToolSound),
                                     eng::easeBackIn(eng::moveTo(0.5f, kDustbinAway))));
    dustbinFront->runAction(eng::sequence(eng::delay(2.8f), eng::easeBackIn(eng::moveTo(0.5f, kDustbinAway))));

    dustbinPhase = false;
    // The arrow is moved away rather than hidden, so its visible flag keeps its value.
    arrow->setPosition(kParkingPoint);
    StopHand();

    basketFront->runAction(Slide(basketFront, kSlide));
    // The completion hangs on this one action: 1.5 s of slide and 0.5 s of pause. If the basket's
    // actions were stopped before then, the panel would not open and the level would not be
    // counted.
    basket->runAction(eng::sequence(Slide(basket, kSlide), eng::delay(0.5f), eng::callFunc([this] {
                                        confettiParticle->resetSystem();
                                        PlayEffect("ending particle.mp3");
                                        settingPanel->OpenSettingPanel();
                                        CountLevelDone();
                                        scheduleOnce([this](float) { MenuButtonAction(); }, 0.5f, "MenuButtonAction");
                                    })));
}

// The last step: the leave button starts pulsing (the level was counted as
// the panel opened).
void phase_4_plates_cleaning::MenuButtonAction() { settingPanel->HighLightButton(); }

// --- 5. hints, rewards, the praise voice ------------------------------------------------------

// A gesture replaces the last one (and one still waiting). When it starts the
// hand is scaled up, unless a finger is dragging something; at the level's
// start it keeps the scale of its set-up.
void phase_4_plates_cleaning::StartGesture(Gesture gesture, float delaySeconds, bool scaleFirst) {
    GestureLine line{};
    switch (gesture) {
        case Gesture::BasketToBasin: line = kBasketToBasin; break;
        case Gesture::BottleToBasin: line = kBottleToBasin; break;
        case Gesture::SpongeToBasin: line = kSpongeToBasin; break;
        case Gesture::SpongeAgain: line = kSpongeAgain; break;
        // The slot is looked up now, not when the hand starts after its delay, so dishIndex must
        // already be right: with 4 the hand goes to (917, 478). An index of 0 would send it to the
        // empty entry at the origin.
        case Gesture::BasinToStand: line = {kBasinToStandFrom, standSlots[dishIndex]}; break;
        case Gesture::BasketToDustbin: line = kBasketToDustbin; break;
        case Gesture::NextItem: line = kNextItem; break;
    }
    // Without this the old endless gesture would go on beside the new one, and both would move the
    // hand.
    hand->stopAllActions();
    std::vector<eng::ActionPtr> steps;
    if (delaySeconds > 0.f) steps.push_back(eng::delay(delaySeconds));
    if (scaleFirst)
        steps.push_back(eng::callFunc([this] {
            // StopHand() leaves the scale at 0, so this step is what makes the hand appear again.
            // It is checked once, after the delay: if something is being dragged then, the scale
            // stays as it is, and after StopHand() the gesture runs unseen.
            if (!AnyDragging()) hand->setScale(kHandScale * design::frameScale());
        }));
    // Each pass shows the hand, puts it at the start, moves it for 1.5 s and hides it. The repeat
    // has no practical end, so it has to stay the last step.
    steps.push_back(eng::repeat(eng::sequence(eng::show(), eng::place(line.from), eng::moveTo(kGestureSeconds, line.to),
                                              eng::hide()),
                                kGestureRepeats));
    hand->runAction(eng::sequence(std::move(steps)));
}

// A successful drop ends the hint (and one still waiting).
void phase_4_plates_cleaning::StopHand() {
    // Stopping comes first: a gesture still running would show the hand again on its next pass.
    hand->stopAllActions();
    hand->setScale(0.f);
    hand->setVisible(false);
}

void phase_4_plates_cleaning::StepReward(eng::Vec2 point) {
    RewardStep(point);
    play_vocal();
}

bool phase_4_plates_cleaning::AnyDragging() const {
    // Lists the same five flags that SetCounters() clears; a new kind of drag has to be added in
    // both places, or the hand would be scaled up during it.
    return draggingDish || draggingBottle || draggingSponge || draggingWashed || draggingBinItem;
}

// The odds are uneven on purpose: "amzing" half of the time.
const char* phase_4_plates_cleaning::PickVoice(std::minstd_rand& draws) {
    // Each test takes a fresh draw, one to five in all, so the chances multiply: amzing 1/2,
    // GOOD_JOB 1/6 + 1/12 = 1/4, owsome 1/20, perfect 1/30, Well_Done 1/6. With seed 1 the first
    // draw is 48271, odd, and the second 182605794, a multiple of 3, which gives GOOD_JOB.
    // Reordering the tests or sharing a draw would change the voices a seed gives.
    if (draws() % 2 == 0) return "amzing.mp3";
    if (draws() % 3 == 0) return "GOOD_JOB.mp3";
    if (draws() % 4 == 0) return "GOOD_JOB.mp3";
    if (draws() % 5 == 0) return "owsome.mp3";
    if (draws() % 6 == 0) return "perfect.mp3";
    return "Well_Done.mp3";
}

void phase_4_plates_cleaning::play_vocal() {
    // The last voice is cut off by its stored id before the new one starts, so two praises do not
    // overlap; the new id has to be kept for the next call.
    eng::Director::instance().audio().stopEffect(vocalSoundId);
    vocalSoundId = PlayEffect(PickVoice(voiceDraws));
}

// --- 6. state dump ---------------------------------------------------------------------------

void phase_4_plates_cleaning::inspect(eng::Inspector& out) const {
    // The frame's own state goes first, then the counters, flags and tables, then the nodes. A new
    // member shows up in the dump only if it is added here by hand.
    LevelFrame::inspect(out);
    out.number("dishIndex", dishIndex);
    out.number("binItemIndex", binItemIndex);
    out.number("nextTransition", nextTransition);
    out.number("entryStage", entryStage);
    out.number("tapState", tapState);
    out.number("washedCount", washedCount);
    out.number("loopSoundId", loopSoundId);
    out.boolean("draggingDish", draggingDish);
    out.boolean("draggingBottle", draggingBottle);
    out.boolean("draggingSponge", draggingSponge);
    out.boolean("draggingWashed", draggingWashed);
    out.boolean("draggingBinItem", draggingBinItem);
    out.boolean("rubBubblesOn", rubBubblesOn);
    out.boolean("washingClosed", washingClosed);
    out.boolean("dustbinPhase", dustbinPhase);
    out.pointsFrom1("dishHomes", dishHomes);
    out.pointsFrom1("standSlots", standSlots);

    out.node("background", background);
    out.node("basin", basin);
    out.node("basinWater", basinWater);
    out.node("tap", tap);
    out.node("tapWater", tapWater);
    out.node("soapBottle", soapBottle);
    out.node("sprayShadow", sprayShadow);
    out.node("soapDrop", soapDrop);
    out.node("soapPuddle", soapPuddle);
    out.node("sponge", sponge);
    out.node("spongeBubbles", spongeBubbles);
    out.nodesFrom1("rubBubbles", rubBubbles);
    out.node("basket", basket);
    out.node("basketFront", basketFront);
    out.nodesFrom1("dishes", dishes);
    out.nodesFrom1("dishDirt", dishDirt);
    out.node("washDish", washDish);
    out.node("washDirt", washDirt);
    out.node("foamA", foamA);
    out.node("foamB", foamB);
    out.node("stand", stand);
    out.node("standFront", standFront);
    out.nodesFrom1("standPlates", standPlates);
    out.node("dustbin", dustbin);
    out.node("dustbinFront", dustbinFront);
    // Named one by one because the entries below 6 are null; the label carries the item's number.
    out.node("binItems[6]", binItems[6]);
    out.node("binItems[7]", binItems[7]);
    out.node("arrow", arrow);
    out.node("hand", hand);
}
