// RoomCleaningView, part one: the layout, the set-up, the touch handlers and
// the dust heaps.
//
//   1. layout tables
//   2. set-up: counters, the room, the heaps and the dustbin, the hints
//   3. touch handlers
//   4. the heaps: taking, carrying, throwing, dropping short
//   5. helpers
//   6. state dump
#include "scenes/levels/room/RoomCleaningView.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "game/Design.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. layout tables ----------------------------------------------------------------

constexpr eng::Vec2 kStars{385, 659};
constexpr eng::Vec2 kWallClock{669, 621};
constexpr eng::Vec2 kWallFrame{515, 614};
constexpr int kStarsZ = 10;

// The heaps start this high and drop in kPileFall seconds, so they come in from above the view
// rather than pop up on the floor.
constexpr float kPileRise = 1200.f;        // the heaps fall from this far above their spots
constexpr float kPileFall = 0.3f;
constexpr eng::Vec2 kDustbinAway{1537, 131};  // 500 beyond the right edge
// The same distance serves both ways: 1537 - 500 = 1037 puts the bin under the arrow at x 1033,
// and adding 500 again takes it back out. Change it together with kDustbinAway and kArrow.
constexpr float kBinSlide = 500.f;
constexpr eng::Vec2 kBinMouth{100, 265};    // in the dustbin's space
constexpr eng::Vec2 kBinReward{0, 60};      // above the dustbin's centre
constexpr int kDustbinZ = 8;
constexpr int kBinDustZ = -1;
// Below the dust's -1, so thrown dust draws in front of the bin's back.
constexpr int kBinBackZ = -2;

constexpr eng::Vec2 kArrow{1033, 200};      // over the dustbin: its box is the drop target
constexpr int kArrowZ = 10;
constexpr int kProbeZ = -10;
constexpr int kHandZ = 100;

constexpr eng::Vec2 kPileTaken{0, 80};      // where a heap sits when taken, from the touch
constexpr eng::Vec2 kPileCarried{0, 55};    // ... and while carried
constexpr int kCarriedZ = 15;
constexpr int kDroppedZ = 2;
// These three locks are delays run on the background; TakePile() refuses a heap while one lasts.
constexpr float kThrowLock = 1.f;
constexpr float kShortLock = 0.5f;
// Longer than the bin's departure, which takes a 0.5 s wait plus a 0.5 s slide.
constexpr float kLastThrowLock = 1.1f;

constexpr float kLowestDragY = 120.f;
constexpr float kIndicatorWait = 1.5f;

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

// An exact comparison is enough here, because ThrowPile() sets this very constant and nothing
// moves the heap afterwards.
bool Parked(const eng::Node* node) { return node->position() == kParkingPoint; }

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void RoomCleaningView::SetCounters() {
    pileDragging = false;
    selectedPile = 1;
    pilesThrown = 0;
    robotPopupOpen = false;
    robotCategory = 1;
    toolStage = 1;
    towelDraggable = false;
    puddlesPoured = false;
    stainIndex = 1;
    std::fill(std::begin(stainDrops), std::end(stainDrops), 0);
    // The last drop of stain 1 in the stain table; SprayStart() and StainDone() take later values
    // from that table, so the two must agree.
    dropTarget = 3;
    // Counts up twice: drops shown by the spray, then, after ToolLeaves() has set it back to 0,
    // drops wiped by the towel.
    dropCount = 0;
}

// Besides being the picture, this node is the level's timer: a delay run on it makes
// Busy(background) true, which locks the heaps and spaces out the rubbing sounds.
void RoomCleaningView::CreateBackground() { background = AddSprite(gameLayer, "RoomClean_Bg.png", kDesignCentre); }

// In the order of the room's layout: what comes later draws over what came
// earlier at the same z.
void RoomCleaningView::CreatePlayNodes() {
    starParticle = AddFrameParticle(gameLayer, "Star_BG_Paticle.plist", kStars, kStarsZ);

    wallClock = AddSprite(gameLayer, "RoomClean_Clock.png", kWallClock);
    wallFrame = AddSprite(gameLayer, "RoomClean_Frem.png", kWallFrame);
    CreateStains();
    CreateHeaps();
    CreateCobwebs();

    arrow = AddHintArrow(gameLayer, kArrow, kArrowZ, design::frameScale());

    probe = AddProbe(gameLayer, kProbeZ);

    // The touch handlers read the tags of the robot and the floor towel without a null check, so
    // both must be made here, before the first touch arrives.
    CreateRobot();
    CreateTools();

    hand = AddSprite(gameLayer, "Common_hand.png", kParkingPoint, kHandZ);
}

