// CottonCandyView, stage 3: the candy machine. The jar of fruit is dragged onto
// the bowl and pours, the switch starts the machine, and the stick wound in the
// bowl gathers the candy.
//
//   1. tables
//   2. set-up
//   3. touches: the jar, the switch, the stick
//   4. pouring, winding, the finished candy
#include "engine/Action.h"
#include "engine/Director.h"
#include "game/Design.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/cotton/CottonCandyParts.h"
#include "scenes/levels/cotton/CottonCandyView.h"
#include "scenes/overlay/SettingPanel.h"

using namespace cotton;

namespace {

// --- 1. tables ---------------------------------------------------------------------

constexpr eng::Vec2 kMachineAway{1366, 356};
constexpr eng::Vec2 kMachine{566, 356};
constexpr eng::Vec2 kFruitInMachine{566, 423};
constexpr eng::Vec2 kCandyFrame{560, 431};
constexpr eng::Vec2 kStickAway{1578, 249};
constexpr eng::Vec2 kStick{878, 249};
constexpr eng::Vec2 kCandyOnStick{-17, 0};        // in the stick's space
constexpr float kCandyOnStickRotation = -130.f;
constexpr eng::Vec2 kCandyStars{140, 140};        // in the candy's space
constexpr eng::Vec2 kJarAway{-285, 325};
constexpr eng::Vec2 kJar{215, 325};
constexpr eng::Vec2 kJarLidAway{-600, 500};
constexpr eng::Vec2 kFruitFall{529, 534};
constexpr eng::Vec2 kJarPouring{461, 556};
constexpr float kJarGoesLeft = 900.f;

constexpr eng::Rect kSwitch{564, 233, 33, 32};
// MachineMoved tests the probe against this box, not the finger: a finger at (646, 517) puts the
// probe at (566, 437), inside x 436 to 686 and y 387 to 487.
constexpr eng::Rect kBowl{436, 387, 250, 100};
constexpr eng::Vec2 kProbeOffset{-80, -80};       // from the finger holding the stick
constexpr float kWindGrowth = 0.003f;
constexpr eng::Vec2 kCandyReward{565, 409};
constexpr eng::Vec2 kStickDone{919, 260};
constexpr eng::Vec2 kMagicDone{932, 416};

constexpr int kFallZ = 10;
constexpr int kStarsZ = 10;

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void CottonCandyView::CreateMachine() {
    machine = AddSprite(gameLayer, "CottonCandy_Machine_1.png", kMachineAway);
    // Opacity doubles as the machine's state: MachineBegan accepts the switch only at exactly
    // kReady, which PourFruit sets once the jar has left.
    machine->setOpacity(kWaiting);
    PlayEffect(kEntrySound);
    machine->runAction(eng::easeBackOut(eng::moveTo(0.5f, kMachine)));

    // Unseen at first, yet its bounding box is already the target the dragged jar has to touch in
    // MachineMoved, so its place and size decide where pouring starts.
    fruitInMachine = AddSprite(gameLayer, Numbered("CotonCandy_FruitInMachine_%d.png", Flavour()), kFruitInMachine);
    fruitInMachine->setOpacity(0);
    candyFrame = AddSprite(gameLayer, "CottonCandy_Candy_Frame_1.png", kCandyFrame);
    candyFrame->setOpacity(0);

    stick = AddSprite(gameLayer, "CottonCandy_Sticke.png", kStickAway);
    stick->setOpacity(kWaiting);
    stick->setTag(0);
    // A child of the stick, so the candy follows it without being moved itself. It starts at scale
    // 0 and opacity 0, and WindStep raises both.
    candy = AddSprite(stick, Numbered("CottonCandy_UseCandy_%d_%d.png", CandyKind(), Flavour()), kCandyOnStick);
    candy->setRotation(kCandyOnStickRotation);
    candy->setScale(0.f);
    candy->setOpacity(0);
    candyStars = AddParticle(candy, "CandyStarParticle.plist", kCandyStars, kStarsZ);

    fruitPanel = AddSprite(gameLayer, Numbered("CottonCandy_PanelFlavour_%d.png", Flavour()), kJarAway);
    fruitPanel->setOpacity(kWaiting);
    fruitPanel->setTag(0);
    // The jar can be taken only after the slide ends. The hint has to wait too, since
    // CallIndication(1) starts the hand's gesture from wherever the jar is at that moment.
    fruitPanel->runAction(eng::sequence(eng::easeBackOut(eng::moveTo(0.5f, kJar)), eng::callFunc([this] {
                                            CallIndication(1);
                                            fruitPanel->setOpacity(kReady);
                                        })));
    fruitPanelTop = AddSprite(gameLayer, "CottonCandy_PanelFlavour_Top.png", kJarAway);
    fruitPanelTop->runAction(eng::easeBackOut(eng::moveTo(0.5f, kJar)));

    fruitFall = eng::ParticleSystem::create(Numbered("Fruit_%d_Falling_Particle.plist", Flavour()));
    fruitFall->setPosition(kFruitFall);
    fruitFall->setScale(-design::frameScale(), design::frameScale());
    gameLayer->addChild(fruitFall, kFallZ);
    fruitFall->stop();
}

// --- 3. touches ----------------------------------------------------------------------------

void CottonCandyView::MachineBegan(eng::Vec2 location) {
    // the jar
    if (fruitPanel->opacity() == kReady && !Busy(fruitPanel) && fruitPanel->boundingBox().containsPoint(location)) {
        HideIndication();
        TapSound();
        fruitPanel->setTag(1);
        fruitPanelTop->stopAllActions();
        fruitPanelTop->runAction(eng::moveTo(0.5f, kJarLidAway));
        return;
    }

    // the switch
    if (machine->opacity() == kReady && kSwitch.containsPoint(location)) {
        HideIndication();
        machine->setOpacity(kWaiting);
        TapSound();
        steamSoundId = PlayLoopedEffect("steam machine.mp3");
        machine->runAction(eng::repeatForever(eng::animate(ThreeFrames("CottonCandy_Machine_%d.png", 0.1f))));
        candyFrame->runAction(eng::repeatForever(eng::animate(ThreeFrames("CottonCandy_Candy_Frame_%d.png", 0.1f))));
        candyFrame->runAction(eng::fadeTo(3.f, 255));
        fruitInMachine->runAction(eng::scaleTo(7.f, 0.f));
        // The stick becomes ready on arrival, half a second later; hint 3 reads its position, so
        // it too waits for the slide.
        stick->runAction(eng::sequence(eng::easeBackOut(eng::moveTo(0.5f, kStick)), eng::callFunc([this] {
                                           stick->setOpacity(kReady);
                                           CallIndication(3);
                                       })));
        return;
    }

    // the stick
    if (stick->opacity() == kReady && stick->boundingBox().containsPoint(location)) {
        TapSound();
        stick->setTag(1);
        HideIndication();
    }
}

// The location arrives with y already raised to at least 120 by onTouchMoved. Winding advances
// once per move event with the probe over the bowl, so a finger held still adds no candy.
void CottonCandyView::MachineMoved(eng::Vec2 location) {
    if (fruitPanel->tag() == 1) {
        fruitPanel->setPosition(location);
        if (fruitPanel->boundingBox().intersectsRect(fruitInMachine->boundingBox())) PourFruit();
        return;
    }
    if (stick->tag() == 1) {
        stick->setPosition(location);
        probe->setPosition(location + kProbeOffset);
        if (probe->boundingBox().intersectsRect(kBowl)) WindStep();
    }
}

// A jar dropped short goes home; the stick, once picked up, stays picked up:
// it goes back to its place, and the next move drags it again.
void CottonCandyView::MachineEnded() {
    if (fruitPanel->tag() == 1) {
        // Opacity stays kReady, so the jar can be taken again, but MachineBegan's Busy test holds
        // it back during the half-second glide home.
        fruitPanel->setTag(0);
        fruitPanel->runAction(eng::sequence(eng::easeBackIn(eng::moveTo(0.5f, kJar)),
                                            eng::callFunc([this] { CallIndication(1); })));
        fruitPanelTop->stopAllActions();
        fruitPanelTop->runAction(eng::easeBackIn(eng::moveTo(0.5f, kJar)));
        return;
    }
    if (stick->tag() == 1) {
        stick->setPosition(kStick);
        CallIndication(3);
        probe->setPosition(kParkingPoint);
    }
}

// --- 4. pouring, winding, the finished candy ----------------------------------------------------

void CottonCandyView::PourFruit() {
    // Cleared first: the finger is still down, and with the tag at 1 the next move would drag the
    // jar off and could pour again.
    fruitPanel->setTag(0);
    fruitPanel->setOpacity(kDone);
    panelDrop = fruitPanel->position();
    // The exit is measured from where the jar was dropped, not from kJarPouring: a drop at (500,
    // 450) sends it to (-400, 450).
    const eng::Vec2 away = panelDrop - eng::Vec2{kJarGoesLeft, 0};
    // Tipping takes 0.5 s, then the 3 s wait matches the fruit's 3 s fade-in, so change those two
    // together. Turning back and leaving take 0.5 s each, which makes the switch live about 4.5 s
    // after the drop.
    fruitPanel->runAction(eng::sequence(
        eng::spawn(eng::rotateBy(0.5f, 90.f), eng::moveTo(0.5f, kJarPouring)), eng::callFunc([this] {
            pourSoundId = PlayLoopedEffect("pour_flour.mp3");
            fruitFall->resetSystem();
            fruitInMachine->runAction(eng::sequence(eng::fadeTo(3.f, 255), eng::callFunc([this] {
                                                        // StopLoop stops every effect, so it goes before
                                                        // Reward, whose own effects it would otherwise cut
                                                        // off.
                                                        StopLoop(pourSoundId);
                                                        fruitFall->stop();
                                                        Reward(fruitInMachine->position());
                                                    })));
        }),
        eng::delay(3.f), eng::rotateBy(0.5f, -90.f), eng::easeBackIn(eng::moveTo(0.5f, away)), eng::callFunc([this] {
            machine->setOpacity(kReady);
            CallIndication(2);
        })));
}

void CottonCandyView::WindStep() {
    // From scale 0, 333 steps of 0.003 give 0.999 and the 334th overshoots to 1.002; step 335 sets
    // exactly 1, which the equality test below depends on.
    if (candy->scale() <= 1.f) {
        candy->setScale(candy->scale() + kWindGrowth);
    } else {
        candy->setScale(1.f);
    }
    // The check keeps the byte from wrapping from 255 to 0. Opacity is full after 255 steps, well
    // before the scale, so the scale decides when CandyDone runs.
    if (candy->opacity() < 255) candy->setOpacity(uint8_t(candy->opacity() + 1));
    if (candy->scale() == 1.f && candy->opacity() == 255) CandyDone();
}

void CottonCandyView::CandyDone() {
    // The fast loop repeats forever, so it has to be stopped before the single slow pass of 3 x
    // 0.3 = 0.9 s, after which the steam sound ends.
    machine->stopAllActions();
    eng::Animation slowDown = ThreeFrames("CottonCandy_Machine_%d.png", 0.3f);
    machine->runAction(eng::sequence(eng::animate(slowDown), eng::callFunc([this] {
                                         StopLoop(steamSoundId);
                                         Reward(kCandyReward);
                                     })));
    // Only the level layer's own actions stop: the shrinking fruit and a
    // bouncing button play on.
    candyFrame->runAction(eng::sequence(eng::fadeTo(1.f, 0), eng::callFunc([this] { stopAllActions(); })));

    probe->setPosition(kParkingPoint);
    // This runs inside a move with the finger still down. With the tag cleared, MachineEnded
    // leaves the stick alone instead of snapping it back to kStick.
    stick->setTag(0);
    stick->setOpacity(kDone);
    // The 130 degree turn cancels the candy's own -130 on the stick, leaving the candy upright.
    // Next appears only when this half-second move is over.
    stick->runAction(eng::sequence(eng::spawn(eng::rotateBy(0.5f, 130.f), eng::moveTo(0.5f, kStickDone)),
                                   eng::callFunc([this] {
                                       magicParticle->setPosition(kMagicDone);
                                       magicParticle->resetSystem();
                                       nextButton->setVisible(true);
                                   })));
}
