// RoomCleaningView, part three: the four tools that follow the robot, and the
// end of the level.
//
//   1. tables
//   2. set-up: stains and drops, cobwebs, puddles, tools, dolls, the floor towel
//   3. the rules every tool follows: ToolCome(), taking, dragging, letting go, leaving
//   4. stage 1: the floor towel and the water jug
//   5. stage 2: the spider mop
//   6. stage 3: the spray bottle
//   7. stage 4: the drying towel, and the level complete
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "game/Design.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/levels/room/RoomCleaningView.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

// The five sofa stains, then the five on the floor. Each has its group of
// drops, numbered on in stain order; the last column is the running total.
struct StainInfo {
    const char* picture;
    eng::Vec2 at;
    int drops;
    int lastDrop;
};
constexpr StainInfo kStainTable[RoomCleaningView::kStains + 1] = {
    {},
    {"RoomClean_SofaDirt_1.png", {466, 460}, 3, 3},
    {"RoomClean_SofaDirt_2.png", {711, 444}, 5, 8},
    {"RoomClean_SofaDirt_3.png", {430, 345}, 4, 12},
    {"RoomClean_SofaDirt_4.png", {650, 345}, 4, 16},
    {"RoomClean_SofaDirt_5.png", {844, 356}, 7, 23},
    {"RoomClean_FloorDirt_1.png", {669, 603}, 2, 25},
    {"RoomClean_FloorDirt_2.png", {921, 601}, 12, 37},
    {"RoomClean_FloorDirt_3.png", {506, 624}, 9, 46},
    {"RoomClean_FloorDirt_4.png", {986, 256}, 4, 50},
    {"RoomClean_FloorDirt_5.png", {182, 474}, 3, 53},
};
constexpr eng::Vec2 kDropPoints[RoomCleaningView::kDrops + 1] = {
    {},
    {427, 492}, {470, 498}, {448, 481},                                              // stain 1
    {674, 493}, {706, 492}, {690, 469}, {744, 492}, {730, 470},                      // stain 2
    {382, 362}, {414, 361}, {392, 333}, {426, 323},                                  // stain 3
    {614, 344}, {686, 348}, {644, 339}, {673, 320},                                  // stain 4
    {893, 401}, {870, 388}, {837, 374}, {822, 352}, {860, 351}, {891, 344}, {853, 321},  // stain 5
    {648, 605}, {680, 600},                                                          // stain 6
    {871, 632}, {896, 581}, {911, 627}, {898, 537}, {956, 625}, {1011, 629},         // stain 7
    {1076, 617}, {1033, 576}, {1033, 509}, {1026, 544}, {1074, 572}, {1052, 633},
    {450, 624}, {456, 583}, {454, 544}, {497, 623}, {561, 622}, {587, 586},          // stain 8
    {534, 578}, {555, 542}, {544, 620},
    {948, 260}, {978, 274}, {1027, 261}, {990, 240},                                 // stain 9
    {159, 487}, {182, 486}, {170, 458},                                              // stain 10
};
constexpr float kDripDrop = 10.f;
constexpr float kDripSeconds = 2.f;

constexpr eng::Vec2 kCobwebs[4 + 1] = {{}, {38, 448}, {278, 610}, {587, 610}, {1074, 598}};
constexpr eng::Vec2 kPuddles[2 + 1] = {{}, {758, 225}, {508, 157}};

constexpr const char* kToolPictures[4 + 1] = {
    nullptr, "RoomClean_Tool_FloorWater_1.png", "RoomClean_Tool_Spider_Mop_2.png", "RoomClean_Tool_Spray_3_1.png",
    "RoomClean_Tool_Towel_4.png",
};
constexpr float kToolAway = 800.f;          // the tools wait this far left of their homes
constexpr eng::Vec2 kToolHeld{0, 30};       // a held tool, from the touch
constexpr eng::Vec2 kProbeOffset[4 + 1] = {{}, {0, -115}, {-20, 30}, {65, 95}, {0, 0}};
constexpr float kSprayProbeScale = 3.f;
constexpr float kToolGoneX = 1500.f;
constexpr eng::Vec2 kSprayNozzle{69, 139};  // on tool 3

