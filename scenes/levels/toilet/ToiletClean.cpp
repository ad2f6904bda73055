// ToiletClean, part one: the layout, the set-up, the tool panel, the touch
// handlers, the rules every tool follows, ToolChange() and stage 1.
//
//   1. layout tables
//   2. set-up: counters, toilet, floor, tool panel
//   3. touch handlers
//   4. taking, dragging, releasing and finishing a tool; ToolChange()
//   5. stage 1, the germ spray
//   6. helpers
//   7. state dump
#include "scenes/levels/toilet/ToiletClean.h"

#include <algorithm>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "game/NativeBridge.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. layout tables ----------------------------------------------------------------

constexpr eng::Vec2 kSparkle{385, 659};
constexpr eng::Vec2 kToilet{572, 585};
constexpr eng::Vec2 kWater{573, 279};
// Slot 0 is a filler in these tables, so that index k is also the number in the image name:
// `kGerms[3]` places Toilet_Germ_3.png. Reordering the points would therefore put the pictures in
// the wrong places.
constexpr eng::Vec2 kGerms[4 + 1] = {{}, {604, 313}, {597, 252}, {550, 225}, {536, 284}};
constexpr eng::Vec2 kDirts[6 + 1] = {{}, {571, 405}, {573, 307}, {572, 470}, {573, 143}, {418, 350}, {710, 249}};
constexpr eng::Vec2 kCleanDrops[10 + 1] = {
    {}, {391, 191}, {357, 327}, {396, 442}, {438, 530}, {432, 608},
    {557, 611}, {653, 523}, {749, 434}, {748, 189}, {777, 319},
};
constexpr eng::Vec2 kLiquid{573, 307};
constexpr eng::Vec2 kMaskMarks[30 + 1] = {
    {},
    {460, 412}, {514, 392}, {565, 432}, {601, 390}, {663, 397}, {668, 343}, {706, 305}, {683, 260},
    {678, 193}, {632, 178}, {492, 183}, {565, 147}, {519, 175}, {459, 198}, {470, 247}, {433, 281},
    {453, 333}, {485, 361}, {512, 430}, {625, 432}, {559, 392}, {472, 297}, {438, 229}, {574, 171},
    {704, 354}, {634, 371}, {444, 363}, {594, 420}, {486, 399}, {681, 297},
};
// The fifty foam points trace the rim.
constexpr eng::Vec2 kFoamPoints[50 + 1] = {
    {},
    {423, 611}, {483, 616}, {530, 629}, {589, 621}, {646, 622}, {695, 591}, {445, 567}, {424, 517},
    {391, 471}, {377, 425}, {362, 368}, {354, 317}, {367, 267}, {383, 309}, {373, 215}, {403, 174},
    {442, 139}, {489, 116}, {534, 97},  {586, 92},  {642, 105}, {685, 131}, {728, 165}, {754, 201},
    {772, 242}, {780, 285}, {777, 337}, {765, 384}, {757, 430}, {722, 428}, {689, 471}, {745, 483},
    {730, 525}, {706, 551}, {674, 518}, {648, 494}, {654, 565}, {601, 577}, {614, 535}, {542, 580},
    {496, 572}, {480, 528}, {456, 478}, {431, 440}, {404, 390}, {398, 343}, {531, 531}, {578, 531},
    {503, 498}, {582, 500},
};
constexpr eng::Vec2 kFloorStains[5 + 1] = {{}, {959, 287}, {935, 485}, {883, 563}, {1090, 340}, {925, 67}};
constexpr eng::Vec2 kDustbinAway{1524, 89};  // 500 beyond the right edge
constexpr eng::Vec2 kRollStand{231, 406};
constexpr eng::Vec2 kUseRoll{235, 409};
constexpr eng::Vec2 kArrow{280, 180};
constexpr eng::Vec2 kGermsIndicator{571, 269};