// The robot's spots, the heaps falling onto the floor one after another, and
// the dustbin that rolls in and makes them takeable.
void RoomCleaningView::CreateHeaps() {
    static constexpr eng::Vec2 kRobotDusts[kSpots + 1] = {{}, {744, 146}, {643, 211}, {498, 110}, {452, 226}};
    for (int k = 1; k <= kSpots; ++k)
        robotDusts[k] = AddSprite(gameLayer, Numbered("RoomClean_RobotDust_%d.png", k), kRobotDusts[k]);

    for (int k = 1; k <= kPiles; ++k) {
        eng::Sprite* pile = AddSprite(gameLayer, Numbered("RoomClean_Dust_%d.png", k), dustSpots[k] + eng::Vec2{0, kPileRise});
        // Opacity doubles as the state flag: TakePile() accepts a heap only at kReady, which the
        // dustbin's callback sets on all of them together.
        pile->setOpacity(kWaiting);
        pile->setTag(0);
        // The start is staggered by 0.1 s a heap: heap 1 lands at 0.4 s, heap 9 sets off at 0.9 s
        // and lands at 1.2 s.
        pile->runAction(eng::sequence(eng::delay(k * 0.1f), PlaySoundAction(kToolSound),
                                      eng::moveTo(kPileFall, dustSpots[k])));
        dustPiles[k] = pile;
    }

    dustbin = AddSprite(gameLayer, "bedroom_dustbin.png", kDustbinAway, kDustbinZ);
    dustbin->setScale(design::frameScale());
    for (int k = 1; k <= kPiles; ++k) {
        // Each heap has a hidden double inside the bin, shown when the heap is thrown. As children
        // of the dustbin, the doubles take on its scale and roll away with it.
        binDust[k] = AddSprite(dustbin, Numbered("RoomClean_Dust_%d.png", k), binDustSlots[k], kBinDustZ);
        binDust[k]->setVisible(false);
    }
    const eng::Size bin = dustbin->contentSize();
    dustbinBack = AddSprite(dustbin, "bedroom_dustbin_Back.png", {bin.width / 2, bin.height / 2}, kBinBackZ);

    // The heaps become takeable at 1 s, while the last ones are still falling and before the bin
    // has finished its slide at 1.5 s.
    dustbin->runAction(eng::sequence(eng::delay(1.f), eng::callFunc([this] {
                                         PlayEffect(kToolSound);
                                         for (int k = 1; k <= kPiles; ++k) dustPiles[k]->setOpacity(kReady);
                                     }),
                                     eng::moveBy(0.5f, {-kBinSlide, 0})));
}

// Every heap gets its hint mark once the heaps have landed.
void RoomCleaningView::AfterFrameSetUp() {
    // Mark k belongs to heap k. The 1.5 s wait outlasts the last landing at 1.2 s.
    for (int k = 1; k <= kPiles; ++k) {
        roundIndicators[k]->setPosition(dustSpots[k]);
        SpinIndicator(k, kIndicatorWait);
    }
}

// --- 3. touch handlers ---------------------------------------------------------------------

void RoomCleaningView::onTouchBegan(eng::Vec2 location) {
    // While the popup is open it gets every new touch, and nothing behind it can be picked up.
    if (robotPopupOpen) {
        PopupTouch(location);
        return;
    }
    if (Holding()) return;  // one thing in hand at a time; a second finger does nothing
    // The order is the priority: the first taker that returns true keeps the touch. A heap refused
    // by the lock returns false, so the touch still reaches the robot, the towel and the tool.
    if (TakePile(location)) return;
    if (TakeRobot(location)) return;
    if (TowelTouch(location)) return;
    TakeTool(location);
}

void RoomCleaningView::onTouchMoved(eng::Vec2 location) {
    // Keeps whatever is held from sinking too low: a touch at y 40 counts as 120, so a carried
    // heap stays at 175 or higher.
    location.y = std::max(location.y, kLowestDragY);
    // At most one branch applies, since Holding() blocks a second take. When a heap is thrown or
    // the towel enters the jug in mid-drag, its flag is cleared and the rest of the drag does
    // nothing.
    if (pileDragging) {
        CarryPile(location);
    } else if (robot->tag() == 1) {
        SteerRobot(location);
    } else if (floorTowel->tag() == 1) {
        DragTowel(location);
    } else if (CurrentTool() && CurrentTool()->tag() == 1) {
        DragTool(location);
    }
}

