// ToyCleanView, part one: the layout, the set-up, the shelf, the touch
// handlers, and the popup's opening, tool changes and closing.
//
//   1. layout tables (the water drops' six layouts among them)
//   2. set-up: counters, toy order, shelf, popup
//   3. touch handlers
//   4. choosing a toy, CleanPopupOpn(), the water drops, ToolCome()
//   5. ResetCleanPopup(): the toy flies home, the popup closes, the end
//   6. helpers
//   7. state dump
#include "scenes/levels/toywash/ToyCleanView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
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

// --- 1. layout tables ------------------------------------------------------------------

constexpr eng::Vec2 kShelfTable{561, 331};
// x of toys 1 to 3: groups 0, 2, 4 on the left half, groups 1, 3, 5 on the right
constexpr float kLeftToysX[3 + 1] = {0, 270, 390, 510};
// Entry 0 is filler, so that the toy number j, 1 to 3, indexes both x tables directly.
constexpr float kRightToysX[3 + 1] = {0, 630, 750, 870};
// Read as kShelfY[i / 2], so two neighbouring groups share a height: groups 2 and 3 both get 335.
constexpr float kShelfY[3] = {515, 335, 150};  // groups 0-1, 2-3, 4-5

constexpr eng::Vec2 kPopupCentre{568, 320};
constexpr eng::Vec2 kSoapPuddle{546, 290};
// ToyCleanViewTools.cpp holds its own copy of this point and of kHandHome. Change both together,
// or a released tool's dish returns to a different place from the one it first came in to.
constexpr eng::Vec2 kDishHome{155, 173};
// Subtracted from a home x: the dish waits at 155 - 700 = -545, which is also the x of kDishAway
// in ToyCleanViewTools.cpp.
constexpr float kOffLeft = 700.f;              // the dish and the tools wait this far left
constexpr eng::Vec2 kToolSlots[3 + 1] = {{}, {152, 252}, {156, 196}, {148, 181}};
constexpr eng::Vec2 kFlightEnd{568, 300};     // where a chosen toy flies
constexpr float kHandOff = 800.f;              // the waiting hand, right of its place
constexpr eng::Vec2 kHandHome{577, 319};
constexpr eng::Vec2 kShowerSpray{20, 220};    // held shower: its centre + (-70, +100)

// z orders in gameLayer
constexpr int kPopupZ = 5;
constexpr int kToolZ = 10;
// Higher than kPopupZ, so the chosen toy flies in front of the popup's nodes; ReturnToy() sets it
// back to 0.
constexpr int kFlyingToyZ = 10;
constexpr int kProbeZ = -1;

// The water drops on the big toy, one layout per shelf group (x 450..700,
// y 170..470).
constexpr int kDropCounts[ToyCleanView::kGroups] = {26, 17, 16, 17, 17, 17};
// kDropCounts gives the used length of each row, and shorter rows are padded with default points.
// Loops must stop at the count: row 2 has 16 real points in its 26 places.
constexpr eng::Vec2 kDropLayouts[ToyCleanView::kGroups][ToyCleanView::kMaxDrops] = {
    {{544, 464}, {505, 453}, {522, 404}, {582, 421}, {647, 466}, {687, 442}, {571, 264}, {635, 376}, {659, 231},
     {522, 199}, {623, 279}, {500, 247}, {503, 352}, {685, 367}, {688, 296}, {569, 373}, {519, 297}, {571, 181},
     {464, 402}, {464, 188}, {619, 186}, {683, 176}, {465, 294}, {585, 322}, {455, 461}, {637, 326}},
    {{603, 274}, {687, 451}, {691, 358}, {574, 199}, {624, 432}, {509, 288}, {539, 399}, {477, 402}, {575, 341},
     {509, 231}, {510, 448}, {658, 186}, {457, 309}, {657, 246}, {631, 354}, {458, 182}, {572, 454}},
    {{492, 358}, {498, 458}, {637, 268}, {553, 324}, {613, 394}, {599, 197}, {640, 446}, {476, 202}, {667, 345},
     {489, 260}, {569, 436}, {556, 236}, {695, 417}, {460, 413}, {695, 262}, {676, 205}},
    {{637, 408}, {694, 285}, {631, 214}, {573, 348}, {488, 288}, {477, 363}, {637, 319}, {590, 273}, {530, 196},
     {690, 226}, {479, 221}, {533, 423}, {688, 463}, {462, 419}, {695, 392}, {601, 453}, {533, 254}},
    {{460, 276}, {642, 291}, {555, 344}, {661, 183}, {485, 214}, {549, 206}, {574, 403}, {521, 267}, {608, 238},
     {519, 462}, {465, 411}, {661, 455}, {575, 462}, {638, 388}, {692, 369}, {482, 339}, {683, 235}},
    {{679, 353}, {603, 230}, {455, 334}, {589, 346}, {529, 258}, {667, 410}, {666, 234}, {591, 433}, {635, 309},
     {507, 204}, {536, 392}, {502, 440}, {509, 313}, {650, 179}, {458, 272}, {691, 292}, {460, 398}},
};

