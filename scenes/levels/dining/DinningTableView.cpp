// DinningTableView, part one: the layout, the set-up, the touch handlers, the
// diners, the side panel and its Done button, the bowl, the spoons and glasses.
//
//   1. layout tables
//   2. set-up: counters, table, side panel, the hint marks at start
//   3. touch handlers
//   4. seating the diners
//   5. the side panel: SidePanelIn(), an item tapped, Done
//   6. the bowl
//   7. spoons and glasses
//   8. state dump
#include "scenes/levels/dining/DinningTableView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Inspector.h"
#include "game/Design.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. layout tables ----------------------------------------------------------------

// The ambient sparkles: (385, 659) of a 1024 x 768 layout, by the frame's axis factors.
constexpr eng::Vec2 kAmbient{385.f * 1136.f / 1024.f, 659.f * 640.f / 768.f};

// Slot 0 is a filler in these tables; diners, plates and shadows are counted from 1.
constexpr eng::Vec2 kDinerStart[2 + 1] = {{}, {949, 277}, {168, 271}};
constexpr eng::Vec2 kDinerSeat[2 + 1] = {{}, {870, 272}, {250, 246}};
constexpr eng::Vec2 kTable{563, 234};
constexpr eng::Vec2 kPlates[2 + 1] = {{}, {813, 374}, {301, 374}};
// The plates on the table use the popup's large pictures, shrunk to about a third. Their food
// layers are children and shrink with them.
constexpr float kPlateScale = 0.35f;
constexpr eng::Vec2 kGlassShadows[2 + 1] = {{}, {699, 317}, {415, 317}};
constexpr eng::Vec2 kSpoonShadows[2 + 1] = {{}, {781, 303}, {331, 304}};
constexpr eng::Vec2 kBowlGhost{554, 389};
constexpr eng::Vec2 kBowlRest{811, 533};
constexpr eng::Vec2 kBowlAway{811 + 800, 533};

constexpr float kPanelSlide = 500.f;
// Added to a rest position it gives the place off to the right: the side panel rests at x 1053 and
// waits at 1553.
constexpr eng::Vec2 kAway{kPanelSlide, 0};
constexpr eng::Vec2 kSidePanelRest{1053, 327};
constexpr eng::Vec2 kPanelItemRests[4 + 1] = {{}, {1053, 514}, {1053, 385}, {1053, 257}, {1053, 127}};
constexpr eng::Vec2 kDoneRest{943, 591};

// z orders in gameLayer
constexpr int kGlassShadowZ = 9;
constexpr int kHeldZ = 10;
constexpr int kSparkleZ = 50;

// Lower bound for anything dragged: a finger at y 80 holds the item at y 120.
constexpr float kLowestDragY = 120.f;
constexpr float kSlideTime = 0.5f;
constexpr float kDinerWalk = 0.5f;
constexpr float kIndicatorWait = 0.5f;
constexpr eng::Color3B kChosenTint{100, 150, 200};

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

bool Hit(const eng::Node* node, eng::Vec2 location) {
    return node->isVisible() && node->boundingBox().containsPoint(location);
}

// One full beat lasts twice `half`: Pulse(0.9f, 0.5f) shrinks for half a second and grows back for
// another. It never ends by itself, so a node that needs a steady scale must stop it and set the
// scale.
eng::ActionPtr Pulse(float low, float half) {
    return eng::repeatForever(eng::sequence(eng::scaleTo(half, low), eng::scaleTo(half, 1.f)));
}

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void DinningTableView::SetCounters() {
    // The stage says what the side panel offers: 1 the table cloth, 2 the plates, 3 the spoons, 4
    // the glasses. At 5 the next Done ends the level. PlaceBowl() moves it to 2, PopupClosed() to
    // 3 and DropCutlery() to 4 and 5.
    stage = 1;
    popupOpen = false;
    popupPlate = 1;
    popupCategory = 1;
    // With both modes off, a tap on a panel item chooses a cloth or a plate; with one on, it puts
    // a spoon or a glass under the finger.
    spoonMode = false;
    glassMode = false;
}