// the tool panel
constexpr eng::Vec2 kSidePanelAway{-425, 270};  // 500 left of its place
// Shared by the tool panel and the dustbin. The panel goes from x -425 to 75 and back again, and
// the dustbin from 1524 to 1024, so a change here shifts where both come to rest.
constexpr float kPanelSlide = 500.f;
constexpr eng::Vec2 kBrushAnim{89, 144};        // on tool 3
// Given in the tool's own space, since the particle is a child of the tool. It follows the drag
// without being repositioned.
constexpr eng::Vec2 kSprayNozzle{57, 181};      // on tool 1
constexpr eng::Vec2 kCleanerSpout{24, 182};     // on tool 2
constexpr eng::Vec2 kTowelDust{55, 40};         // on tool 6

// z orders in gameLayer
constexpr int kMaskMarkZ = 15;
constexpr int kFloorZ = 3;
constexpr int kTrashZ = 5;
constexpr int kDustbinZ = 8;
// Above the toilet, germs and dirt, which are added without a z of their own, and below the floor
// pieces and the panel at 3. What the canvas shows can cover the toilet but not those.
constexpr int kCanvasZ = 2;
constexpr int kArrowZ = 10;
constexpr int kProbeZ = -1;
constexpr int kPanelZ = 3;
constexpr int kHeldToolZ = 10;
// Unlike the values above, this one orders a particle among its tool's children, not among the
// nodes of gameLayer.
constexpr int kToolParticleZ = 50;

// touches and tools
constexpr float kLowestDragY = 130.f;
// Added to the finger's position and indexed by stage. Tool 5 is drawn 70 above the finger, while
// its probe stays right under it.
constexpr eng::Vec2 kToolDragOffset[6 + 1] = {{}, {0, 0}, {0, 0}, {0, -15}, {0, 0}, {0, 70}, {0, 0}};
// Where the tool works, relative to the finger and not to the tool sprite. In stage 1 a finger at
// (500, 300) puts the probe at (560, 385), and the germs are tested against that spot.
constexpr eng::Vec2 kProbeOffset[6 + 1] = {{}, {60, 85}, {-65, -50}, {60, 70}, {0, 0}, {0, 0}, {-20, -35}};
constexpr float kToolHome = 0.3f;
constexpr float kGermLock = 0.5f;

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void ToiletClean::SetCounters() {
    toolStage = 1;
    stageCount = 0;
    // Must be a valid index from the start, because onTouchEnded() reads
    // `trashItems[selectedTrash]` in stage 7 even if no piece has been picked up yet.
    selectedTrash = 1;
    maskHits = 0;
    maskReady = false;
    rollPopupOpen = false;
    clockBusy = false;
}

// The background also serves as a lock: GermSprayMove() runs a bare delay on it and accepts no
// further germ while that delay lasts.
void ToiletClean::CreateBackground() { background = AddSprite(gameLayer, "Toilet_BG.png", kDesignCentre); }

void ToiletClean::CreatePlayNodes() {
    CreateToilet();
    CreateFloor();

    // the erasable snapshot of stage 2, over every play node below z 2
    const eng::Size frame = eng::Director::instance().winSize();
    // As large as the window and centred on it, so that the canvas covers the whole frame.
    maskCanvas = eng::RenderTexture::create(int(frame.width), int(frame.height));
    maskCanvas->setPosition(frame.width / 2.f, frame.height / 2.f);
    gameLayer->addChild(maskCanvas, kCanvasZ);

    arrow = AddHintArrow(gameLayer, kArrow, kArrowZ);

    // The probe stands in for the working end of the held tool. DragTool() moves it along with the
    // finger, and its bounding box is what gets compared with the germs.
    probe = AddProbe(gameLayer, kProbeZ);
    CreateSidePanel();
}