// A drag below this height is held at it: a finger at y 80 moves the tool to y 120.
constexpr float kLowestMoveY = 120.f;
// In seconds. The last toys have finished popping in at 0.3 + 0.3 = 0.6 s, so the dirt appears on
// toys of full size.
constexpr float kDirtShows = 2.f;

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

// The minimal standard generator's clock seed: the clock's count truncated
// to 32 bits.
uint32_t ClockSeed() {
    return uint32_t(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void ToyCleanView::ShuffleToyOrder(int (&order)[kGroups], uint32_t seed) {
    // A multiplicative generator cannot leave state 0, and seeds that are equal modulo 2147483647
    // give the same sequence. Reducing first and turning 0 into 1 keeps the start value within 1
    // to 2147483646.
    seed %= 2147483647u;
    if (seed == 0) seed = 1;
    std::minstd_rand next(seed);  // 48271, 0, 2147483647
    for (int i = 0; i < kGroups; ++i) order[i] = i;
    // With seed 1 the first number is 48271, and 48271 % 6 = 1 swaps places 0 and 1. The second is
    // 182605794, and % 5 = 4 swaps places 1 and 5, which gives 1, 5, 2, 3, 4, 0 so far. The last
    // place needs no draw, as one picture is left for it.
    for (int i = 0; i < kGroups - 1; ++i) {
        const int left = kGroups - i;
        const int j = int(next() % uint32_t(left));
        // j is an offset from i, so places before i are settled and later rounds leave them alone.
        if (j != 0) std::swap(order[i], order[i + j]);
    }
}

void ToyCleanView::SetCounters() {
    groupIndex = 0;
    choiceIndex = 1;
    // Must be 1 before the first toy is chosen: CleanPopupOpn() brings in whatever CurrentTool()
    // returns, and that is null for 0.
    toolIndex = 1;
    bubbleCount = 0;
    wipedCount = 0;
    dropCount = 0;
    cleanedCount = 0;
    popupOpen = false;
    ShuffleToyOrder(toyOrder, eng::runSeedOr(ClockSeed()));
    for (int i = 0; i < kGroups; ++i) {
        const float* xs = i % 2 == 0 ? kLeftToysX : kRightToysX;
        // Group 3, toy 2 gets x 750 from the right-hand table and y kShelfY[1] = 335.
        for (int j = 1; j <= kToysPerGroup; ++j) shelfHomes[i][j] = {xs[j], kShelfY[i / 2]};
    }
    for (int k = 1; k <= 3; ++k) toolSlots[k] = kToolSlots[k];
}

void ToyCleanView::CreateBackground() {
    background = AddSprite(gameLayer, "ToyClean_background.png", kDesignCentre);
}

void ToyCleanView::CreatePlayNodes() {
    shelfTable = AddSprite(gameLayer, "ToyClean_Tabel.png", kShelfTable);
    CreateShelf();
    probe = AddProbe(gameLayer, kProbeZ);
    CreateCleanPopup();
}

// Toys pop in group by group; 2 s in, one toy of each group shows its dirt.
void ToyCleanView::CreateShelf() {
    for (int i = 0; i < kGroups; ++i) {
        // Drawn once per group, so one toy in each group gets dirty and kGroups washes finish the
        // level.
        const int dirty = eng::randomInt(1, kToysPerGroup);
        // The sounds are spaced by group, from 0 to 0.5 s. The pops below are spaced by j, so toys
        // with the same j appear together in all groups.
        background->runAction(
            eng::sequence(eng::delay(i * 0.1f), eng::callFunc([] { LevelFrame::PlayEffect(kToolSound); })));
        for (int j = 1; j <= kToysPerGroup; ++j) {
            eng::Sprite* toy = AddSprite(gameLayer, Numbered("ToyClean_PanelToy_%d.png", toyOrder[i]), shelfHomes[i][j]);
            toy->setScale(0.f);
            toy->setTag(0);
            toy->runAction(eng::sequence(eng::delay(j * 0.1f), eng::easeElasticOut(eng::scaleTo(0.3f, 1.f), 0.3f)));
            const eng::Size size = toy->contentSize();
            // As a child of the toy, the dirt flies and scales with it. Both use toyOrder[i], so
            // the dirt picture has the same number as the toy picture.
            eng::Sprite* dirt = AddSprite(toy, Numbered("ToyClean_PanelToy_Dirt_%d.png", toyOrder[i]),
                                          {size.width / 2, size.height / 2});
            dirt->setVisible(false);
            // ChooseToy() accepts a toy only while its dirt is visible, so shelf taps have no
            // effect before this moment, and the group's other two toys cannot be chosen at all.
            if (j == dirty) dirt->runAction(eng::sequence(eng::delay(kDirtShows), eng::show()));
            shelfToys[i][j] = toy;
            shelfDirt[i][j] = dirt;
        }
    }
}

// The popup is built once, out of sight through opacity 0, scale 0 or a place off to the side, and
// the same nodes serve for every toy. What a wash changes on them must therefore be put back
// before the next one.
void ToyCleanView::CreateCleanPopup() {
    dimmer = AddSprite(gameLayer, "transparentblack.png", kPopupCentre, kPopupZ);
    dimmer->setOpacity(0);
    bigToy = AddSprite(gameLayer, "ToyClean_BigToy_1.png", kPopupCentre, kPopupZ);
    bigToy->setScale(0.f);
    bigToyDirt = AddSprite(gameLayer, "ToyClean_BigToy_Dirt_1.png", kPopupCentre, kPopupZ);
    bigToyDirt->setScale(0.f);
    soapPuddle = AddSprite(gameLayer, "ToyClean_Liq.png", kSoapPuddle, kPopupZ);
    soapPuddle->setOpacity(0);
    toolDish = AddSprite(gameLayer, "ToyClean_Panel_Dish.png", kDishHome - eng::Vec2{kOffLeft, 0}, kPopupZ);

    for (int k = 1; k <= 3; ++k) {
        popupTools[k] = AddSprite(gameLayer, Numbered("ToyClean_Panel_%d.png", k), toolSlots[k] - eng::Vec2{kOffLeft, 0},
                                  kToolZ);
        // PickTool() asks for kReady, so a tool cannot be picked until CleanPopupOpn() or
        // ToolCome() makes it ready.
        popupTools[k]->setOpacity(kWaiting);
        popupTools[k]->setTag(0);
    }
    // Attached to the shower, so it follows the drag by itself. PickTool() starts it;
    // ReleaseTool() or the end of ShowerMove() stops it.
    showerSpray = AddIdleParticle(popupTools[2], "spa_shower.plist", kShowerSpray, -1);

    // The hand waits off to the right, not ready until it has come in.
    rubHand = AddSprite(gameLayer, "ToyClean_Rub_Hand_1.png", kHandHome + eng::Vec2{kHandOff, 0}, kToolZ);
    rubHand->setOpacity(kWaiting);
    rubHand->setTag(0);
    // This pulse goes on while the hand waits, and HandComes() stops it before a new one is
    // started.
    StartPulse(rubHand);
}

// --- 3. touch handlers ---------------------------------------------------------------------

void ToyCleanView::onTouchBegan(eng::Vec2 location) {
    // ChooseToy() sets popupOpen at the tap itself, so a second toy cannot be chosen during the
    // flight. ClosePopup() clears it after the toy is home.
    if (!popupOpen) {
        ChooseToy(location);
        return;
    }
    // During the hand's step toolIndex is still 1, but the bottle is no longer kReady, so
    // PickTool() refuses and the touch goes on to the hand.
    if (PickTool(location)) return;
    PickHand(location);
}

void ToyCleanView::onTouchMoved(eng::Vec2 location) {
    if (!popupOpen) return;
    location.y = std::max(location.y, kLowestMoveY);
    // Picking sets the tag to 1, and a release or the end of the step clears it. Moves of a finger
    // that stays down after a finished step therefore change nothing.
    if (rubHand->tag() == 1) {
        RubMove(location);
        return;
    }
    eng::Sprite* tool = CurrentTool();
    if (!tool || tool->tag() != 1) return;
    switch (toolIndex) {
        case 1: SoapMove(location); break;
        case 2: ShowerMove(location); break;
        case 3: TowelMove(location); break;
        default: break;
    }
}

void ToyCleanView::onTouchEnded(eng::Vec2 location) {
    (void)location;
    if (!popupOpen) return;
    // If the step was finished under the finger, the tag is already 0, so lifting it does not call
    // the node back from its way out.
    if (rubHand->tag() == 1) {
        ReleaseHand();
    } else if (CurrentTool() && CurrentTool()->tag() == 1) {
        ReleaseTool();
    }
}

// --- 4. choosing a toy and the popup -----------------------------------------------------

bool ToyCleanView::ChooseToy(eng::Vec2 location) {
    for (int i = 0; i < kGroups; ++i) {
        for (int j = 1; j <= kToysPerGroup; ++j) {
            eng::Sprite* toy = shelfToys[i][j];
            eng::Sprite* dirt = shelfDirt[i][j];
            if (!toy->boundingBox().containsPoint(location) || !dirt->isVisible()) continue;

            groupIndex = i;
            choiceIndex = j;
            popupOpen = true;
            TapSound();
            toy->setLocalZOrder(kFlyingToyZ);
            // The toy stays hidden at kFlightEnd with scale 2, and ReturnToy() starts from that
            // state. Hiding the dirt here also keeps the washed toy from being chosen again.
            toy->runAction(eng::sequence(eng::spawn(eng::moveTo(0.5f, kFlightEnd), eng::scaleTo(0.5f, 2.f)),
                                         eng::hide(), eng::callFunc([dirt] { dirt->setVisible(false); })));
            // The delay equals the flight time, so the big toy starts to grow as the small one
            // disappears.
            scheduleOnce([this](float) { CleanPopupOpn(); }, 0.5f, "CleanPopupOpn");
            // The big toy and its dirt are at scale 0 now, so the change of picture is not seen.
            bigToy->setTexture(Numbered("ToyClean_BigToy_%d.png", toyOrder[i]));
            bigToyDirt->setTexture(Numbered("ToyClean_BigToy_Dirt_%d.png", toyOrder[i]));
            return true;
        }
    }
    return false;
}

void ToyCleanView::CleanPopupOpn() {
    PlayEffect(kToolSound);
    popupOpen = true;
    dimmer->runAction(eng::fadeTo(0.5f, 255));
    bigToy->runAction(eng::easeBackOut(eng::scaleTo(0.5f, 1.f)));
    // RubDone() faded the last toy's dirt to 0 and ShowerMove() shrank it, so opacity and scale
    // are both restored here. RubMove() counts down from this 255; another start value would
    // change the number of rubs.
    bigToyDirt->setOpacity(255);
    bigToyDirt->runAction(eng::easeBackOut(eng::scaleTo(0.5f, 1.f)));
    toolDish->runAction(eng::easeBackOut(eng::moveTo(0.5f, kDishHome)));

    eng::Sprite* tool = CurrentTool();
    // toolIndex is 1 here, so this is the soap bottle. It turns kReady only on arrival, which
    // keeps it from being picked on its way in.
    tool->runAction(eng::sequence(eng::easeBackOut(eng::moveTo(0.5f, toolSlots[toolIndex])), eng::callFunc([this, tool] {
                                      tool->setOpacity(kReady);
                                      StartPulse(tool);
                                  })));
    MakeWaterDrops();
}

// The drops of the group's layout, 1 to dropCount, made unseen (opacity 0)
// and dripping from now on; the shower's end makes them seen. The last toy's
// drops (all dried and parked) go first.
void ToyCleanView::MakeWaterDrops() {
    // Runs over the whole array and not just to dropCount: going from 26 drops to 17 would
    // otherwise leave old pointers in places 18 to 26.
    for (eng::Sprite*& drop : waterDrops) {
        if (drop) drop->removeFromParent();
        drop = nullptr;
    }
    dropCount = kDropCounts[groupIndex];
    for (int k = 1; k <= dropCount; ++k) {
        const eng::Vec2 at = kDropLayouts[groupIndex][k - 1];
        eng::Sprite* drop = AddSprite(gameLayer, "Sv_WaterDrop.png", at, kPopupZ);
        drop->setOpacity(0);
        // One pass takes k * 0.1 + 3 s, so drop 1 repeats after 3.1 s and drop 26 after 5.6 s, and
        // they drip out of step. place() undoes the fall of 30 before the next pass.
        drop->runAction(eng::repeatForever(eng::sequence(eng::delay(k * 0.1f), eng::show(), eng::moveBy(2.f, {0, -30}),
                                                         eng::place(at), eng::hide(), eng::delay(1.f))));
        waterDrops[k] = drop;
    }
}

// Called when the hand has left, which takes toolIndex from 1 to 2, and when the shower has left,
// from 2 to 3.
void ToyCleanView::ToolCome() {
    ++toolIndex;
    eng::Sprite* tool = CurrentTool();
    // Ready before it arrives, but the dish moves for the same 0.5 s and PickTool() refuses while
    // the dish is busy.
    tool->setOpacity(kReady);
    tool->setScale(1.f);
    tool->stopAllActions();
    StartPulse(tool);
    tool->runAction(eng::moveTo(0.5f, toolSlots[toolIndex]));
    // Ends a move that may still be running, so that two moves do not pull the dish to different
    // places.
    toolDish->stopAllActions();
    toolDish->runAction(eng::easeBackOut(eng::moveTo(0.5f, kDishHome)));
}

// --- 5. ResetCleanPopup(): home again --------------------------------------------------------

void ToyCleanView::ResetCleanPopup() {
    // CurrentTool() is the bottle again, but its opacity is still kDone, so it cannot be picked
    // before CleanPopupOpn() readies it.
    toolIndex = 1;
    ++cleanedCount;
    // The scale over 0 s removes the big toy at once, and the sequence then serves as the timer:
    // the toy's flight home takes 0.5 s, and the popup closes 1 s after that flight began.
    bigToy->runAction(eng::sequence(eng::scaleTo(0.f, 0.f), eng::callFunc([this] { ReturnToy(); }), eng::delay(1.f),
                                    eng::callFunc([this] { ClosePopup(); })));
    dimmer->runAction(eng::fadeTo(0.5f, 0));
    // A relative move, so the end point depends on where the dish was. The next opening uses an
    // absolute moveTo, which brings it to kDishHome from anywhere.
    toolDish->runAction(eng::moveBy(0.5f, {-kOffLeft, 0}));
}

void ToyCleanView::ReturnToy() {
    eng::Sprite* toy = shelfToys[groupIndex][choiceIndex];
    toy->setLocalZOrder(0);
    // Read before the move home starts, so the reward gets the end point of the flight in.
    RewardStep(toy->position());
    Random_Vocal();
    toy->setVisible(true);
    toy->runAction(
        eng::spawn(eng::moveTo(0.5f, shelfHomes[groupIndex][choiceIndex]), eng::scaleTo(0.5f, 1.f)));
}

void ToyCleanView::ClosePopup() {
    for (int k = 1; k <= 3; ++k) {
        // The shower and the towel finish their steps without ReleaseTool(), so they still have
        // the pictures of the held tools.
        popupTools[k]->setTexture(Numbered("ToyClean_Panel_%d.png", k));
        // The shower left to the right, the other two to the left. Here all three are put back on
        // the left, where the next toy expects them.
        popupTools[k]->setPosition(toolSlots[k] - eng::Vec2{kOffLeft, 0});
    }
    popupOpen = false;
    // ResetCleanPopup() has already raised the count, but the level ends only here, when the sixth
    // toy is back on the shelf.
    if (cleanedCount == kGroups) LevelComplete(true);
}

// --- 6. helpers ----------------------------------------------------------------------------

eng::Sprite* ToyCleanView::CurrentTool() const {
    // The touch handlers test for null before they read the tag.
    return toolIndex >= 1 && toolIndex <= 3 ? popupTools[toolIndex] : nullptr;
}

// The tool pulse: to 0.9 over 0.5 s and back, forever.
void ToyCleanView::StartPulse(eng::Node* node) {
    // Lasts until stopAllActions(), which can leave the scale anywhere between 0.9 and 1;
    // PickTool() and PickHand() therefore set it to 1 afterwards.
    node->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 0.9f), eng::scaleTo(0.5f, 1.f))));
}