void DinningTableView::CreateBackground() { background = AddSprite(gameLayer, "Dinning_BG.png", kDesignCentre); }

void DinningTableView::CreatePlayNodes() {
    ambientParticle = AddFrameParticle(gameLayer, "DP_BGPaticle.plist", kAmbient);

    for (int k = 1; k <= 2; ++k) diners[k] = AddSprite(gameLayer, "Dinning_Char.png", kDinerStart[k]);
    diners[2]->setFlippedX(true);
    CreateTable();
    CreateSidePanel();

    // Sits on plate 1 and is restarted by PanelItemTap() when a plate picture is chosen.
    plateSparkle = AddIdleParticle(gameLayer, "tool_complete.plist", kPlates[1], kSparkleZ);
}

void DinningTableView::CreateTable() {
    table = AddSprite(gameLayer, "Dinning_Tabel.png", kTable);
    tableCloth = AddSprite(gameLayer, "Dinning_UseItems_1_1.png", kTable);
    tableCloth->setVisible(false);

    // A plate becomes visible when its picture is chosen in stage 2, but stays kWaiting until Done
    // has left. That keeps PlateTap() from opening the popup while the side panel is still in use.
    for (int p = 1; p <= 2; ++p) {
        plates[p] = AddSprite(gameLayer, "Dinning_Popup_UseItem_1_1.png", kPlates[p]);
        plates[p]->setScale(kPlateScale);
        plates[p]->setVisible(false);
        plates[p]->setOpacity(kWaiting);
        // Layer positions are in the plate's own unscaled space, so half its content size is the
        // centre whatever the plate's scale.
        const eng::Size size = plates[p]->contentSize();
        // Layers start at 2 because picture number 1 is the plate sprite itself.
        for (int k = 2; k <= 4; ++k) {
            plateLayers[p][k] = AddSprite(plates[p], Numbered("Dinning_Popup_UseItem_%d_1.png", k),
                                          {size.width / 2, size.height / 2});
            plateLayers[p][k]->setVisible(false);
        }
    }
    // Opacity tells an empty shadow (kWaiting) from one that holds a spoon or glass (kFilled).
    // DropCutlery() relies on it to know what to hide and when the pair is complete.
    for (int k = 1; k <= 2; ++k) {
        glassShadows[k] = AddSprite(gameLayer, "Dinning_Glass_ShaDow.png", kGlassShadows[k], kGlassShadowZ);
        glassShadows[k]->setVisible(false);
        glassShadows[k]->setOpacity(kWaiting);
        spoonShadows[k] = AddSprite(gameLayer, "Dinning_SpoonShadow.png", kSpoonShadows[k]);
        spoonShadows[k]->setVisible(false);
        spoonShadows[k]->setOpacity(kWaiting);
    }
    spoonShadows[1]->setFlippedX(true);

    // Marks the place for the bowl while it is dragged. PlaceBowl() later turns this same sprite
    // into the bowl on the table.
    bowlGhost = AddSprite(gameLayer, "Dinning_FoodBowl.png", kBowlGhost);
    bowlGhost->setVisible(false);
    bowlGhost->setOpacity(100);
    bowlGhost->runAction(
        eng::repeatForever(eng::sequence(eng::tintTo(0.5f, 200, 200, 200), eng::tintTo(0.5f, 100, 100, 100))));
    foodBowl = AddSprite(gameLayer, "Dinning_FoodBowl.png", kBowlAway);
    // Tag 1 means the finger holds the node. The same rule serves the spoon and the glass below,
    // and the move and end handlers act on nothing else.
    foodBowl->setTag(0);
    foodBowl->runAction(Pulse(0.9f, 0.5f));

    // A single spoon sprite and a single glass sprite serve every pick: they wait at the parking
    // point and get the picture of the tapped item.
    heldSpoon = AddSprite(gameLayer, "Dinning_UseSpoon_1.png", kParkingPoint, kHeldZ);
    heldSpoon->setTag(0);
    heldGlass = AddSprite(gameLayer, "Dinning_UseGlass_1.png", kParkingPoint, kHeldZ);
    heldGlass->setTag(0);
}