// Builds the toilet and everything on it. Whatever a later stage reveals (drops, liquid, mask
// marks, foam) is created here too, but hidden, so those stages need only switch visibility.
void ToiletClean::CreateToilet() {
    sparkleParticle = AddFrameParticle(gameLayer, "DP_BGPaticle.plist", kSparkle);

    toiletSprite = AddSprite(gameLayer, "Toilet_Toilet.png", kToilet);
    water = AddSprite(gameLayer, "Toilet_Water.png", kWater);

    for (int k = 1; k <= 4; ++k) germs[k] = AddSprite(gameLayer, Numbered("Toilet_Germ_%d.png", k), kGerms[k]);
    // Each germ has its own way of breathing while it waits for the spray.
    germs[1]->runAction(eng::repeatForever(eng::sequence(
        eng::delay(2.f), eng::easeBackIn(eng::spawn(eng::scaleTo(0.5f, 0.f), eng::rotateBy(0.5f, 360.f))),
        eng::easeBackOut(eng::spawn(eng::scaleTo(0.5f, 1.f), eng::rotateBy(0.5f, 360.f))))));
    // The two moves cancel out, (-20, 20) and then (20, -20), so the endless loop brings the germ
    // back to its place instead of letting it drift. Germs 3 and 4 keep to the same rule.
    germs[2]->runAction(eng::repeatForever(
        eng::sequence(eng::spawn(eng::scaleTo(1.f, 1.f, 0.8f), eng::moveBy(1.f, {-20, 20})),
                      eng::spawn(eng::scaleTo(1.f, 1.f, 1.f), eng::moveBy(1.f, {20, -20})))));
    germs[3]->runAction(eng::repeatForever(
        eng::sequence(eng::spawn(eng::scaleTo(2.f, 0.7f, 0.8f), eng::moveBy(2.f, {20, 20})),
                      eng::spawn(eng::scaleTo(2.f, 1.f, 1.f), eng::moveBy(2.f, {-20, -20})))));
    germs[4]->runAction(eng::repeatForever(
        eng::sequence(eng::spawn(eng::scaleTo(0.8f, 0.9f), eng::moveBy(0.8f, {10, 10})),
                      eng::spawn(eng::scaleTo(0.8f, 1.f, 1.f), eng::moveBy(0.8f, {-10, -10})))));

    for (int k = 1; k <= 6; ++k) dirts[k] = AddSprite(gameLayer, Numbered("Toilet_Dirt_%d.png", k), kDirts[k]);
    for (int k = 1; k <= 10; ++k) {
        cleanDrops[k] = AddSprite(gameLayer, "Referegrator_Clean_Drope.png", kCleanDrops[k]);
        cleanDrops[k]->setVisible(false);
    }
    liquid = AddSprite(gameLayer, "Toilet_Liquide_Anim_5.png", kLiquid);
    liquid->setVisible(false);
    for (int k = 1; k <= 30; ++k) {
        // The marks are never shown by this set-up. They hold positions spread over the toilet,
        // and the loop's 30 has to match the length of `kMaskMarks`.
        maskMarks[k] = AddSprite(gameLayer, "Dummy.png", kMaskMarks[k], kMaskMarkZ);
        maskMarks[k]->setVisible(false);
    }
    // The foam pulses from the start, hidden or not, each point a little later.
    for (int k = 1; k <= 50; ++k) {
        foamPoints[k] = AddSprite(gameLayer, "Toilet_DirtCleaner_Foam.png", kFoamPoints[k]);
        foamPoints[k]->setVisible(false);
        // The delay sits inside the loop, so it stretches the period as well as the start: point 1
        // repeats every 0.1 + 0.5 + 0.3 = 0.9 seconds, point 50 every 5.8. The pulses therefore
        // never settle into one common beat.
        foamPoints[k]->runAction(eng::repeatForever(eng::sequence(
            eng::delay(k * 0.1f), eng::easeBackOut(eng::scaleTo(0.5f, 1.05f)), eng::scaleTo(0.3f, 1.f))));
    }
}

