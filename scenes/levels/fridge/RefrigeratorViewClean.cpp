// RefrigeratorView, part two: the spray bottle (stage 3) and the sponge (stage 4).
//
//   1. tables
//   2. stage 3: taking the bottle, each move, the eleventh drop, letting go
//   3. stage 4: taking the sponge, each move, the thirtieth bubble, letting go
#include "engine/Action.h"
#include "engine/Director.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/fridge/RefrigeratorView.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. tables -----------------------------------------------------------------------

constexpr eng::Vec2 kSprayProbe{44, 65};   // the nozzle's mist from the finger
constexpr eng::Vec2 kSpongeProbe{0, 0};    // the sponge works under the finger
// Taken away from toolRest, so the sponge goes back to (279, 354).
constexpr eng::Vec2 kSpongeRestDrop{0, 30};
constexpr eng::Vec2 kOffRight{800, 0};
constexpr int kDrops = 11;
constexpr int kSpots = 11;
constexpr int kBubbles = 30;
// Seconds the background stays busy after the foam sound starts. It holds back only the sound:
// bubbles go on rising and counting meanwhile.
constexpr float kSpreadSoundLock = 1.1f;
constexpr float kFadeAway = 2.f;

// One beat lasts a second, up to 1.1 and back to 1, and repeats until stopped. Whoever takes the
// tool must therefore stop it and set the scale back, as it may be caught at any size in between.
eng::ActionPtr ToolPulse() {
    return eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, 1.1f), eng::scaleTo(0.5f, 1.f)));
}

}  // namespace

// --- 2. stage 3, the spray bottle --------------------------------------------------------

bool RefrigeratorView::TakeSpray(eng::Vec2 location) {
    if (sprayBottle->opacity() != kReady || !sprayBottle->boundingBox().containsPoint(location)) return false;
    TapSound();
    sprayBottle->setTag(1);
    sprayBottle->stopAllActions();
    sprayBottle->setScale(1.f);
    sprayJet->setVisible(true);
    sprayLoopId = PlayLoopedEffect("Spray.mp3");
    // Marks only on the drops still to spray: one fading in is already counted.
    for (int i = 1; i <= kDrops; ++i)
        if (cleanDrops[i]->opacity() == 0) ShowIndicatorAt(i, cleanDrops[i]->position());
    return true;
}

// The probe, not the bottle, decides what gets wet: with the finger at (300, 300) it lies at (344,
// 365). One move can start several drops if the probe overlaps them together.
void RefrigeratorView::SprayMove(eng::Vec2 location) {
    sprayBottle->setPosition(location);
    probe->setPosition(location + kSprayProbe);
    const eng::Rect mist = probe->boundingBox();
    for (int i = 1; i <= kDrops; ++i) {
        eng::Sprite* drop = cleanDrops[i];
        if (drop->opacity() != 0 || !mist.intersectsRect(drop->boundingBox())) continue;

        HideIndicator(i);
        // Opacity 1 claims the drop at once. Left at 0 until the fade got going, it could be met
        // by another move and counted twice.
        drop->setOpacity(1);
        drop->runAction(eng::sequence(eng::fadeTo(1.f, 255), eng::callFunc([this, drop] {
                                          RewardStep(drop->position());
                                          Random_Vocal();
                                      })));
        // Counted when the fade starts, not when it ends, so the stage can finish while the last
        // drops are still appearing and their rewards are still to come.
        if (++stepCount == kDrops) {
            SprayDone();
            return;
        }
    }
}

// The effects are cut before Random_Vocal, so the cut can't silence what that call starts.
void RefrigeratorView::SprayDone() {
    probe->setPosition(kParkingPoint);
    StopEffect(sprayLoopId);
    eng::Director::instance().audio().stopAllEffects();
    Random_Vocal();
    Hide_Round_Indication();
    sprayBottle->setTag(0);
    // From here TakeSpray refuses the bottle, even while it is still sliding out.
    sprayBottle->setOpacity(kDone);
    // The count is shared with the sponge's bubbles and the fresh foods, so each must begin from
    // zero.
    stepCount = 0;
    // The slide is relative to where the finger left the bottle: from x 500 it ends at 1300.
    // ToolCome waits for its end.
    sprayBottle->runAction(eng::sequence(eng::easeBackIn(eng::moveBy(0.5f, kOffRight)),
                                         eng::callFunc([this] { ToolCome(3); })));
    sprayJet->setVisible(false);
}