void DinningTableView::CreateSidePanel() {
    sidePanel = AddSprite(gameLayer, "Dinning_Side_Panel.png", kSidePanelRest + kAway);
    for (int c = 1; c <= 4; ++c)
        panelItems[c] = AddSprite(gameLayer, Numbered("Dinning_PanelItems_1_%d.png", c), kPanelItemRests[c] + kAway);
    doneButton = AddSprite(gameLayer, "RoomClean_Done.png", kDoneRest + kAway);
    doneButton->setVisible(false);
    doneButton->runAction(Pulse(0.9f, 0.3f));
}

// The two diners wait under their hint marks.
void DinningTableView::AfterFrameSetUp() {
    // The same two marks are moved to the plates in DoneArrived(), once the diners are seated.
    for (int k = 1; k <= 2; ++k) {
        roundIndicators[k]->setPosition(kDinerStart[k]);
        SpinIndicator(k, kIndicatorWait);
    }
}

// --- 3. touch handlers ---------------------------------------------------------------------

void DinningTableView::onTouchBegan(eng::Vec2 location) {
    // An open popup takes the touch whether or not it hits anything, so the table under it cannot
    // react.
    if (popupOpen) {
        PopupTouch(location);
        return;
    }
    // The first handler that accepts the touch ends the search, so one touch starts one thing.
    if (SeatDiner(location)) return;
    if (DoneTap(location)) return;
    if (PanelItemTap(location)) return;
    if (TakeBowl(location)) return;
    PlateTap(location);
}

void DinningTableView::onTouchMoved(eng::Vec2 location) {
    location.y = std::max(location.y, kLowestDragY);
    // DragBowl() may place the bowl in the middle of the drag and clear its tag.
    if (foodBowl->tag() == 1) DragBowl(location);
    if (heldSpoon->tag() == 1) heldSpoon->setPosition(location);
    if (heldGlass->tag() == 1) heldGlass->setPosition(location);
}

void DinningTableView::onTouchEnded(eng::Vec2 location) {
    (void)location;
    // A bowl placed during the drag has tag 0 by now, so only one that missed its place is sent
    // back.
    if (foodBowl->tag() == 1) DropBowlShort();
    // The last argument is the stage this pair belongs to: 3 for spoons, 4 for glasses.
    if (heldSpoon->tag() == 1) DropCutlery(heldSpoon, spoonShadows, 3);
    if (heldGlass->tag() == 1) DropCutlery(heldGlass, glassShadows, 4);
}

// --- 4. seating the diners -------------------------------------------------------------------

bool DinningTableView::SeatDiner(eng::Vec2 location) {
    for (int k = 1; k <= 2; ++k) {
        eng::Sprite* diner = diners[k];
        if (diner->opacity() != kReady || !Hit(diner, location)) continue;

        TapSound();
        roundIndicators[k]->stopAllActions();
        roundIndicators[k]->setVisible(false);
        // Marks the diner as seated at the tap, not at the end of the walk. A second tap is
        // refused, and the panel may come in while the second diner is still walking.
        diner->setOpacity(kDone);
        RewardStep(diner->position());
        Random_Vocal();
        diner->runAction(eng::moveTo(kDinerWalk, kDinerSeat[k]));
        if (diners[1]->opacity() == kDone && diners[2]->opacity() == kDone) SidePanelIn();
        return true;
    }
    return false;
}

// --- 5. the side panel -------------------------------------------------------------------------