// Builds what stands around the toilet: stains, loose trash, the dustbin and the paper roll. The
// dustbin waits off screen until ToolChange() reaches stage 7.
void ToiletClean::CreateFloor() {
    for (int k = 1; k <= 5; ++k)
        floorStains[k] = AddSprite(gameLayer, Numbered("Toilet_Floor_Item_%d.png", k), kFloorStains[k], kFloorZ);
    for (int k = 1; k <= 6; ++k) {
        trashItems[k] = AddSprite(gameLayer, Numbered("Toilet_Dustbin_Item_%d.png", k), trashSpots[k], kTrashZ);
        trashItems[k]->setOpacity(kWaiting);
        // Tag 1 marks the piece being carried; onTouchEnded() drops a piece only if it has that
        // tag.
        trashItems[k]->setTag(0);
    }
    dustbin = AddSprite(gameLayer, "Toilet_Dustbin_1.png", kDustbinAway, kDustbinZ);
    dustbin->setScale(design::frameScale());
    for (int k = 1; k <= 6; ++k) {
        // Children of the dustbin, so they take on its scale and roll in with it. Each starts
        // hidden, a second copy of the picture that lies on the floor.
        binItems[k] = AddSprite(dustbin, Numbered("Toilet_Dustbin_Item_%d.png", k), binSlots[k]);
        binItems[k]->setVisible(false);
    }
    rollStand = AddSprite(gameLayer, "Toilet_Roll_Stand.png", kRollStand, kFloorZ);
    useRoll = AddSprite(gameLayer, "Toilet_Use_Roll_0.png", kUseRoll, kFloorZ);
    useRoll->setOpacity(kWaiting);
}

// Sets up the panel, the six boxes with their icons, and the six tools that follow the finger. A
// box and its icon show the choice; the matching entry of `heldTools` is a separate sprite, parked
// until TakeTool() brings it out.
void ToiletClean::CreateSidePanel() {
    sidePanel = AddSprite(gameLayer, "Toilet_Side_Panel.png", kSidePanelAway, kPanelZ);

    for (int i = 1; i <= 6; ++i) {
        // The boxes belong to gameLayer and not to the panel, so they do not slide with it. They
        // sit at their final places at scale 0 and have to be popped up and shrunk away
        // separately.
        toolBoxes[i] = AddSprite(gameLayer, "Toilet_Tool_Box.png", toolSlotPoints[i], kPanelZ);
        toolBoxes[i]->setOpacity(kWaiting);
        toolBoxes[i]->setScale(0.f);
        const eng::Size box = toolBoxes[i]->contentSize();
        toolIcons[i] = AddSprite(toolBoxes[i], Numbered("Toilet_Tool_%d.png", i), {box.width / 2, box.height / 2});
        // The icon's opacity is just for the eye, 100 for dimmed and 255 for bright. Whether a
        // tool may be taken is decided by the opacity of its box.
        toolIcons[i]->setOpacity(100);
    }
    // Stage 1 begins with its tool on offer; from here on ToolChange() moves this mark along.
    toolBoxes[1]->setOpacity(kReady);
    toolIcons[1]->setOpacity(255);

    // The panel slides in, then the first page of boxes pops up one by one.
    sidePanel->runAction(eng::sequence(
        eng::delay(0.5f), PlaySoundAction(kToolSound), eng::easeBackOut(eng::moveBy(0.5f, {kPanelSlide, 0})),
        eng::callFunc([this] {
            // Boxes 5 and 6 stay at scale 0, because they share the places of 1 and 2 and would
            // cover them. Box k starts after k x 0.1 seconds, so the fourth follows the first by
            // 0.3.
            for (int k = 1; k <= 4; ++k)
                toolBoxes[k]->runAction(eng::sequence(eng::delay(k * 0.1f), PlaySoundAction(kToolSound),
                                                      eng::easeBackOut(eng::scaleTo(0.5f, 1.f))));
        })));

    for (int i = 1; i <= 6; ++i) {
        heldTools[i] = AddSprite(gameLayer, Numbered("Toilet_UseTool_%d.png", i), kParkingPoint, kHeldToolZ);
        heldTools[i]->setTag(0);
    }
    heldTools[5]->setOpacity(kWaiting);
    heldTools[2]->setRotation(-45.f);

    brushAnim = AddSprite(heldTools[3], "Referegrator_Tool_Clean_Anim_1.png", kBrushAnim);
    brushAnim->setVisible(false);
    eng::Animation scrub;
    scrub.frames = {"Referegrator_Tool_Clean_Anim_1.png", "Referegrator_Tool_Clean_Anim_2.png"};
    scrub.delayPerUnit = 0.2f;
    // Runs from set-up onwards, two frames of 0.2 seconds each. The brush's stage needs only to
    // show or hide the sprite, with no animation to start or stop.
    brushAnim->runAction(eng::repeatForever(eng::animate(scrub)));

    sprayParticle = AddIdleParticle(heldTools[1], "GermsKillSpray.plist", kSprayNozzle, kToolParticleZ);

    cleanerParticle = eng::ParticleSystem::create("ToiletCleanerLiq.plist");
    cleanerParticle->setPosition(kCleanerSpout);
    // Cancels the tool's own tilt: -45 from the parent and 45 here add up to 0, so the stream
    // keeps the direction given by its plist. Change one angle and the other must follow.
    cleanerParticle->setRotation(45.f);
    heldTools[2]->addChild(cleanerParticle, kToolParticleZ);
    cleanerParticle->stop();

    // The z of -1 puts the dust behind the towel that carries it.
    dustParticle = AddParticle(heldTools[6], "Floor_dust_particle.plist", kTowelDust, -1);
    dustParticle->stop();
}