void RoomCleaningView::onTouchEnded(eng::Vec2 location) {
    (void)location;
    // The same tests in the same order as in onTouchMoved(). Something that already left the hand
    // during the drag matches none of them, so lifting the finger changes nothing.
    if (pileDragging) {
        DropPileShort();
    } else if (robot->tag() == 1) {
        ReleaseRobot();
    } else if (floorTowel->tag() == 1) {
        ReleaseTowel();
    } else if (CurrentTool() && CurrentTool()->tag() == 1) {
        ReleaseTool();
    }
}

// --- 4. the heaps ------------------------------------------------------------------------------

bool RoomCleaningView::TakePile(eng::Vec2 location) {
    if (pileDragging || Busy(background)) return false;
    // Where heaps overlap, the one with the lowest number is taken.
    for (int k = 1; k <= kPiles; ++k) {
        eng::Sprite* pile = dustPiles[k];
        if (pile->opacity() != kReady || !pile->boundingBox().containsPoint(location)) continue;

        TapSound();
        pileDragging = true;
        selectedPile = k;
        Hide_Round_Indication();
        pile->stopAllActions();  // a heap caught while it still falls stays in the hand
        pile->setPosition(location + kPileTaken);
        // Above the arrow (10) and the dustbin (8), so the heap stays in view as it nears the bin.
        gameLayer->reorderChild(pile, kCarriedZ);
        arrow->setOpacity(255);
        return true;
    }
    return false;
}

void RoomCleaningView::CarryPile(eng::Vec2 location) {
    eng::Sprite* pile = dustPiles[selectedPile];
    pile->setPosition(location + kPileCarried);
    // The throw doesn't wait for the finger to lift: it happens as soon as the heap's box, not the
    // touch point, meets the arrow's box.
    if (pile->boundingBox().intersectsRect(arrow->boundingBox())) ThrowPile(selectedPile);
}

void RoomCleaningView::ThrowPile(int k) {
    pileDragging = false;
    arrow->setOpacity(0);
    // The heap keeps its kReady opacity; the parking point is what takes it out of play and tells
    // ShowPileIndicators() to pass over it.
    dustPiles[k]->setPosition(kParkingPoint);
    PlayEffect("put in dust bin.mp3");
    // Counts first, then tests, so the voice comes on throws 2, 4, 6 and 8.
    if (++pilesThrown % 2 == 0) Random_Vocal();
    // The tumble takes 0.3 + 0.3 = 0.6 s, so this 1 s lock lets each heap land before another can
    // be taken. Without it, a quick ninth throw would raise the count before the eighth landed,
    // and the bin would roll away too soon.
    background->runAction(eng::delay(kThrowLock));

    // It tumbles into the bin's mouth and lands on its place among the others.
    binDust[k]->runAction(eng::sequence(
        eng::show(), eng::place(kBinMouth), eng::spawn(eng::jumpTo(0.3f, kBinMouth, 50.f, 1), eng::rotateBy(0.3f, 360.f)),
        eng::moveTo(0.3f, binDustSlots[k]), eng::callFunc([this] {
            RewardStep(dustbin->position() + kBinReward);
            // Read at landing time, not at the throw; the lock above keeps the count unchanged in
            // between.
            if (pilesThrown < kPiles) {
                ShowPileIndicators();
                return;
            }
            // The ninth: the full dustbin rolls away and the robot popup opens.
            background->runAction(eng::delay(kLastThrowLock));
            pilesThrown = 0;
            dustbin->runAction(eng::sequence(eng::delay(0.5f), eng::easeBackIn(eng::moveBy(0.5f, {kBinSlide, 0})),
                                             eng::callFunc([this] {
                                                 PlayEffect(kToolSound);
                                                 createPopup();
                                             })));
        })));
}

// Puts the heap straight back on its own spot, wherever it was let go, and holds off the next take
// for half a second.
void RoomCleaningView::DropPileShort() {
    pileDragging = false;
    background->runAction(eng::delay(kShortLock));
    PlayEffect(kToolSound);
    arrow->setOpacity(0);
    eng::Sprite* pile = dustPiles[selectedPile];
    pile->setPosition(dustSpots[selectedPile]);
    // Undoes the carried z, so the heap lies below the dustbin again.
    gameLayer->reorderChild(pile, kDroppedZ);
    ShowPileIndicators();
}