// The panel comes for the current stage with its pictures and mode already set,
// so an item tapped while it still slides in is what it shows. Called from
// Done's arrival, it may meet the last frame of the items' own slide-out: every
// panel node starts afresh from where it is.
void DinningTableView::SidePanelIn() {
    // Stopping the old actions matters most for Done: its hide() in DoneTap() falls at 0.6 s, but
    // the slide that leads here ends at 0.5 s, so the hide would still be pending.
    sidePanel->stopAllActions();
    for (int c = 1; c <= 4; ++c) {
        panelItems[c]->stopAllActions();
        // The choice of the last stage left its item at kChosen, which would make that item
        // untappable now.
        panelItems[c]->setOpacity(kReady);
        panelItems[c]->setColor(eng::Color3B::white());
    }
    doneButton->stopAllActions();
    doneButton->setVisible(false);
    doneButton->setOpacity(kReady);
    // stopAllActions() also ended the pulse, perhaps in mid-beat, so scale and pulse are set up
    // again.
    doneButton->setScale(1.f);
    doneButton->runAction(Pulse(0.9f, 0.3f));

    const char* pictures = "Dinning_PanelItems_1_%d.png";
    if (stage == 2) {
        // Stage 2 borrows the popup's category 1 thumbnails, the plates; the panel shows the first
        // four of them.
        pictures = "Dinning_Popup_Paneltem_1_%d.png";
    } else if (stage == 3) {
        spoonMode = true;
        pictures = "Dinning_PanelSpoon_%d.png";
    } else if (stage == 4) {
        // PanelItemTap() asks for spoonMode first, so it has to be off or the panel of glasses
        // would hand out spoons.
        spoonMode = false;
        glassMode = true;
        pictures = "Dinning_PanelGlass_%d.png";
    }
    for (int c = 1; c <= 4; ++c) panelItems[c]->setTexture(Numbered(pictures, c));

    PlayEffect(kToolSound);
    // This slide is also a lock: PanelItemTap() and DoneTap() refuse touches while the panel is
    // busy.
    sidePanel->runAction(eng::easeBackOut(eng::moveTo(kSlideTime, kSidePanelRest)));
    doneButton->runAction(eng::easeBackOut(eng::moveTo(kSlideTime, kDoneRest)));
    for (int c = 1; c <= 4; ++c)
        panelItems[c]->runAction(eng::easeBackOut(eng::moveTo(kSlideTime, kPanelItemRests[c])));
}

bool DinningTableView::PanelItemTap(eng::Vec2 location) {
    if (Busy(sidePanel)) return false;  // no choice while the panel slides
    for (int c = 1; c <= 4; ++c) {
        eng::Sprite* item = panelItems[c];
        if (item->opacity() != kReady || !Hit(item, location)) continue;

        // Spoons and glasses leave the item at kReady, so the same one can be taken again for the
        // second place.
        if (spoonMode) {
            TakeCutlery(heldSpoon, spoonShadows, "Dinning_UseSpoon_%d.png", c, location);
        } else if (glassMode) {
            TakeCutlery(heldGlass, glassShadows, "Dinning_UseGlass_%d.png", c, location);
        } else {
            // Only one item holds kChosen. Tapping it again does nothing, but tapping another
            // replaces the choice until Done is pressed.
            for (int i = 1; i <= 4; ++i) panelItems[i]->setOpacity(kReady);
            item->setOpacity(kChosen);
            // The blue is a flash of 1.2 s; the lasting mark of the choice is the opacity.
            item->runAction(
                eng::sequence(eng::tintTo(0.6f, kChosenTint.r, kChosenTint.g, kChosenTint.b), eng::tintTo(0.6f, 254, 254, 254)));
            doneButton->setVisible(true);
            if (stage == 1) {
                tableCloth->setTexture(Numbered("Dinning_UseItems_1_%d.png", c));
                tableCloth->setVisible(true);
                RewardStep(tableCloth->position());
            } else if (stage == 2) {
                // Both plates get the same picture here; the popup may later give each its own.
                for (int p = 1; p <= 2; ++p) {
                    plates[p]->setTexture(Numbered("Dinning_Popup_UseItem_1_%d.png", c));
                    plates[p]->setVisible(true);
                }
                plateSparkle->resetSystem();
                // The sparkle is on plate 1 and the reward goes to plate 2, so each plate gets an
                // effect.
                RewardStep(plates[2]->position());
            }
            Random_Vocal();
        }
        return true;
    }
    return false;
}

