// KitchenClean_View, part one: the layout, the set-up, the touch handlers,
// ToolCome() and stages 1 and 2 (litter into the dustbin, toys into the basket).
//
//   1. layout tables
//   2. set-up: counters, dirt, litter and toys, dustbin and basket, mop and tray
//   3. touch handlers
//   4. ToolCome(): each stage's tool comes on
//   5. stage 1, the litter
//   6. stage 2, the toys
//   7. helpers
//   8. state dump
#include "scenes/levels/kitchen/KitchenClean_View.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "engine/Widgets.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. layout tables ----------------------------------------------------------------

constexpr eng::Vec2 kMopStains[5 + 1] = {{}, {589, 184}, {253, 217}, {844, 144}, {808, 309}, {525, 81}};
constexpr eng::Vec2 kSoapStains[5 + 1] = {{}, {623, 399}, {145, 385}, {406, 378}, {921, 404}, {249, 424}};
constexpr eng::Vec2 kSprayStains[3 + 1] = {{}, {720, 450}, {517, 460}, {139, 431}};
// Measured inside the basket, because these toys are its children. The stain tables above are in
// the game layer.
constexpr eng::Vec2 kBasketToys[5 + 1] = {{}, {155, 45}, {58, 49}, {109, 52}, {148, 40}, {80, 37}};

constexpr float kLitterDrop = 1500.f;        // each piece starts this far above its home
// Piece k sets off after k times this: piece 1 falls from 0.1 s to 0.4 s, piece 9 from 0.9 s to
// 1.2 s.
constexpr float kLitterStagger = 0.1f;
constexpr float kLitterFall = 0.3f;

// view-scaled design points of the stage tools (root layer, but the dustbin
// and the basket, which stand in the game layer)
constexpr eng::Vec2 kDustbin{79, 92};
constexpr eng::Vec2 kToyBasket{127, 117};
constexpr eng::Vec2 kSteamMop{978, 327};
constexpr eng::Vec2 kTray{980, 171};
constexpr float kSlide = 500.f;               // how far off screen a stage tool waits
// Longer than kSlide because the mop leaves from the last stain scrubbed, not from its rest place.
// Over the stain at x 253 it stands near x 333, and 500 more would take it only to about 833,
// still inside the layout.
constexpr float kMopAway = 2000.f;
constexpr float kEntry = 0.5f;

constexpr eng::Vec2 kMopWater{44, 16};        // on the mop
constexpr eng::Vec2 kSprayNozzle{6, 131};     // on the held spray
constexpr eng::Vec2 kSpongeCentre{55, 40};    // on the held sponge

// z orders
constexpr int kCarriedZ = 10;                 // a piece or toy under the finger (game layer)
// Between the z of a resting tray tool (1) and a held one (5), so the tray's front covers the
// first but not the second.
constexpr int kTrayFrontZ = 2;                // root layer
constexpr int kProbeZ = -1;
constexpr int kBehindZ = -1;                  // the particles behind their tool

// stages 1 and 2
constexpr float kLitterLift = 55.f;
constexpr float kToyLift = 50.f;
// Applied to the finger, before the lift. The lowest centre of a carried piece is therefore 120 +
// 55 = 175, and of a toy 120 + 50 = 170.
constexpr float kLowestMoveY = 120.f;
constexpr float kDropLock = 0.3f;
constexpr eng::Size kMouthSize{50, 15};       // the dustbin's mouth, from (Ly + 42, 149)
// In game layer coordinates, like a toy's bounding box, so it stays put while the basket slides.
// It spans x 55 to 175 and y 125 to 152; a change to the basket's rest place needs a change here
// too.
constexpr eng::Rect kBasketDrop{55, 125, 120, 27};
constexpr float kJump = 0.3f;
constexpr float kJumpHeight = 50.f;
constexpr int kPieces = 9;
constexpr int kToys = 5;

constexpr float kIndicatorWait = 1.f;         // the litter's rings at the start

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

// Each cycle ends at full scale, so the repeats join without a jump. The action never finishes by
// itself: whoever picks the tool has to stop it.
eng::ActionPtr Pulse(float seconds, float low) {
    return eng::repeatForever(eng::sequence(eng::scaleTo(seconds, low), eng::scaleTo(seconds, 1.f)));
}

