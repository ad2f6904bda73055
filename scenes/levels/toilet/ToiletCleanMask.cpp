// ToiletClean, part two: the cleaner bottle and its erasable snapshot (stage
// 2), the scrubbing brush (stage 3), the foam brush (stage 4) and the clock
// pause that follows.
//
//   1. tables
//   2. stage 2: start step, the snapshot, each move, the liquid finish
//   3. stage 3: start step, each move
//   4. stage 4: each move
//   5. the clock
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "game/Globals.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/levels/toilet/ToiletClean.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

constexpr eng::Vec2 kBowlArrow{568, 457};
constexpr eng::Vec2 kCleanerOffset{-65, -50};  // the bottle's spout from the finger
constexpr float kLeastStroke = 2.f;            // a move this short erases nothing
constexpr int kMarksToClean = 25;              // of 30
constexpr float kPourSoundLock = 1.02f;
constexpr float kDropLock = 0.2f;
constexpr float kRubSoundLock = 1.28f;
constexpr int kDrops = 10;
constexpr int kFoam = 50;

constexpr eng::Vec2 kClockCentre{568, 320};
constexpr eng::Vec2 kClockPivot{279, 267};     // the face's centre, in the clock
constexpr int kClockZ = 10;
constexpr float kClockSeconds = 12.f;
constexpr float kFadeDuringClock = 10.f;

std::string LiquidFrame(int k) {
    char name[64];
    std::snprintf(name, sizeof name, "Toilet_Liquide_Anim_%d.png", k);
    return name;
}

}  // namespace

// --- 2. stage 2, the cleaner bottle -----------------------------------------------------

void ToiletClean::CleanerStart(eng::Vec2 location) {
    arrow->setPosition(kBowlArrow);
    arrow->setOpacity(255);
    if (!maskReady) {
        maskReady = true;
        VisitMask();
    }
    prevBrushPoint = curBrushPoint = location;
}

// The snapshot: the dirty toilet drawn into maskCanvas, over the real nodes,
// which from now on show the toilet with cleaner and without dirts 2 to 6.
void ToiletClean::VisitMask() {
    Unsqueeze();
    gameLayer->setPosition(0.f, 0.f);
    maskCanvas->beginWithClear(0.f, 0.f, 0.f, 0.f);
    maskCanvas->visitInto(liquid);  // still hidden: adds nothing
    maskCanvas->visitInto(toiletSprite);
    maskCanvas->visitInto(water);
    for (int k = 1; k <= 6; ++k) maskCanvas->visitInto(dirts[k]);
    maskCanvas->end();
    Resqueeze();
    gameLayer->setPosition(GameLayerPositionX, GameLayerPositionY);

    liquid->setVisible(true);
    for (int k = 2; k <= 6; ++k) dirts[k]->setVisible(false);
}

int ToiletClean::EraseAlong(eng::RenderTexture* canvas, eng::Vec2 from, eng::Vec2 to, eng::Vec2 offset) {
    const float d = from.distance(to);
    if (d <= kLeastStroke) return 0;
    // One stamp, moved along the path: it cuts its own shape, by alpha, out of
    // the snapshot at every point. It never joins the scene.
    eng::Sprite* stamp = eng::Sprite::create("Sv_Brush.png");
    stamp->setBlendFunc(eng::BlendFunc::erase());
    const int stamps = int(d);
    canvas->begin();
    for (int i = 0; i < stamps; ++i) {
        stamp->setPosition(from + (to - from) * (float(i) / d) + offset);
        canvas->visitInto(stamp);
    }
    canvas->end();
    return stamps;
}