// --- 3. touch handlers ---------------------------------------------------------------------

void ToiletClean::onTouchBegan(eng::Vec2 location) {
    if (clockBusy) return;
    if (rollPopupOpen) {
        RollPopupTouch(location);
        return;
    }
    if (TakeTool(location)) return;
    if (FlushTap(location)) return;
    if (TakeTrash(location)) return;
    RollTap(location);
}

void ToiletClean::onTouchMoved(eng::Vec2 location) {
    if (clockBusy) return;
    // Clamped before the branch, so the limit holds for carried trash as well as for tools.
    location.y = std::max(location.y, kLowestDragY);
    // Tag 1 means the tool is in the hand. A stage can finish in mid-drag, and FinishToolStage()
    // then clears the tag, so the rest of that same touch no longer moves the tool or releases it
    // a second time.
    if (CurrentTool() && CurrentTool()->tag() == 1) {
        DragTool(location);
    } else if (toolStage == 7) {
        CarryTrash(location);
    }
}

void ToiletClean::onTouchEnded(eng::Vec2 location) {
    (void)location;
    if (clockBusy) return;
    if (CurrentTool() && CurrentTool()->tag() == 1) {
        ReleaseTool();
    } else if (toolStage == 7 && trashItems[selectedTrash]->tag() == 1) {
        DropTrashShort();
    }
}

// --- 4. the tool rules ---------------------------------------------------------------------

bool ToiletClean::TakeTool(eng::Vec2 location) {
    eng::Sprite* tool = CurrentTool();
    if (!tool) return false;
    eng::Sprite* box = toolBoxes[toolStage];
    // The last test refuses a tool that is still flying home. Taken during that flight, it would
    // be pulled away by the running move and then parked by its callback while the finger still
    // held it.
    if (!box->boundingBox().containsPoint(location) || box->opacity() != kReady || Busy(tool)) return false;

    toolIcons[toolStage]->setVisible(false);
    // Placed right under the finger, with no offset or clamp; the first move applies both.
    tool->setPosition(location);
    tool->setTag(1);
    TapSound();
    switch (toolStage) {
        case 1: GermSprayStart(); break;
        case 2: CleanerStart(location); break;
        case 3: BrushStart(); break;
        case 5: FlushStart(); break;
        case 6: TowelStart(); break;
        default: break;  // the foam brush has no start step
    }
    return true;
}