// The finger let go early: the bottle is back at once and the drops sprayed stay.
void RefrigeratorView::ReleaseSpray() {
    // Opacity and stepCount are left alone, so the bottle can be taken again and the count goes on
    // from the drops already sprayed.
    sprayBottle->setTag(0);
    sprayBottle->setPosition(toolRest);
    probe->setPosition(kParkingPoint);
    StopEffect(sprayLoopId);
    eng::Director::instance().audio().stopAllEffects();
    sprayBottle->runAction(ToolPulse());
    sprayJet->setVisible(false);
    Hide_Round_Indication();
}

// --- 3. stage 4, the sponge ------------------------------------------------------------------

bool RefrigeratorView::TakeSponge(eng::Vec2 location) {
    if (sponge->opacity() != kReady || !sponge->boundingBox().containsPoint(location)) return false;
    TapSound();
    sponge->setTag(1);
    sponge->stopAllActions();
    sponge->setScale(1.f);
    // A spot rubbed during an earlier hold is at 254 and gets no mark again.
    for (int i = 1; i <= kSpots; ++i)
        if (dirtSpots[i]->opacity() == kReady) ShowIndicatorAt(i, dirtSpots[i]->position());
    return true;
}

// Bubbles rise only where the sponge also rubs a dirty spot.
void RefrigeratorView::SpongeMove(eng::Vec2 location) {
    sponge->setPosition(location);
    probe->setPosition(location + kSpongeProbe);
    const eng::Rect rub = probe->boundingBox();
    for (int i = 1; i <= kSpots; ++i) {
        eng::Sprite* spot = dirtSpots[i];
        // Spots already touched are not skipped: bubbles lying near them may still be waiting to
        // rise.
        if (!rub.intersectsRect(spot->boundingBox())) continue;

        HideIndicator(i);
        spot->setOpacity(kDone);
        // Bubbles belong to no particular spot; the probe has to overlap both a spot and the
        // bubble. The visibility test keeps a bubble from counting twice when two spots are rubbed
        // at once.
        for (int k = 1; k <= kBubbles; ++k) {
            eng::Sprite* bubble = foamBubbles[k];
            if (bubble->isVisible() || !rub.intersectsRect(bubble->boundingBox())) continue;
            if (!Busy(background)) {
                background->runAction(eng::delay(kSpreadSoundLock));
                PlayEffect("Mask Spread.mp3");
            }
            bubble->setVisible(true);
            // The stage ends on the thirtieth bubble, whether or not each spot was touched. The
            // return leaves both loops, since SpongeDone has already reset the count.
            if (++stepCount == kBubbles) {
                SpongeDone();
                return;
            }
        }
    }
}

// Foam, dirt and the drops from the spray stage fade together over two seconds, which leaves the
// inside of the fridge bare for the food. The sponge slides out meanwhile, so ToolCome runs before
// the fades are over.
void RefrigeratorView::SpongeDone() {
    Hide_Round_Indication();
    for (int k = 1; k <= kBubbles; ++k) foamBubbles[k]->runAction(eng::fadeTo(kFadeAway, 0));
    for (int i = 1; i <= kSpots; ++i) dirtSpots[i]->runAction(eng::fadeTo(kFadeAway, 0));
    for (int i = 1; i <= kDrops; ++i) cleanDrops[i]->runAction(eng::fadeTo(kFadeAway, 0));
    probe->setPosition(kParkingPoint);
    eng::Director::instance().audio().stopAllEffects();
    RewardStep(fridgeInside->position());
    Random_Vocal();
    sponge->setTag(0);
    sponge->setOpacity(kDone);
    stepCount = 0;
    sponge->runAction(eng::sequence(eng::easeBackIn(eng::moveBy(0.5f, kOffRight)),
                                    eng::callFunc([this] { ToolCome(4); })));
}

// Spots and bubbles keep their state, so the next hold carries on where this one stopped.
void RefrigeratorView::ReleaseSponge() {
    sponge->setTag(0);
    sponge->setPosition(toolRest - kSpongeRestDrop);
    probe->setPosition(kParkingPoint);
    eng::Director::instance().audio().stopAllEffects();
    sponge->runAction(ToolPulse());
    Hide_Round_Indication();
}