void ToiletClean::CleanerMove(eng::Vec2 location) {
    Unsqueeze();
    curBrushPoint = location;
    EraseAlong(maskCanvas, prevBrushPoint, curBrushPoint, kCleanerOffset);
    Resqueeze();
    prevBrushPoint = curBrushPoint;

    const eng::Rect spout = probe->boundingBox();
    for (int k = 1; k <= 30; ++k) {
        eng::Sprite* mark = maskMarks[k];
        if (mark->opacity() != kReady || !spout.intersectsRect(mark->boundingBox())) continue;
        mark->setOpacity(kDone);
        if (++maskHits == kMarksToClean) {
            CleanerDone();
            return;  // the bottle is gone: no more pouring
        }
    }

    // Pouring: only while the spout is over the cleaner in the bowl.
    if (!spout.intersectsRect(liquid->boundingBox())) {
        if (probe->tag() == 1) {
            probe->setOpacity(kReady);
            probe->setTag(0);
            cleanerParticle->stop();
        }
        return;
    }
    if (!Busy(probe)) {
        arrow->setOpacity(0);
        probe->runAction(eng::delay(kPourSoundLock));
        PlayEffect("Liquide_Pour.mp3");
    }
    if (probe->opacity() == kReady) {
        probe->setOpacity(kWaiting);
        probe->setTag(1);
        cleanerParticle->resetSystem();
    }
}

// The 25th mark: the whole toilet shows clean, whatever dirty pixels are left.
void ToiletClean::CleanerDone() {
    maskCanvas->clear(0.f, 0.f, 0.f, 0.f);
    eng::Director::instance().audio().stopAllEffects();
    cleanerParticle->stop();
    probe->setOpacity(kReady);
    probe->setTag(0);
    probe->setPosition(kParkingPoint);
    arrow->setOpacity(0);

    eng::Sprite* bottle = heldTools[2];
    bottle->setPosition(kParkingPoint);
    toolIcons[2]->setVisible(true);
    toolIcons[2]->setOpacity(kDone);
    bottle->setTag(0);
    bottle->runAction(eng::delay(2.f));  // no second take while the cleaner works
    liquid->runAction(eng::sequence(eng::delay(0.5f), eng::callFunc([this] { LiquidFinish(); })));
}

void ToiletClean::LiquidFinish() {
    for (int k = 4; k <= 6; ++k) dirts[k]->runAction(eng::sequence(eng::delay(0.5f), eng::fadeTo(0.5f, 0)));
    eng::Animation drain;
    drain.frames = {LiquidFrame(4), LiquidFrame(5), LiquidFrame(6)};
    drain.delayPerUnit = 0.3f;
    liquid->runAction(eng::sequence(eng::animate(drain), eng::fadeTo(0.5f, 0), eng::callFunc([this] {
                                        RewardStep(liquid->position());
                                        Random_Vocal();
                                        ToolChange();
                                    })));
}

// --- 3. stage 3, the scrubbing brush -------------------------------------------------------

void ToiletClean::BrushStart() {
    brushAnim->setVisible(true);
    PlayLoopedEffect("Spray.mp3");
    for (int k = 1; k <= kDrops; ++k)
        if (!cleanDrops[k]->isVisible()) ShowIndicatorAt(k, cleanDrops[k]->position());
}

void ToiletClean::BrushMove() {
    const eng::Rect brush = probe->boundingBox();
    for (int k = 1; k <= kDrops; ++k) {
        eng::Sprite* drop = cleanDrops[k];
        if (drop->isVisible() || Busy(background) || !brush.intersectsRect(drop->boundingBox())) continue;

        HideIndicator(k);
        background->runAction(eng::delay(kDropLock));
        drop->setScale(0.f);
        drop->setVisible(true);
        drop->runAction(eng::scaleTo(0.5f, 1.f));
        RewardStep(drop->position());

        if (++stageCount == kDrops) {
            eng::Director::instance().audio().stopAllEffects();
            Random_Vocal();
            stageCount = 0;
            FinishToolStage();
        } else if (stageCount % 2 == 0) {
            Random_Vocal();
        }
    }
}

// --- 4. stage 4, the foam brush -------------------------------------------------------------