void ToiletClean::DragTool(eng::Vec2 location) {
    CurrentTool()->setPosition(location + kToolDragOffset[toolStage]);
    // The probe has to be placed before the stage's step runs. The step reads its position, and a
    // step that completes the stage parks the probe, which a later assignment would undo. In stage
    // 3 a finger at (600, 100) is clamped to (600, 130), giving tool (600, 115) and probe (660,
    // 200).
    probe->setPosition(location + kProbeOffset[toolStage]);
    switch (toolStage) {
        case 1: GermSprayMove(); break;
        case 2: CleanerMove(location); break;
        case 3: BrushMove(); break;
        case 4: FoamMove(); break;
        case 5: FlushMove(); break;
        case 6: TowelMove(); break;
        default: break;
    }
}

// The finger let go early: the tool flies home and the stage's progress stays.
void ToiletClean::ReleaseTool() {
    switch (toolStage) {
        case 1:
            sprayParticle->stop();
            Hide_Round_Indication();
            break;
        case 2:
            // Stage 2 also resets the probe's opacity and tag, which the other cases leave alone.
            probe->setOpacity(kReady);
            probe->setTag(0);
            cleanerParticle->stop();
            arrow->setOpacity(0);
            break;
        case 3:
            Hide_Round_Indication();
            brushAnim->setVisible(false);
            break;
        case 6: Hide_Round_Indication(); break;
        default: break;
    }
    // This ends looped sounds such as the spray's. It must come before the next line, or the
    // tool's exit sound would be cut off as well.
    eng::Director::instance().audio().stopAllEffects();
    PlayEffect(kToolSound);
    probe->setPosition(kParkingPoint);

    eng::Sprite* tool = CurrentTool();
    // The stage is copied so that the callback, which runs 0.3 seconds later, restores the icon of
    // the tool that was let go. The box stays ready, so the same tool can be taken again once it
    // has landed.
    const int stage = toolStage;
    tool->setTag(0);
    tool->runAction(eng::sequence(eng::moveTo(kToolHome, toolSlotPoints[stage]), eng::callFunc([this, tool, stage] {
                                      tool->setPosition(kParkingPoint);
                                      toolIcons[stage]->setVisible(true);
                                  })));
}

// Stages 1, 3, 4 and 6 end alike: the tool flies home and the next one opens
// (after stage 4, the clock comes first).
void ToiletClean::FinishToolStage() {
    const int stage = toolStage;
    eng::Sprite* tool = CurrentTool();
    tool->setTag(0);
    if (stage != 1) tool->setOpacity(kDone);
    // `toolStage` does not change until the tool has landed, so without this the finished tool
    // could be taken again straight away after its flight began.
    toolBoxes[stage]->setOpacity(kWaiting);
    probe->setPosition(kParkingPoint);
    tool->runAction(eng::sequence(eng::moveTo(kToolHome, toolSlotPoints[stage]), eng::callFunc([this, tool, stage] {
                                      tool->setPosition(kParkingPoint);
                                      toolIcons[stage]->setVisible(true);
                                      if (stage == 1) {
                                          RewardStep(water->position());
                                          // Silences the looped spray, which goes on sounding
                                          // while the tool flies home. The vocal comes after it so
                                          // as not to be cut off.
                                          eng::Director::instance().audio().stopAllEffects();
                                          Random_Vocal();
                                      }
                                      if (stage == 4) {
                                          // No ToolChange() on this path: `toolStage` is still 4
                                          // when the clock opens, and the page has not been turned
                                          // yet.
                                          Clockpopup();
                                      } else {
                                          ToolChange();
                                      }
                                  })));
}