// --- 7. state dump -------------------------------------------------------------------------

void ToyCleanView::inspect(eng::Inspector& out) const {
    LevelFrame::inspect(out);
    out.numbers("toyOrder", std::vector<double>(std::begin(toyOrder), std::end(toyOrder)));
    out.number("groupIndex", groupIndex);
    out.number("choiceIndex", choiceIndex);
    out.number("toolIndex", toolIndex);
    out.number("bubbleCount", bubbleCount);
    out.number("wipedCount", wipedCount);
    out.number("dropCount", dropCount);
    out.number("cleanedCount", cleanedCount);
    out.boolean("popupOpen", popupOpen);
    for (int i = 0; i < kGroups; ++i)
        for (int j = 1; j <= kToysPerGroup; ++j) {
            std::string at = "[";  // (not "[" + a string: GCC 12 warns falsely of overlapping copies there)
            at += std::to_string(i) + "][" + std::to_string(j) + "]";
            out.point("shelfHomes" + at, shelfHomes[i][j]);
            out.node("shelfToys" + at, shelfToys[i][j]);
            out.node("shelfDirt" + at, shelfDirt[i][j]);
        }
    out.pointsFrom1("toolSlots", toolSlots);

    out.node("background", background);
    out.node("shelfTable", shelfTable);
    out.node("dimmer", dimmer);
    out.node("bigToy", bigToy);
    out.node("bigToyDirt", bigToyDirt);
    out.node("soapPuddle", soapPuddle);
    out.node("toolDish", toolDish);
    out.nodesFrom1("popupTools", popupTools);
    out.node("showerSpray", showerSpray);
    out.node("rubHand", rubHand);
    out.node("probe", probe);
    out.nodesFrom1("waterDrops", waterDrops);
    // The vector counts from 0 and the printed names from 1, so "bubbles[1]" is the bubble tagged
    // 1001.
    for (std::size_t k = 1; k <= bubbles.size(); ++k) out.node("bubbles[" + std::to_string(k) + "]", bubbles[k - 1]);
}