// Brings back the marks that TakePile() hid, one for each heap not yet thrown.
void RoomCleaningView::ShowPileIndicators() {
    for (int k = 1; k <= kPiles; ++k)
        if (!Parked(dustPiles[k])) ShowIndicatorAt(k, dustPiles[k]->position());
}

// --- 5. helpers ----------------------------------------------------------------------------------

eng::Sprite* RoomCleaningView::CurrentTool() const {
    // Slot 0 of tools is unused, and a stage outside 1 to 4 gives null, so callers test the result
    // before reading its tag.
    return toolStage >= 1 && toolStage <= 4 ? tools[toolStage] : nullptr;
}

bool RoomCleaningView::Holding() const {
    // This list must match the branches of onTouchMoved() and onTouchEnded(): a new draggable
    // thing has to be added in all three, or a second finger could take something else while it is
    // held.
    return pileDragging || robot->tag() == 1 || floorTowel->tag() == 1 || (CurrentTool() && CurrentTool()->tag() == 1);
}

void RoomCleaningView::ShowIndicatorAt(int k, eng::Vec2 at, float delaySeconds) {
    // Ends any earlier spin first, so repeated calls for the same mark don't pile up actions.
    roundIndicators[k]->stopAllActions();
    roundIndicators[k]->setPosition(at);
    // With a delay, visibility is left as it stands and the wait is handed to SpinIndicator().
    if (delaySeconds <= 0.f) roundIndicators[k]->setVisible(true);
    SpinIndicator(k, delaySeconds);
}

void RoomCleaningView::HideIndicator(int k) {
    roundIndicators[k]->stopAllActions();
    roundIndicators[k]->setVisible(false);
}

void RoomCleaningView::StopAllSounds() {
    // Cuts short one-off effects as well as loops, so call it before starting the next step's
    // sound, as SprayMove() does ahead of ToolLeaves().
    StopLevelLoops();
    eng::Director::instance().audio().stopAllEffects();
}

// --- 6. state dump -------------------------------------------------------------------------------

void RoomCleaningView::inspect(eng::Inspector& out) const {
    // The frame's own state comes first, then this level's. A new field shows up in the dump only
    // if it is added here by hand.
    LevelFrame::inspect(out);
    out.boolean("pileDragging", pileDragging);
    out.number("selectedPile", selectedPile);
    out.number("pilesThrown", pilesThrown);
    out.boolean("robotPopupOpen", robotPopupOpen);
    out.number("robotCategory", robotCategory);
    out.number("toolStage", toolStage);
    out.boolean("towelDraggable", towelDraggable);
    out.boolean("puddlesPoured", puddlesPoured);
    out.number("stainIndex", stainIndex);
    // Copied whole from index 0, which no stain uses, so entry k is the count for stain k.
    out.numbers("stainDrops", std::vector<double>(std::begin(stainDrops), std::end(stainDrops)));
    out.number("dropTarget", dropTarget);
    out.number("dropCount", dropCount);
    out.pointsFrom1("dustSpots", dustSpots);
    out.pointsFrom1("binDustSlots", binDustSlots);
    out.pointsFrom1("toolHomes", toolHomes);

    out.node("background", background);
    out.node("starParticle", starParticle);
    out.node("wallClock", wallClock);
    out.node("wallFrame", wallFrame);
    out.nodesFrom1("stains", stains);
    out.nodesFrom1("waterDrops", waterDrops);
    out.nodesFrom1("robotDusts", robotDusts);
    out.nodesFrom1("dustPiles", dustPiles);
    out.node("dustbin", dustbin);
    out.node("dustbinBack", dustbinBack);
    out.nodesFrom1("binDust", binDust);
    out.nodesFrom1("cobwebs", cobwebs);
    out.node("arrow", arrow);
    out.node("probe", probe);
    out.node("robot", robot);
    out.node("robotDustParticle", robotDustParticle);
    out.nodesFrom1("robotItems", robotItems);
    out.nodesFrom1("puddles", puddles);
    out.nodesFrom1("tools", tools);
    out.node("sprayParticle", sprayParticle);
    out.nodesFrom1("dolls", dolls);
    out.node("dollWaterParticle", dollWaterParticle);
    out.node("floorTowel", floorTowel);
    out.node("waterRemoveParticle", waterRemoveParticle);
    out.node("hand", hand);

    out.node("robotPopup", robotPopup);
    out.node("doneButton", doneButton);
    out.nodesFrom1("kindButtons", kindButtons);
    out.nodesFrom1("choiceButtons", choiceButtons);
    out.node("popupRobot", popupRobot);
    out.nodesFrom1("popupItems", popupItems);
}