void ToiletClean::FoamMove() {
    const eng::Rect brush = probe->boundingBox();
    for (int k = 1; k <= kFoam; ++k) {
        eng::Sprite* foam = foamPoints[k];
        if (foam->isVisible() || !brush.intersectsRect(foam->boundingBox())) continue;

        foam->setVisible(true);  // its pulse has run since set-up
        if (!Busy(background)) {
            background->runAction(eng::delay(kRubSoundLock));
            PlayEffect("soap rub.mp3");
        }
        if (++stageCount == kFoam) {
            eng::Director::instance().audio().stopAllEffects();
            RewardStep(water->position());
            Random_Vocal();
            stageCount = 0;
            FinishToolStage();  // and then the clock
        }
    }
}

// --- 5. the clock ------------------------------------------------------------------------------

// A 12 s pause while the cleaner works: the foam, the drops and the last dirt
// fade, and no touch does anything until the clock has gone.
void ToiletClean::Clockpopup() {
    clockBusy = true;

    clockShade = eng::Sprite::create("transparentblack.png");
    clockShade->setPosition(kClockCentre);
    clockShade->setOpacity(0);
    gameLayer->addChild(clockShade, kClockZ);
    clock = eng::Sprite::create("Toilet_Clock.png");
    clock->setPosition(kClockCentre);
    clock->setScale(0.f);
    gameLayer->addChild(clock, kClockZ);
    slowHand = eng::Sprite::create("Toilet_Pin_1.png");
    fastHand = eng::Sprite::create("Toilet_Pin_2.png");
    for (eng::Sprite* hand : {slowHand, fastHand}) {
        hand->setPosition(kClockPivot);
        hand->setAnchorPoint({0.5f, 0.1f});
        clock->addChild(hand);
    }

    for (int k = 1; k <= kFoam; ++k) foamPoints[k]->runAction(eng::fadeTo(kFadeDuringClock, 0));
    for (int k = 1; k <= kDrops; ++k) cleanDrops[k]->runAction(eng::fadeTo(kFadeDuringClock, 0));
    dirts[1]->runAction(eng::fadeTo(kFadeDuringClock, 0));

    // The shade keeps the time: in 0.3 s, then the clock's 0.5 s entry and its 12 s.
    clockShade->runAction(eng::sequence(eng::fadeTo(0.3f, 255), eng::delay(0.2f + kClockSeconds),
                                        eng::callFunc([this] { ClockDone(); }), eng::fadeTo(0.7f, 0)));
    clock->runAction(eng::sequence(eng::easeBackOut(eng::scaleTo(0.5f, 1.f)), eng::callFunc([this] {
                                       PlayLoopedEffect("Time clock.mp3");
                                       clock->runAction(eng::repeatForever(eng::sequence(
                                           eng::rotateBy(0.3f, 15.f), eng::rotateBy(0.3f, -15.f),
                                           eng::rotateBy(0.3f, -15.f), eng::rotateBy(0.3f, 15.f))));
                                       clock->runAction(eng::repeatForever(eng::sequence(
                                           eng::easeBackIn(eng::scaleTo(0.3f, 1.05f)), eng::scaleTo(0.3f, 1.f))));
                                       slowHand->runAction(eng::repeatForever(eng::rotateBy(4.f, 360.f)));
                                       fastHand->runAction(eng::repeatForever(eng::rotateBy(1.f, 360.f)));
                                   })));
}

void ToiletClean::ClockDone() {
    eng::Director::instance().audio().stopAllEffects();
    clock->stopAllActions();
    clock->setScale(1.f);
    clock->setRotation(0.f);
    slowHand->stopAllActions();
    fastHand->stopAllActions();
    PlayEffect("Tool Entry & Exit 1.mp3");
    clock->runAction(eng::sequence(eng::easeBackIn(eng::scaleTo(0.5f, 0.f)), eng::callFunc([this] {
                                       clockBusy = false;
                                       ToolChange();  // stage 5, on the panel's second page
                                       RewardStep(water->position());
                                       Random_Vocal();
                                   })));
}