eng::Vec2 Inset(float fx, float fy) { return {fx * LongdeviceScaleXDiff, fy * LongdeviceScaleYDiff}; }

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void KitchenClean_View::SetCounters() {
    // The selections start at 1, not 0, because the move and end handlers read
    // litter[selectedLitter] and floorToys[selectedToy] even when nothing has been picked, and
    // entry 0 holds no sprite.
    selectedLitter = 1;
    stageCount = 0;
    selectedToy = 1;
    toolIndex = 1;
    foamCount = 0;
    wipedCount = 0;
    // Has to be done before CreateTools(), which places the tray tools from these slots.
    for (int k = 1; k <= 4; ++k) toolSlots[k] = design::viewPoint(kToolSlotsDesign[k].x, kToolSlotsDesign[k].y);
}

void KitchenClean_View::CreateBackground() {
    background = AddSprite(gameLayer, "KitchenClean_BG.png", kDesignCentre);
}

void KitchenClean_View::CreatePlayNodes() {
    CreateDirt();
    CreateLitterAndToys();
    CreateContainers();
    CreateTools();
    // Stands for the contact point of the mop and the tray tools. Those live on the level layer
    // while the stains live in the game layer, so the probe is a game layer node whose box can be
    // compared directly with theirs.
    probe = AddProbe(gameLayer, kProbeZ);
}

void KitchenClean_View::CreateDirt() {
    for (int k = 1; k <= 5; ++k) mopStains[k] = AddSprite(gameLayer, Numbered("Clean_Mop_Dirt_%d.png", k), kMopStains[k]);
    // In stage 4 the sponge takes 8 off a stain's opacity at each step. From 255, twenty steps
    // leave 95, which is below the finish level of 96, so the next contact sets it to 93, the done
    // level.
    for (int k = 1; k <= 5; ++k)
        soapStains[k] = AddSprite(gameLayer, Numbered("Clean_Soap_Dirt_%d.png", k), kSoapStains[k]);
    // The spray takes 4 at each step. From 255, thirty-nine steps leave 99, below the finish level
    // of 101, and the next contact sets the stain to 97.
    for (int k = 1; k <= 3; ++k)
        sprayStains[k] = AddSprite(gameLayer, Numbered("Clean_Spray_Dirt_%d.png", k), kSprayStains[k]);
}

void KitchenClean_View::CreateLitterAndToys() {
    for (int k = 1; k <= kToys; ++k) {
        floorToys[k] = AddSprite(gameLayer, Numbered("Cleaning_FloorToys_%d.png", k), floorToyHomes[k]);
        // Opacity doubles as the state: 254 looks the same as 255 but fails the kReady test in
        // PickToy(), so the toys lie in view through stage 1 without being pickable.
        floorToys[k]->setOpacity(kWaiting);
        floorToys[k]->setTag(0);
    }
    // The litter falls in one piece after another.
    for (int k = 1; k <= kPieces; ++k) {
        eng::Sprite* piece = AddSprite(gameLayer, Numbered("Cleaning_DustbinItem_%d.png", k),
                                       litterHomes[k] + eng::Vec2{0, kLitterDrop});
        piece->setOpacity(kWaiting);
        piece->setTag(0);
        // ToolCome(1) makes the pieces ready without waiting for this sequence, so one may be
        // picked in mid-fall. PickLitter() then stops the whole sequence, or it would pull the
        // piece away from the finger.
        piece->runAction(eng::sequence(eng::delay(k * kLitterStagger),
                                       eng::callFunc([] { LevelFrame::PlayEffect(kToolSound); }),
                                       eng::moveTo(kLitterFall, litterHomes[k])));
        litter[k] = piece;
    }
}