constexpr eng::Vec2 kDollsAway{-409, 134};  // 500 left of their place
constexpr eng::Vec2 kDolls{91, 134};
constexpr int kDoll2Z = 2;
constexpr eng::Vec2 kDollWater{91, 184};
constexpr eng::Vec2 kTowelAway{-412, 256};  // 500 left of its place
constexpr eng::Vec2 kTowelHome{88, 256};
constexpr int kTowelZ = 1;
constexpr float kTowelWipe = 110.f;         // down over the dolls and back
constexpr eng::Rect kJugMouth{225, 121, 30, 17};  // where the towel goes into the jug
constexpr eng::Vec2 kJugReward{249, 145};
constexpr eng::Vec2 kHandGoal{251, 149};
constexpr float kPourHeight = 150.f;        // the jug over a puddle it pours

constexpr float kRubSoundLock = 0.55f;
constexpr float kWipeSoundLock = 0.8f;
constexpr int kRubGone = 6;                 // below this a puddle or cobweb is gone

constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";
constexpr const char* kTowelPicture = "RoomClean_FloorWaterTowel.png";
constexpr const char* kJugPicture = "RoomClean_Tool_FloorWater_1.png";
constexpr const char* kJugWithTowel = "RoomClean_Tool_FloorWater_2.png";

bool Overlaps(const eng::Node* a, const eng::Node* b) { return a->boundingBox().intersectsRect(b->boundingBox()); }

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void RoomCleaningView::CreateStains() {
    for (int k = 1; k <= kStains; ++k) stains[k] = AddSprite(gameLayer, kStainTable[k].picture, kStainTable[k].at);
    // Every drop drips from the start, shown or not, each a little later.
    for (int k = 1; k <= kDrops; ++k) {
        eng::Sprite* drop = AddSprite(gameLayer, "Sv_WaterDrop.png", kDropPoints[k]);
        drop->setVisible(false);
        drop->runAction(eng::repeatForever(eng::sequence(
            eng::delay(k * 0.1f), eng::moveBy(kDripSeconds, {0, -kDripDrop}), eng::place(kDropPoints[k]))));
        waterDrops[k] = drop;
    }
}

void RoomCleaningView::CreateCobwebs() {
    for (int k = 1; k <= 4; ++k) cobwebs[k] = AddSprite(gameLayer, "RoolClean_Spider.png", kCobwebs[k]);
}

void RoomCleaningView::CreateTools() {
    for (int k = 1; k <= 2; ++k) {
        puddles[k] = AddSprite(gameLayer, Numbered("RoomClean_Floor_Water_%d.png", k), kPuddles[k]);
        puddles[k]->setVisible(false);
    }
    for (int k = 1; k <= 4; ++k) {
        eng::Sprite* tool = AddSprite(gameLayer, kToolPictures[k], toolHomes[k] - eng::Vec2{kToolAway, 0});
        tool->setOpacity(kWaiting);
        tool->setTag(0);
        StartToolPulse(tool);
        tools[k] = tool;
    }
    sprayParticle = AddIdleParticle(tools[3], "DirtWaterSpray.plist", kSprayNozzle);

    dolls[1] = AddSprite(gameLayer, "RoomClean_Doll_1.png", kDollsAway);
    dolls[2] = AddSprite(gameLayer, "RoomClean_Doll_2.png", kDollsAway, kDoll2Z);
    dollWaterParticle = AddIdleParticle(gameLayer, "DollWaterFall.plist", kDollWater);
    floorTowel = AddSprite(gameLayer, kTowelPicture, kTowelAway, kTowelZ);
    floorTowel->setOpacity(kWaiting);
    floorTowel->setTag(0);
    waterRemoveParticle = AddIdleParticle(gameLayer, "WaterRemoveParticle.plist", kTowelHome, kTowelZ);
}

// --- 3. the rules every tool follows ------------------------------------------------------------

void RoomCleaningView::StartToolPulse(eng::Sprite* tool) {
    tool->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 0.9f), eng::scaleTo(0.5f, 1.f))));
}

// Brings in tools[toolStage]; the jug comes with the dolls and the floor towel.
void RoomCleaningView::ToolCome() {
    const int stage = toolStage;
    eng::Sprite* tool = tools[stage];
    PlayEffect(kToolSound);
    tool->runAction(eng::sequence(eng::easeBackOut(eng::moveTo(0.5f, toolHomes[stage])), eng::callFunc([tool, stage] {
                                      if (stage != 1) tool->setOpacity(kReady);  // the jug waits for the towel
                                  })));
    if (stage != 1) return;

    for (int k = 1; k <= 2; ++k) dolls[k]->runAction(eng::easeBackOut(eng::moveTo(0.5f, kDolls)));
    floorTowel->runAction(eng::sequence(eng::delay(0.5f), eng::easeBackOut(eng::moveTo(0.5f, kTowelHome)),
                                        eng::callFunc([this] {
                                            floorTowel->setOpacity(kReady);
                                            ShowIndicatorAt(1, floorTowel->position(), 0.2f);
                                        })));
}