// Moves on by one stage and leaves exactly one box ready. Everything is dimmed first, then the new
// stage's box and icon are lit, unless that stage is 7, which has no box.
void ToiletClean::ToolChange() {
    for (int i = 1; i <= 6; ++i) {
        toolBoxes[i]->setOpacity(kWaiting);
        toolIcons[i]->setOpacity(100);
    }
    // `ended` keeps the old stage while `toolStage` already holds the new one: after the foam
    // brush they are 4 and 5.
    const int ended = toolStage++;

    // After stage 4 the panel turns its page: boxes 5 and 6 take the places of 1 and 2.
    if (ended == 4) {
        for (int i = 1; i <= 4; ++i) toolBoxes[i]->setScale(0.f);
        for (int i = 5; i <= 6; ++i) {
            toolBoxes[i]->setScale(0.f);
            toolBoxes[i]->runAction(eng::easeBackOut(eng::scaleTo(0.3f, 1.f)));
        }
    }

    if (toolStage == 7) {
        // The panel goes, the dustbin rolls in.
        for (int i = 5; i <= 6; ++i) toolBoxes[i]->runAction(eng::easeBackOut(eng::scaleTo(0.3f, 0.f)));
        sidePanel->runAction(eng::sequence(eng::delay(0.3f), PlaySoundAction(kToolSound),
                                           eng::easeBackOut(eng::moveBy(0.5f, {-kPanelSlide, 0}))));
        // The dustbin waits a second, so the panel, done after about 0.3 + 0.5 = 0.8 seconds, has
        // left before it moves. DustbinOpened() runs once it has arrived.
        dustbin->runAction(eng::sequence(eng::delay(1.f), PlaySoundAction(kToolSound),
                                         eng::moveBy(0.5f, {-kPanelSlide, 0}),
                                         eng::callFunc([this] { DustbinOpened(); })));
        // Returning here is required: the boxes and icons end at 6, and the two lines below would
        // index them with 7.
        return;
    }
    toolBoxes[toolStage]->setOpacity(kReady);
    toolIcons[toolStage]->setOpacity(255);
}

// --- 5. stage 1, the germ spray ----------------------------------------------------------

void ToiletClean::GermSprayStart() {
    PlayLoopedEffect("Spray.mp3");
    sprayParticle->resetSystem();
    // The tool may be taken several times in this stage, so a spin left from the previous time is
    // stopped before a new one starts.
    roundIndicators[1]->stopAllActions();
    roundIndicators[1]->setPosition(kGermsIndicator);
    SpinIndicator(1, 0.5f);
}

// Runs on each move of the spray and kills the germs that the probe touches. Dead germs keep their
// done mark, so letting go and taking the spray again continues where it stopped.
void ToiletClean::GermSprayMove() {
    const eng::Rect spray = probe->boundingBox();
    for (int k = 1; k <= 4; ++k) {
        eng::Sprite* germ = germs[k];
        if (!spray.intersectsRect(germ->boundingBox()) || germ->opacity() != kReady || Busy(background)) continue;

        // The lock also holds for the rest of this loop, so two germs under the spray at once do
        // not die together. With 0.5 seconds between kills, the fourth comes at least 1.5 seconds
        // after the first.
        background->runAction(eng::delay(kGermLock));
        germ->setOpacity(kDone);
        // The idle loop has to stop first, since its own scaling would work against the shrinking
        // and bring the germ back.
        germ->stopAllActions();
        germ->runAction(eng::sequence(eng::spawn(eng::scaleTo(0.3f, 0.f), eng::rotateBy(0.3f, 360.f)),
                                      eng::callFunc([this] { Random_Vocal(); })));
        PlayEffect("germ 2.mp3");

        // The range runs from `germs + 1` up to but not including `germs + 5`, that is germs 1 to
        // 4 without the unused slot 0. The germ just hit counts, because it was marked above.
        if (std::all_of(germs + 1, germs + 5, [](const eng::Sprite* g) { return g->opacity() == kDone; })) {
            Hide_Round_Indication();
            sprayParticle->stop();
            FinishToolStage();
        }
    }
}

// --- 6. helpers ----------------------------------------------------------------------------