void KitchenClean_View::CreateContainers() {
    dustbin = AddSprite(gameLayer, "Clean_Disbin_1.png",
                        {1.5f * LongdeviceScaleYDiff + design::viewX(kDustbin.x) - kSlide, design::viewY(kDustbin.y)});
    const eng::Size bin = dustbin->contentSize();
    for (int k = 1; k <= kPieces; ++k) {
        // Children of the dustbin, so one move of the bin carries them and its front along. Piece
        // k here is the double of litter[k] and stays hidden until that one is dropped in.
        binnedLitter[k] = AddSprite(dustbin, Numbered("Cleaning_DustbinItem_%d.png", k),
                                    {bin.width / 2, bin.height / 2 + 40});
        binnedLitter[k]->setVisible(false);
    }
    dustbinFront = AddSprite(dustbin, "Clean_Disbin_2.png", {bin.width / 2, bin.height / 2});

    // Starts 1.5 scale units right of the design point, less the slide. ToolCome(2) takes one unit
    // off again, so the basket comes to rest 0.5 units to the right, while the dustbin keeps its
    // 1.5.
    toyBasket = AddSprite(gameLayer, "Cleaning_Toy_Basket_1.png",
                          {1.5f * LongdeviceScaleYDiff + design::viewX(kToyBasket.x) - kSlide,
                           design::viewY(kToyBasket.y)});
    const eng::Size basket = toyBasket->contentSize();
    for (int k = 1; k <= kToys; ++k) {
        basketToys[k] = AddSprite(toyBasket, Numbered("Cleaning_BasketToys_%d.png", k), kBasketToys[k]);
        basketToys[k]->setVisible(false);
    }
    basketFront = AddSprite(toyBasket, "Cleaning_Toy_Basket_2.png", {basket.width / 2, basket.height / 2});
}

// The mop and the tray wait off screen at the right, on the level layer.
void KitchenClean_View::CreateTools() {
    steamMop = AddSprite(this, "Cleaning_Use_Tool_4.png", design::viewPoint(kSteamMop.x, kSteamMop.y) + eng::Vec2{kSlide, 0});
    steamMop->setOpacity(kWaiting);
    steamMop->setTag(0);
    mopWater = AddIdleParticle(steamMop, "MopWaterParticle.plist", kMopWater, kBehindZ);

    const eng::Vec2 tray = design::viewPoint(kTray.x, kTray.y) + eng::Vec2{kSlide, 0};
    trayBack = AddSprite(this, "Cleaning_Panel_Tool_Tray_1.png", tray);
    for (int k = 1; k <= 4; ++k) {
        // Tools 2 and 4 are both the towel and share picture 2.
        eng::Sprite* tool = AddSprite(this, k == 4 ? "Cleaning_Panel_Tool_2.png" : Numbered("Cleaning_Panel_Tool_%d.png", k),
                                      toolSlots[k] + eng::Vec2{kSlide, 0});
        // The four tools use nearly the same slot, so only the current one may show. ToolCome(4)
        // reveals the others as toolIndex reaches them.
        tool->setVisible(k == 1);
        tool->setOpacity(kWaiting);
        tool->setTag(0);
        tool->runAction(Pulse(0.5f, 0.9f));
        trayTools[k] = tool;
    }
    trayFront = AddSprite(this, "Cleaning_Panel_Tool_Tray_2.png", tray, kTrayFrontZ);

    // The emitters hang on tools 1 and 3, the two that lay foam, and follow them. They stay idle
    // until PickTool() starts them.
    waterSpray = AddIdleParticle(trayTools[1], "WaterSpray.plist", kSprayNozzle);
    spongeFoam = AddIdleParticle(trayTools[3], "SpongeParticle.plist", kSpongeCentre, kBehindZ);
}

// ToolCome(1) places and spins the indicator rings, so it has to wait until the frame has made
// them.
void KitchenClean_View::AfterFrameSetUp() { ToolCome(1); }

// --- 3. touch handlers ---------------------------------------------------------------------

// Litter and toys are hit in the game layer; the mop and the tray tools, which
// stand on the level layer, with touchPoint.
void KitchenClean_View::onTouchBegan(eng::Vec2 location) {
    // The first handler that takes the touch ends the search, so one touch picks one node. Nodes
    // of other stages fall through because their opacity is not kReady.
    if (PickLitter(location)) return;
    if (PickToy(location)) return;
    if (PickMop()) return;
    PickTool();
}