bool RoomCleaningView::TakeTool(eng::Vec2 location) {
    eng::Sprite* tool = CurrentTool();
    if (!tool || tool->opacity() != kReady || !tool->boundingBox().containsPoint(location)) return false;
    tool->setTag(1);
    TapSound();
    tool->stopAllActions();
    tool->setScale(1.f);
    probe->setScale(1.f);
    switch (toolStage) {
        case 1: JugStart(); break;
        case 2: MopStart(); break;
        case 3: SprayStart(); break;
        default: break;  // the drying towel has no start step
    }
    return true;
}

void RoomCleaningView::DragTool(eng::Vec2 location) {
    CurrentTool()->setPosition(location + kToolHeld);
    probe->setPosition(location + kProbeOffset[toolStage]);
    switch (toolStage) {
        case 1: JugMove(); break;
        case 2: MopMove(); break;
        case 3: SprayMove(); break;
        case 4: WipeMove(); break;
        default: break;
    }
}

// Let go early: the tool is home at once and the stage's progress stays.
void RoomCleaningView::ReleaseTool() {
    if (toolStage == 3) {
        sprayParticle->stop();
        StopAllSounds();
    }
    eng::Sprite* tool = CurrentTool();
    StartToolPulse(tool);
    tool->setTag(0);
    tool->setPosition(toolHomes[toolStage]);
    probe->setPosition(kParkingPoint);
    Hide_Round_Indication();
}

// The stage is done: the tool flies off to the right and the next one comes
// (after the drying towel, the level is complete).
void RoomCleaningView::ToolLeaves() {
    const int stage = toolStage;
    eng::Sprite* tool = tools[stage];
    tool->setTag(0);
    tool->setOpacity(kDone);
    PlayEffect(kToolSound);
    probe->setPosition(kParkingPoint);
    if (stage == 4) {
        RewardStep(tool->position());
        Random_Vocal();
    }
    tool->runAction(eng::sequence(
        eng::easeBackIn(eng::moveTo(0.5f, {kToolGoneX, tool->position().y})), eng::callFunc([this, stage] {
            if (stage == 4) {
                LevelComplete(true);
                return;
            }
            if (stage == 3) {
                // The sofa and the floor come clean; the last stains may still be fading.
                Hide_Round_Indication();
                for (int k = 1; k <= kStains; ++k) {
                    stains[k]->stopAllActions();
                    stains[k]->runAction(eng::sequence(eng::fadeTo(0.5f, 0), eng::hide()));
                }
                dropCount = 0;
            }
            ++toolStage;
            ToolCome();
        })));
}

// --- 4. stage 1, the floor towel and the water jug ---------------------------------------------------

// A tap on the towel wipes the dolls (before the pouring) or soaks it in the
// puddles' water (after); once it is done, it can be dragged into the jug.
bool RoomCleaningView::TowelTouch(eng::Vec2 location) {
    if (toolStage != 1 || floorTowel->opacity() != kReady || !floorTowel->boundingBox().containsPoint(location))
        return false;
    TapSound();
    if (towelDraggable) {
        floorTowel->setTag(1);
        StopHand();
        return true;
    }

    Hide_Round_Indication();
    floorTowel->setOpacity(kWaiting);
    if (!puddlesPoured) {
        floorTowel->runAction(eng::sequence(
            eng::delay(0.2f), PlaySoundAction("Panel Entry.mp3"),
            eng::easeBackIn(eng::moveBy(0.5f, {0, -kTowelWipe})),
            eng::callFunc([this] { dollWaterParticle->resetSystem(); }), eng::delay(0.5f),
            eng::moveBy(0.5f, {0, kTowelWipe}), eng::callFunc([this] { TowelDone(); })));
        return true;
    }

    PlayLoopedEffect("add_water.mp3");
    waterRemoveParticle->resetSystem();
    eng::Animation soak;
    for (int k = 1; k <= 3; ++k) soak.frames.push_back(Numbered("lean_FloorWater_Towel_%d.png", k));
    soak.delayPerUnit = 0.5f;
    floorTowel->runAction(eng::sequence(eng::animate(soak), eng::callFunc([this] {
                                            StopAllSounds();
                                            waterRemoveParticle->stop();
                                            floorTowel->setTexture(kTowelPicture);
                                            TowelDone();
                                        })));
    return true;
}