bool DinningTableView::DoneTap(eng::Vec2 location) {
    if (doneButton->opacity() != kReady || Busy(sidePanel) || !Hit(doneButton, location)) return false;

    // Refuses a second tap during the slide, which would run DoneArrived() twice. That method sets
    // it back to kReady.
    doneButton->setOpacity(kWaiting);
    TapSound();
    doneButton->runAction(eng::sequence(eng::scaleTo(0.3f, 0.9f), eng::scaleTo(0.3f, 1.f), eng::hide()));
    // A relative move fits because a panel that is still sliding was refused above.
    sidePanel->runAction(eng::easeBackIn(eng::moveBy(kSlideTime, kAway)));
    for (int c = 1; c <= 4; ++c) {
        eng::Sprite* item = panelItems[c];
        item->runAction(eng::sequence(eng::easeBackIn(eng::moveTo(kSlideTime, kPanelItemRests[c] + kAway)),
                                      eng::callFunc([item] { item->setOpacity(kReady); })));
    }
    // The next step hangs on the button's arrival after 0.5 s, when the panel and its items have
    // left too.
    doneButton->runAction(eng::sequence(eng::easeBackIn(eng::moveTo(kSlideTime, kDoneRest + kAway)),
                                        eng::callFunc([this] { DoneArrived(); })));
    return true;
}

void DinningTableView::DoneArrived() {
    doneButton->setOpacity(kReady);
    // Stage 3 needs no case: DropCutlery() has already raised the stage to 4 when Done appears for
    // the spoons, and to 5 for the glasses.
    switch (stage) {
        case 1:
            PlayEffect("Panel Entry.mp3");
            // The stage stays 1 while the bowl is out; placing it starts stage 2.
            foodBowl->runAction(eng::easeBackOut(eng::moveTo(kSlideTime, kBowlRest)));
            break;
        case 2:
            for (int p = 1; p <= 2; ++p) {
                // Opens the plates to PlateTap(), each with a hint mark over it.
                plates[p]->setOpacity(kReady);
                roundIndicators[p]->stopAllActions();
                roundIndicators[p]->setPosition(kPlates[p]);
                SpinIndicator(p, kIndicatorWait);
            }
            break;
        case 4: SidePanelIn(); break;
        case 5: LevelComplete(true); break;
        default: break;
    }
}

// --- 6. the bowl -------------------------------------------------------------------------------

bool DinningTableView::TakeBowl(eng::Vec2 location) {
    if (foodBowl->opacity() != kReady || !Hit(foodBowl, location)) return false;
    TapSound();
    foodBowl->setTag(1);
    // Ends the pulse, and the slide-in if the bowl is caught on its way, as either would work
    // against the finger. The scale is reset because the pulse may stop at any size down to 0.9.
    foodBowl->stopAllActions();
    foodBowl->setScale(1.f);
    bowlGhost->setVisible(true);
    return true;
}

void DinningTableView::DragBowl(eng::Vec2 location) {
    foodBowl->setPosition(location);
    // Any overlap of the two boxes counts, so the bowl settles during the drag without waiting for
    // the finger to lift.
    if (foodBowl->boundingBox().intersectsRect(bowlGhost->boundingBox())) PlaceBowl();
}

void DinningTableView::PlaceBowl() {
    // Ends the hold at once: later moves and the lift of this same touch find tag 0. With kDone,
    // TakeBowl() cannot pick it up again.
    foodBowl->setTag(0);
    foodBowl->setOpacity(kDone);
    foodBowl->setVisible(false);

    // The tint loop must stop before the colour turns white, or it would go on darkening the
    // placed bowl.
    bowlGhost->stopAllActions();
    bowlGhost->setScale(0.f);
    bowlGhost->setOpacity(255);
    bowlGhost->setColor(eng::Color3B::white());
    bowlGhost->runAction(eng::easeBackOut(eng::scaleTo(0.5f, 1.f)));
    RewardStep(bowlGhost->position());
    Random_Vocal();

    // Set before the call, since SidePanelIn() chooses its pictures by the stage.
    stage = 2;
    SidePanelIn();
}

void DinningTableView::DropBowlShort() {
    foodBowl->setTag(0);
    // Jumps straight back to the rest place, and the pulse that TakeBowl() stopped starts again.
    foodBowl->setPosition(kBowlRest);
    foodBowl->runAction(Pulse(0.9f, 0.5f));
    bowlGhost->setVisible(false);
}

// --- 7. spoons and glasses ---------------------------------------------------------------------