void KitchenClean_View::onTouchMoved(eng::Vec2 location) {
    location.y = std::max(location.y, kLowestMoveY);
    // The same finger in the level layer: MoveMop() and MoveTool() read this member instead of the
    // argument, so both need the limit.
    touchPoint.y = std::max(touchPoint.y, kLowestMoveY);
    // Tags are tested afresh on every move. Once a container has taken a node its tag is 0, and
    // the rest of the same drag moves nothing.
    if (litter[selectedLitter]->tag() == 1) CarryLitter(location);
    if (floorToys[selectedToy]->tag() == 1) CarryToy(location);
    if (steamMop->tag() == 1) MoveMop();
    if (CurrentTool()->tag() == 1) MoveTool(location);
}

void KitchenClean_View::onTouchEnded(eng::Vec2 location) {
    (void)location;
    // A piece the dustbin has already taken has tag 0, so lifting the finger does not send it
    // home.
    if (litter[selectedLitter]->tag() == 1) DropLitter();
    if (floorToys[selectedToy]->tag() == 1) DropToy();
    if (steamMop->tag() == 1) ReleaseMop();
    if (CurrentTool()->tag() == 1) ReleaseTool();
}

// --- 4. ToolCome ---------------------------------------------------------------------------

void KitchenClean_View::ToolCome(int stage) {
    PlayEffect("Panel Entry.mp3");
    switch (stage) {
        case 1:
            dustbin->runAction(eng::easeBackOut(eng::moveBy(kEntry, {kSlide, 0})));
            for (int k = 1; k <= kPieces; ++k) {
                // Ready at once, even while still falling. The rings go to the homes, not to the
                // pieces' positions, which may still be far above.
                litter[k]->setOpacity(kReady);
                roundIndicators[k]->stopAllActions();
                roundIndicators[k]->setPosition(litterHomes[k]);
                SpinIndicator(k, kIndicatorWait);
            }
            break;
        case 2: {
            // The count is shared by stages 1 to 3 and arrives here as 9. Without the reset the
            // first toy would make it 10, and the test for 5 would never be met.
            stageCount = 0;
            dustbin->runAction(eng::easeBackIn(eng::moveBy(kEntry, {-kSlide, 0})));
            const eng::Vec2 at = toyBasket->position();
            // The basket waits for the dustbin to leave and arrives after 1 s. The toys are ready
            // at once, but CarryToy() leaves them on the finger until the basket has stopped.
            toyBasket->runAction(eng::sequence(
                eng::delay(kEntry), eng::easeBackOut(eng::moveTo(kEntry, {at.x + kSlide - LongdeviceScaleYDiff, at.y}))));
            for (int k = 1; k <= kToys; ++k) {
                floorToys[k]->setOpacity(kReady);
                ShowIndicatorAt(k, floorToys[k]->position());
            }
            break;
        }
        case 3:
            stageCount = 0;
            toyBasket->runAction(eng::easeBackIn(eng::moveBy(kEntry, {-kSlide, 0})));
            // The mop keeps its waiting opacity through the slide. MopReady() at the end makes it
            // pickable and starts its pulse.
            steamMop->runAction(eng::sequence(eng::delay(kEntry), eng::easeBackOut(eng::moveBy(kEntry, {-kSlide, 0})),
                                              eng::callFunc([this] { MopReady(); })));
            break;
        case 4: {
            // This case runs once for each of the four tray tools, so the mop is sent further off
            // each time. It cannot be picked on the way, since the last scrub left it at the
            // waiting opacity.
            steamMop->runAction(eng::easeBackIn(eng::moveBy(kEntry, {kMopAway, 0})));
            // Undoes the slide to the right that ToolComplete() gives the tray after each tool.
            // The two distances must stay equal, or the tray would drift from tool to tool.
            trayBack->runAction(eng::easeBackOut(eng::moveBy(kEntry, {-kSlide, 0})));
            trayFront->runAction(eng::easeBackOut(eng::moveBy(kEntry, {-kSlide, 0})));
            eng::Sprite* tool = CurrentTool();
            tool->setVisible(true);
            // Ready only on arrival, so PickTool() cannot take a tool that is still sliding.
            tool->runAction(eng::sequence(eng::easeBackOut(eng::moveBy(kEntry, {-kSlide, 0})),
                                          eng::callFunc([tool] { tool->setOpacity(kReady); })));
            break;
        }
        default: break;
    }
}