void RoomCleaningView::TowelDone() {
    CallIndication(1);
    towelDraggable = true;
    floorTowel->setOpacity(kReady);
}

// The hand shows the way from the towel to the jug, again and again.
void RoomCleaningView::CallIndication(int index) {
    (void)index;  // the level has one gesture: the towel into the jug
    const eng::Vec2 towel = floorTowel->position();
    hand->stopAllActions();
    hand->setPosition(towel);
    hand->runAction(
        eng::repeatForever(eng::sequence(eng::moveTo(1.f, kHandGoal), eng::delay(0.2f), eng::place(towel))));
}

void RoomCleaningView::StopHand() {
    hand->stopAllActions();
    hand->setPosition(kParkingPoint);
}

void RoomCleaningView::DragTowel(eng::Vec2 location) {
    floorTowel->setPosition(location);
    if (floorTowel->boundingBox().intersectsRect(kJugMouth)) TowelIntoJug();
}

void RoomCleaningView::TowelIntoJug() {
    RewardStep(kJugReward);
    Random_Vocal();
    floorTowel->setTag(0);
    floorTowel->setOpacity(0);

    eng::Sprite* jug = tools[1];
    jug->runAction(eng::sequence(eng::scaleTo(0.3f, 1.1f), eng::scaleTo(0.2f, 1.f)));
    jug->setTexture(kJugWithTowel);
    jug->setOpacity(kReady);
    if (puddlesPoured)
        for (int k = 1; k <= 2; ++k) dolls[k]->runAction(eng::easeBackIn(eng::moveTo(0.5f, kDollsAway)));
}

// Let go anywhere but the jug: the towel is back on its place, the hand shows the way again.
void RoomCleaningView::ReleaseTowel() {
    floorTowel->setPosition(kTowelHome);
    floorTowel->setTag(0);
    CallIndication(1);
}

// Marks on the puddles still to pour, or on the ones to mop.
void RoomCleaningView::JugStart() {
    for (int k = 1; k <= 2; ++k)
        if (puddles[k]->isVisible() == puddlesPoured) ShowIndicatorAt(k, puddles[k]->position());
}

void RoomCleaningView::JugMove() {
    if (!puddlesPoured) {
        for (int k = 1; k <= 2; ++k) {
            if (!puddles[k]->isVisible() && Overlaps(probe, puddles[k])) {
                Pour(k);
                return;
            }
        }
        return;
    }

    for (int k = 1; k <= 2; ++k) {
        eng::Sprite* puddle = puddles[k];
        if (!puddle->isVisible() || !Overlaps(probe, puddle)) continue;
        if (!Busy(background)) {
            background->runAction(eng::delay(kRubSoundLock));
            PlayEffect("cotton rub.mp3");
        }
        HideIndicator(k);
        puddle->setOpacity(puddle->opacity() - 1);
        if (puddle->opacity() < kRubGone) {
            puddle->setOpacity(0);
            puddle->setVisible(false);
            RewardStep(puddle->position());
            Random_Vocal();
        }
    }
    if (!puddles[1]->isVisible() && !puddles[2]->isVisible()) ToolLeaves();
}

// The jug stands over the puddle, tips its water out and goes home.
void RoomCleaningView::Pour(int k) {
    eng::Sprite* jug = tools[1];
    eng::Sprite* puddle = puddles[k];
    jug->setTag(0);
    jug->setOpacity(kWaiting);
    probe->setPosition(kParkingPoint);
    Hide_Round_Indication();

    jug->setPosition(puddle->position() + eng::Vec2{0, kPourHeight});
    jug->runAction(eng::sequence(eng::scaleTo(0.3f, 1.f, 0.8f), eng::callFunc([this, puddle] {
                                     puddle->setScale(0.f);
                                     puddle->setVisible(true);
                                     puddle->runAction(eng::scaleTo(0.5f, 1.f));
                                     RewardStep(puddle->position());
                                     Random_Vocal();
                                 }),
                                 eng::scaleTo(0.3f, 1.f, 1.f), eng::moveTo(0.3f, toolHomes[1]),
                                 eng::callFunc([this] { PourDone(); })));
}

