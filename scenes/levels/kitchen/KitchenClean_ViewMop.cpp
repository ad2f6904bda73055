// KitchenClean_View, part two: the steam mop (stage 3). The child carries the
// mop onto a floor stain; on contact it scrubs that stain by itself for 4 s,
// then waits, ready, where it stands.
//
//   1. tables
//   2. picking, moving and releasing the mop
//   3. the scrub and the stain done
#include "engine/Action.h"
#include "engine/Widgets.h"
#include "game/Globals.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/kitchen/KitchenClean_View.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

constexpr eng::Vec2 kMopHead{-80, -100};      // the contact point from the mop's centre
constexpr eng::Vec2 kMopOnStain{80, 115};     // where the mop stands while it scrubs
constexpr float kScrub = 4.f;
constexpr eng::Vec2 kShake{5, 0};
constexpr float kShakeStep = 0.1f;
constexpr int kStains = 5;
constexpr int kWetStains = 3;                 // stains 1 to 3 splash water

eng::Vec2 Inset(float f) { return {f * LongdeviceScaleXDiff, f * LongdeviceScaleYDiff}; }

}  // namespace

// --- 2. picking, moving, releasing ---------------------------------------------------

bool KitchenClean_View::PickMop() {
    if (steamMop->opacity() != kReady || !steamMop->boundingBox().containsPoint(touchPoint)) return false;

    steamMop->stopAllActions();
    steamMop->setScale(1.f);
    TapSound();
    steamMop->setTag(1);
    for (int k = 1; k <= kStains; ++k)
        if (mopStains[k]->opacity() != 0) ShowIndicatorAt(k, mopStains[k]->position());
    return true;
}

// The contact point follows the level-layer touch unchanged into the game
// layer, less the edge insets.
void KitchenClean_View::MoveMop() {
    steamMop->setPosition(touchPoint);
    probe->setPosition(touchPoint + kMopHead - Inset(3));
    // Each stain tests the probe where the stain before may have sent it:
    // one contact scrubs one stain.
    for (int k = 1; k <= kStains; ++k)
        if (probe->boundingBox().intersectsRect(mopStains[k]->boundingBox()) && mopStains[k]->opacity() != 0)
            ScrubStain(k);
}

void KitchenClean_View::ReleaseMop() {
    probe->setPosition(kParkingPoint);
    steamMop->setTag(0);
    steamMop->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.3f, 0.95f), eng::scaleTo(0.3f, 1.f))));
    Hide_Round_Indication();
}

void KitchenClean_View::MopReady() {
    steamMop->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(0.3f, 0.95f), eng::scaleTo(0.3f, 1.f))));
    steamMop->setOpacity(kReady);
}

// --- 3. the scrub ---------------------------------------------------------------------

void KitchenClean_View::ScrubStain(int k) {
    eng::Sprite* stain = mopStains[k];
    probe->setPosition(kParkingPoint);
    Hide_Round_Indication();
    PlayLoopedEffect("steam machine.mp3");
    steamMop->setTag(0);
    steamMop->setOpacity(kWaiting);
    steamMop->stopAllActions();
    steamMop->runAction(eng::repeatForever(
        eng::sequence(eng::moveBy(kShakeStep, kShake), eng::moveBy(kShakeStep, kShake * -1.f))));
    steamMop->setPosition(stain->position() + kMopOnStain + Inset(3));
    if (k <= kWetStains) mopWater->resetSystem();
    stain->runAction(eng::sequence(eng::scaleTo(kScrub, 0.f), eng::callFunc([this, k] { StainDone(k); })));
}

void KitchenClean_View::StainDone(int k) {
    eng::Sprite* stain = mopStains[k];
    StopAllEffects();
    RewardStep(stain->position() + Inset(2));
    Random_Vocal();
    stain->setOpacity(0);
    stain->setPosition(kParkingPoint);
    mopWater->stop();

    if (++stageCount == kStains) {
        ToolCome(4);  // the mop leaves still shaking
        return;
    }
    steamMop->stopAllActions();
    MopReady();
}