// --- 5. stage 1, the litter -------------------------------------------------------------------

bool KitchenClean_View::PickLitter(eng::Vec2 location) {
    for (int k = 1; k <= kPieces; ++k) {
        eng::Sprite* piece = litter[k];
        // Where boxes overlap, the lowest index wins. The background runs a short delay after a
        // failed drop, and while it does nothing can be picked.
        if (!piece->boundingBox().containsPoint(location) || piece->opacity() != kReady || Busy(background)) continue;

        TapSound();
        selectedLitter = k;
        gameLayer->reorderChild(piece, kCarriedZ);
        HideIndicator(k);
        piece->setTag(1);
        piece->stopAllActions();  // taken while it falls in: it stops where it is
        return true;
    }
    return false;
}

void KitchenClean_View::CarryLitter(eng::Vec2 location) {
    eng::Sprite* piece = litter[selectedLitter];
    // The piece rides above the finger so that it stays visible. With the finger at its lowest the
    // centre is at 175 and the mouth's top edge at 164, so a piece has to reach more than 11 below
    // its centre to touch it.
    piece->setPosition(location.x, std::min(location.y + kLitterLift, CarryTop(piece)));

    const eng::Rect mouth{LongdeviceScaleYDiff + 42.f, 149.f, kMouthSize.width, kMouthSize.height};
    if (!piece->boundingBox().intersectsRect(mouth) || Busy(dustbin)) return;

    // Cleared first, so that further moves of this finger cannot reward and count the piece twice.
    // Opacity 0 then keeps it from being picked again.
    piece->setTag(0);
    piece->setOpacity(0);
    piece->setPosition(kParkingPoint);
    RewardStep(dustbin->position() + eng::Vec2{20, 65} + Inset(2, 2));
    Random_Vocal();
    eng::Sprite* binned = binnedLitter[selectedLitter];
    binned->setVisible(true);
    // The jump ends where it began. The count goes up on landing, not on the drop, so the dustbin
    // does not leave before the ninth piece has come down.
    binned->runAction(eng::sequence(eng::jumpBy(kJump, {0, 0}, kJumpHeight, 1), eng::callFunc([this] {
                                        if (++stageCount == kPieces) ToolCome(2);
                                    })));
}

// Let go short of the mouth: home at once, and nothing is picked for a moment.
void KitchenClean_View::DropLitter() {
    const int k = selectedLitter;
    eng::Sprite* piece = litter[k];
    gameLayer->reorderChild(piece, 0);
    PlayEffect(kToolSound);
    // Changes nothing on screen: the delay only keeps the background busy, which PickLitter() and
    // PickToy() check.
    background->runAction(eng::delay(kDropLock));
    piece->setTag(0);
    ShowIndicatorAt(k, litterHomes[k]);
    piece->setPosition(litterHomes[k]);
}

// --- 6. stage 2, the toys ----------------------------------------------------------------------

bool KitchenClean_View::PickToy(eng::Vec2 location) {
    for (int k = 1; k <= kToys; ++k) {
        eng::Sprite* toy = floorToys[k];
        if (!toy->boundingBox().containsPoint(location) || toy->opacity() != kReady || Busy(background)) continue;

        TapSound();
        selectedToy = k;
        gameLayer->reorderChild(toy, kCarriedZ);
        HideIndicator(k);
        // No stopAllActions() as in PickLitter(): the floor toys are never given an action to
        // stop.
        toy->setTag(1);
        return true;
    }
    return false;
}