void RoomCleaningView::PourDone() {
    eng::Sprite* jug = tools[1];
    StartToolPulse(jug);
    if (!puddles[1]->isVisible() || !puddles[2]->isVisible()) {
        jug->setOpacity(kReady);  // on to the second puddle
        return;
    }
    // Both poured: the towel comes out of the jug and waits to be soaked.
    jug->setTexture(kJugPicture);
    towelDraggable = false;
    puddlesPoured = true;
    floorTowel->setOpacity(kWaiting);
    floorTowel->runAction(eng::sequence(eng::delay(0.5f), eng::moveTo(0.5f, kTowelHome), eng::callFunc([this] {
                                            floorTowel->setOpacity(kReady);
                                            ShowIndicatorAt(1, floorTowel->position(), 0.2f);
                                        })));
}

// --- 5. stage 2, the spider mop --------------------------------------------------------------------

void RoomCleaningView::MopStart() {
    for (int k = 1; k <= 4; ++k)
        if (cobwebs[k]->isVisible()) ShowIndicatorAt(k, cobwebs[k]->position());
}

void RoomCleaningView::MopMove() {
    for (int k = 1; k <= 4; ++k) {
        eng::Sprite* web = cobwebs[k];
        if (!web->isVisible() || !Overlaps(probe, web)) continue;
        HideIndicator(k);
        if (!Busy(background)) {
            background->runAction(eng::delay(kRubSoundLock));
            PlayEffect("cotton rub.mp3");
        }
        web->setOpacity(web->opacity() - 1);
        if (web->opacity() < kRubGone) {
            web->setOpacity(0);
            web->setVisible(false);
            RewardStep(web->position());
            Random_Vocal();
        }
    }
    for (int k = 1; k <= 4; ++k)
        if (cobwebs[k]->isVisible()) return;
    ToolLeaves();
}

// --- 6. stage 3, the spray bottle -------------------------------------------------------------------

void RoomCleaningView::SprayStart() {
    probe->setScale(kSprayProbeScale);
    sprayParticle->resetSystem();
    PlayLoopedEffect("Spray.mp3");
    dropTarget = kStainTable[stainIndex].lastDrop;
    if (stains[stainIndex]->opacity() == kReady) ShowIndicatorAt(1, stains[stainIndex]->position());
}

// Over the current stain, one more of its drops (or an earlier one) shows
// where the spray lands.
void RoomCleaningView::SprayMove() {
    eng::Sprite* stain = stains[stainIndex];
    if (stain->opacity() != kReady || !Overlaps(probe, stain)) return;
    HideIndicator(stainIndex);

    int shown = 0;
    for (int d = 1; d <= dropTarget && !shown; ++d)
        if (!waterDrops[d]->isVisible() && Overlaps(probe, waterDrops[d])) shown = d;
    if (!shown) return;

    waterDrops[shown]->setVisible(true);
    if (++dropCount == kDrops) {
        StopAllSounds();
        sprayParticle->stop();
        ToolLeaves();
    }
    if (++stainDrops[stainIndex] == kStainTable[stainIndex].drops) StainDone();
}

void RoomCleaningView::StainDone() {
    const int k = stainIndex;
    eng::Sprite* stain = stains[k];
    stain->setOpacity(kDone);  // no more spraying here
    stain->runAction(eng::sequence(eng::fadeTo(5.f, 0), eng::hide()));
    HideIndicator(k);
    if (k != kStains) {
        ++stainIndex;
        dropTarget = kStainTable[stainIndex].lastDrop;
        ShowIndicatorAt(1, stains[stainIndex]->position());
    }
    RewardStep(stain->position());
    Random_Vocal();
}

// --- 7. stage 4, the drying towel -------------------------------------------------------------------

// The towel's whole box wipes: every drop under it goes in the same move.
void RoomCleaningView::WipeMove() {
    eng::Sprite* towel = tools[4];
    for (int k = 1; k <= kDrops; ++k) {
        eng::Sprite* drop = waterDrops[k];
        if (!drop->isVisible() || !Overlaps(towel, drop)) continue;
        if (!Busy(background)) {
            background->runAction(eng::delay(kWipeSoundLock));
            PlayEffect("HV_towel.mp3");
        }
        drop->setVisible(false);
        if (++dropCount == kDrops) {
            ToolLeaves();  // and then the level is complete
            return;
        }
    }
}