void DinningTableView::TakeCutlery(eng::Sprite* held, eng::Sprite* const (&shadows)[3], const char* picture, int c,
                                   eng::Vec2 location) {
    held->setTexture(Numbered(picture, c));
    held->setPosition(location);
    held->setTag(1);
    // Both places show while something is held. A filled one is visible already and stays so.
    for (int k = 1; k <= 2; ++k) shadows[k]->setVisible(true);
}

// A spoon or glass lands where the finger lets go: on the first shadow it
// overlaps (a filled one takes the new picture), or it vanishes. Only the
// stage the pair belongs to advances.
void DinningTableView::DropCutlery(eng::Sprite* held, eng::Sprite* const (&shadows)[3], int fromStage) {
    held->setTag(0);
    const eng::Rect box = held->boundingBox();
    eng::Sprite* target = nullptr;
    // The loop ends at the first hit: an item lying over both shadows goes to number 1.
    for (int k = 1; k <= 2 && !target; ++k)
        if (shadows[k]->boundingBox().intersectsRect(box)) target = shadows[k];

    if (!target) {
        held->setPosition(kParkingPoint);
        // After a miss only empty shadows vanish; a spoon or glass already laid stays on the
        // table.
        for (int k = 1; k <= 2; ++k)
            if (shadows[k]->opacity() == kWaiting) shadows[k]->setVisible(false);
        return;
    }

    target->setOpacity(kFilled);
    // The shadow sprite itself becomes the laid item by taking the file of the held one.
    target->setTexture(held->file());
    RewardStep(target->position());
    Random_Vocal();
    held->setPosition(kParkingPoint);
    // Laying a new item on a filled place may interrupt its last bounce, so the scale is put back
    // to 1 before the next one.
    target->stopAllActions();
    target->setScale(1.f);
    target->runAction(eng::sequence(eng::easeBackOut(eng::scaleTo(0.3f, 1.1f)), eng::scaleTo(0.3f, 1.f)));

    // Filling the second spoon place raises the stage from 3 to 4. Swapping a spoon after that
    // finds 4 instead of 3, so it changes the picture but does not advance the stage again.
    if (stage == fromStage && shadows[1]->opacity() == kFilled && shadows[2]->opacity() == kFilled &&
        !doneButton->isVisible()) {
        ++stage;
        doneButton->setVisible(true);
    }
}

// --- 8. state dump -------------------------------------------------------------------------------

void DinningTableView::inspect(eng::Inspector& out) const {
    LevelFrame::inspect(out);
    out.number("stage", stage);
    out.boolean("popupOpen", popupOpen);
    out.number("popupPlate", popupPlate);
    out.number("popupCategory", popupCategory);
    out.boolean("spoonMode", spoonMode);
    out.boolean("glassMode", glassMode);

    out.node("background", background);
    out.node("ambientParticle", ambientParticle);
    out.nodesFrom1("diners", diners);
    out.node("table", table);
    out.node("tableCloth", tableCloth);
    out.nodesFrom1("plates", plates);
    // Starts at 2, like the loop in CreateTable() that fills these layers.
    for (int p = 1; p <= 2; ++p)
        for (int k = 2; k <= 4; ++k)
            out.node("plateLayers[" + std::to_string(p) + "][" + std::to_string(k) + "]", plateLayers[p][k]);
    out.nodesFrom1("glassShadows", glassShadows);
    out.nodesFrom1("spoonShadows", spoonShadows);
    out.node("bowlGhost", bowlGhost);
    out.node("foodBowl", foodBowl);
    out.node("heldSpoon", heldSpoon);
    out.node("heldGlass", heldGlass);
    out.node("sidePanel", sidePanel);
    out.nodesFrom1("panelItems", panelItems);
    out.node("doneButton", doneButton);
    out.node("plateSparkle", plateSparkle);

    // RemovePopup() sets these to null, so after a popup has closed they stay null until the next
    // one is made.
    out.node("popupBackdrop", popupBackdrop);
    out.node("popupDone", popupDone);
    out.nodesFrom1("popupThumbs", popupThumbs);
    out.nodesFrom1("popupItems", popupItems);
    out.nodesFrom1("popupPreviews", popupPreviews);
}