void KitchenClean_View::CarryToy(eng::Vec2 location) {
    eng::Sprite* toy = floorToys[selectedToy];
    toy->setPosition(location.x, std::min(location.y + kToyLift, CarryTop(toy)));
    // The toy's box must meet the fixed drop area, and the basket must have finished sliding in.
    // Until then the toy simply stays on the finger, and a later move tries again.
    if (!toy->boundingBox().intersectsRect(kBasketDrop) || Busy(toyBasket)) return;

    toy->setTag(0);
    toy->setOpacity(0);
    toy->setPosition(kParkingPoint);
    RewardStep(toyBasket->position() + eng::Vec2{20, 30} + Inset(2, 0));
    Random_Vocal();
    eng::Sprite* basketed = basketToys[selectedToy];
    basketed->setVisible(true);
    // Counted on landing, like the litter, so the fifth toy is seen to settle before ToolCome(3)
    // takes the basket away.
    basketed->runAction(eng::sequence(eng::jumpBy(kJump, {0, 0}, kJumpHeight, 1), eng::callFunc([this] {
                                          if (++stageCount == kToys) ToolCome(3);
                                      })));
}

void KitchenClean_View::DropToy() {
    const int k = selectedToy;
    eng::Sprite* toy = floorToys[k];
    gameLayer->reorderChild(toy, 0);
    PlayEffect(kToolSound);
    background->runAction(eng::delay(kDropLock));
    toy->setTag(0);
    ShowIndicatorAt(k, floorToyHomes[k]);
    toy->setPosition(floorToyHomes[k]);
}

// --- 7. helpers ----------------------------------------------------------------------------------

eng::Sprite* KitchenClean_View::CurrentTool() const { return trayTools[std::clamp(toolIndex, 1, 4)]; }

void KitchenClean_View::ShowIndicatorAt(int k, eng::Vec2 at) {
    // The ring may still be running an earlier spin, such as the delayed one from stage 1, since
    // rings 1 to 5 serve the litter, the toys and the stains in turn.
    roundIndicators[k]->stopAllActions();
    roundIndicators[k]->setPosition(at);
    SpinIndicator(k, 0.f);
}

void KitchenClean_View::HideIndicator(int k) {
    roundIndicators[k]->stopAllActions();
    roundIndicators[k]->setVisible(false);
}

// A carried piece or toy stays wholly below the top of the visible view, so
// that a finger can always take it again.
float KitchenClean_View::CarryTop(const eng::Sprite* sprite) const {
    // A position is the sprite's centre, hence half the height: a sprite 100 high stops 50 below
    // the top edge. Subtracting GameLayerPositionY turns the view's height into game layer
    // coordinates, which the carried nodes use.
    return ViewResolutionSize.height - GameLayerPositionY - sprite->boundingBox().size.height / 2.f;
}

// Ends the looped sounds that a scrub or a picked tray tool starts. Each path that finishes or
// releases one has to come through here, or its loop would play on.
void KitchenClean_View::StopAllEffects() {
    eng::Director::instance().audio().stopAllEffects();
    StopLevelLoops();
}

// --- 8. state dump ---------------------------------------------------------------------------------

void KitchenClean_View::inspect(eng::Inspector& out) const {
    LevelFrame::inspect(out);
    out.number("selectedLitter", selectedLitter);
    out.number("stageCount", stageCount);
    out.number("selectedToy", selectedToy);
    out.number("toolIndex", toolIndex);
    out.number("foamCount", foamCount);
    out.number("wipedCount", wipedCount);
    // The tables are 1-based, so the dump leaves out the filler at entry 0.
    out.pointsFrom1("litterHomes", litterHomes);
    out.pointsFrom1("floorToyHomes", floorToyHomes);
    out.pointsFrom1("toolSlots", toolSlots);

    out.node("background", background);
    out.nodesFrom1("mopStains", mopStains);
    out.nodesFrom1("soapStains", soapStains);
    out.nodesFrom1("sprayStains", sprayStains);
    out.nodesFrom1("floorToys", floorToys);
    out.nodesFrom1("litter", litter);
    out.node("dustbin", dustbin);
    out.node("dustbinFront", dustbinFront);
    out.nodesFrom1("binnedLitter", binnedLitter);
    out.node("toyBasket", toyBasket);
    out.node("basketFront", basketFront);
    out.nodesFrom1("basketToys", basketToys);
    out.node("steamMop", steamMop);
    out.node("mopWater", mopWater);
    out.node("probe", probe);
    out.nodesFrom1("trayTools", trayTools);
    out.node("trayBack", trayBack);
    out.node("trayFront", trayFront);
    out.node("waterSpray", waterSpray);
    out.node("spongeFoam", spongeFoam);
}