eng::Sprite* ToiletClean::CurrentTool() const {
    // Null outside stages 1 to 6, so callers have to test the result unless, like DragTool() and
    // ReleaseTool(), they run only after such a test.
    return toolStage >= 1 && toolStage <= 6 ? heldTools[toolStage] : nullptr;
}

void ToiletClean::ShowIndicatorAt(int k, eng::Vec2 at) {
    // Stopped first so that a second call for the same indicator replaces its spin instead of
    // adding another on top.
    roundIndicators[k]->stopAllActions();
    roundIndicators[k]->setPosition(at);
    roundIndicators[k]->setVisible(true);
    SpinIndicator(k, 0.f);
}

void ToiletClean::HideIndicator(int k) {
    roundIndicators[k]->stopAllActions();
    roundIndicators[k]->setVisible(false);
}

// Puts the running scene back to full height; Resqueeze() is the counterpart. Without a running
// scene both leave things as they are.
void ToiletClean::Unsqueeze() {
    if (eng::Node* scene = eng::Director::instance().runningScene()) scene->setScaleY(1.f);
}

void ToiletClean::Resqueeze() {
    // The factor is read from the stored settings each time rather than remembered by Unsqueeze().
    // A stored 0.9 brings the scene to 90 percent of its height, while 1 or more changes nothing.
    const float adScale = NativeBridge::getInstance()->GetUserDefaultFloat(keys::AdScale);
    eng::Node* scene = eng::Director::instance().runningScene();
    if (scene && adScale < 1.f) scene->setScaleY(adScale);
}

// --- 7. state dump -------------------------------------------------------------------------

void ToiletClean::inspect(eng::Inspector& out) const {
    LevelFrame::inspect(out);
    out.number("toolStage", toolStage);
    out.number("stageCount", stageCount);
    out.number("selectedTrash", selectedTrash);
    out.number("maskHits", maskHits);
    out.boolean("maskReady", maskReady);
    out.boolean("rollPopupOpen", rollPopupOpen);
    out.boolean("clockBusy", clockBusy);
    out.point("prevBrushPoint", prevBrushPoint);
    out.point("curBrushPoint", curBrushPoint);
    // Dumped from index 1, as slot 0 of these tables is a filler and would only add a meaningless
    // entry.
    out.pointsFrom1("toolSlotPoints", toolSlotPoints);
    out.pointsFrom1("trashSpots", trashSpots);
    out.pointsFrom1("binSlots", binSlots);

    out.node("background", background);
    out.node("sparkleParticle", sparkleParticle);
    out.node("toiletSprite", toiletSprite);
    out.node("water", water);
    out.nodesFrom1("germs", germs);
    out.nodesFrom1("dirts", dirts);
    out.nodesFrom1("cleanDrops", cleanDrops);
    out.node("liquid", liquid);
    out.nodesFrom1("maskMarks", maskMarks);
    out.nodesFrom1("foamPoints", foamPoints);
    out.nodesFrom1("floorStains", floorStains);
    out.nodesFrom1("trashItems", trashItems);
    out.node("dustbin", dustbin);
    out.nodesFrom1("binItems", binItems);
    out.node("rollStand", rollStand);
    out.node("useRoll", useRoll);
    out.node("maskCanvas", maskCanvas);
    out.node("arrow", arrow);
    out.node("probe", probe);

    out.node("sidePanel", sidePanel);
    out.nodesFrom1("toolBoxes", toolBoxes);
    out.nodesFrom1("toolIcons", toolIcons);
    out.nodesFrom1("heldTools", heldTools);
    out.node("brushAnim", brushAnim);
    out.node("sprayParticle", sprayParticle);
    out.node("cleanerParticle", cleanerParticle);
    out.node("dustParticle", dustParticle);

    out.node("clockShade", clockShade);
    out.node("clock", clock);
    out.node("slowHand", slowHand);
    out.node("fastHand", fastHand);

    out.node("rollShade", rollShade);
    out.node("rollPopup", rollPopup);
    out.node("doneButton", doneButton);
    out.nodesFrom1("rollChoices", rollChoices);
}
