// CottonCandyView, stages 5 and 6: packing the candy and its dish item into the
// bag, then paying with the card; the printed bill completes the level.
//
//   1. tables
//   2. stage 5: set-up, taking, carrying, packing, dropping short
//   3. stage 6: set-up, taking, carrying, the card in the slot, dropping short
#include "engine/Action.h"
#include "engine/Director.h"
#include "game/Globals.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/cotton/CottonCandyParts.h"
#include "scenes/levels/cotton/CottonCandyView.h"
#include "scenes/overlay/SettingPanel.h"

using namespace cotton;

namespace {

// --- 1. tables ---------------------------------------------------------------------

// stage 5
constexpr eng::Vec2 kBagAway{-598, 367};
constexpr eng::Vec2 kBag{202, 367};
constexpr eng::Vec2 kDishAway{-251, 223};
constexpr eng::Vec2 kDish{549, 223};
constexpr eng::Vec2 kDishItemAway{-251, 175};
constexpr eng::Vec2 kDishItemHome{549, 175};
constexpr eng::Vec2 kStandBox{908, 159};
constexpr eng::Vec2 kHolderAbove{907, 1047};
constexpr eng::Vec2 kHolderHome{907, 247};
// Must equal kHolderAbove.y - kHolderHome.y, 1047 - 247 = 800: the holder comes down by a relative
// move, while PackEnded puts it back at kHolderHome, so a mismatch would make it jump.
constexpr float kHolderDrop = 800.f;
constexpr eng::Vec2 kCandyOnHolder{18, 212};       // in the holder's space
constexpr eng::Vec2 kCandyStars{170, 140};         // in the candy's space
constexpr eng::Vec2 kToppingsOnHolder{15, 204};
constexpr eng::Vec2 kPackOnHolder{22, 181};
constexpr float kOnHolderScale = 0.85f;
constexpr float kPackScale = 1.15f;
constexpr int kBagFrontZ = 2;
constexpr int kCarriedZ = 3;
constexpr int kInBagZ = 1;                         // between the two bag parts
constexpr eng::Rect kBagOpening{107, 410, 150, 70};
// With this shift the finger itself needs a y of about 310 to 380 to reach the opening at 410 to
// 480; a finger at (200, 330) puts the probe at (200, 430).
constexpr eng::Vec2 kPackProbe{0, 100};            // the contact point above the finger
constexpr eng::Vec2 kDishItemInBag{188, 441};
constexpr eng::Vec2 kHolderInBag{185, 458};
constexpr eng::Vec2 kBagReward{0, 50};             // above the bag

// stage 6
constexpr eng::Vec2 kBillMachineAway{1624, 353};
constexpr eng::Vec2 kBillMachine{824, 353};
constexpr eng::Vec2 kBill{781, 455};
constexpr eng::Vec2 kCardMachineAway{-392, 270};
constexpr eng::Vec2 kCardMachine{408, 270};
constexpr eng::Vec2 kSuccessLabel{152, 177};       // in the card machine's space
constexpr float kSuccessLabelRotation = 18.f;
constexpr eng::Vec2 kCardAway{-583, 294};
constexpr eng::Vec2 kCardHome{217, 294};
constexpr eng::Rect kCardSlot{300, 215, 50, 10};
// The slot covers x 300 to 350 and y 215 to 225, so a finger at (290, 180) puts the probe at (320,
// 220), inside it.
constexpr eng::Vec2 kCardProbe{30, 40};            // the contact point from the finger
constexpr eng::Vec2 kCardInSlot{313, 165};

constexpr const char* kUseItem = "CottonCandy_UseItems_%d_%d.png";

eng::ActionPtr Slide(eng::Vec2 to) { return eng::easeBackOut(eng::moveTo(0.5f, to)); }

// Builds a fresh action per call, since both bag parts run their own. One beat lasts 0.5 + 0.3 + 1
// = 1.8 s, and equal timings keep the two parts together when they are started together.
eng::ActionPtr BagPulse() {
    return eng::repeatForever(
        eng::sequence(eng::easeBackOut(eng::scaleTo(0.5f, 1.1f)), eng::scaleTo(0.3f, 1.f), eng::delay(1.f)));
}

// Swings between 1 and the given scale once a second. It comes back to 1 whatever the node's scale
// was, so it suits nodes whose resting scale is 1.
eng::ActionPtr SteadyPulse(float to) {
    return eng::repeatForever(eng::sequence(eng::scaleTo(0.5f, to), eng::scaleTo(0.5f, 1.f)));
}

}  // namespace

// --- 2. stage 5, packing ------------------------------------------------------------------

void CottonCandyView::CreatePacking() {
    bagBack = AddSprite(gameLayer, "CottonCandy_Bag_1.png", kBagAway);
    dish = AddSprite(gameLayer, "CotttonCandy_Dish.png", kDishAway);
    useItem1 = AddSprite(gameLayer, Numbered(kUseItem, 1, ChosenItem(1)), kDishItemAway);
    // Anchored at the bottom centre, so its position is its foot and the pulse grows it upwards
    // from the dish.
    useItem1->setAnchorPoint({0.5f, 0.f});
    useItem1->setOpacity(kWaiting);
    useItem1->setTag(0);

    standBox = AddSprite(gameLayer, "CottonCandy_CandyStandBox.png", kStandBox);
    standBox->setAnchorPoint({0.5f, 0.f});
    standBox->setScale(0.f);

    // The holder is the parent of the candy, useItem3, useItem4 and the pack. Dragging, scaling or
    // packing this one node carries them along, and their positions are in its space.
    useItem2 = AddSprite(gameLayer, Numbered(kUseItem, 2, ChosenItem(2)), kHolderAbove);
    useItem2->setAnchorPoint({0.5f, 0.f});
    useItem2->setOpacity(kWaiting);
    useItem2->setTag(0);
    candy = AddSprite(useItem2, Numbered("CottonCandy_UseCandy_%d_%d.png", CandyKind(), Flavour()), kCandyOnHolder);
    candy->setScale(kOnHolderScale);
    candyStars = AddParticle(candy, "CandyStarParticle.plist", kCandyStars, 10);
    useItem3 = AddSprite(useItem2, Numbered(kUseItem, 3, ChosenItem(3)), kToppingsOnHolder);
    useItem3->setScale(kOnHolderScale);
    useItem4 = AddSprite(useItem2, Numbered(kUseItem, 4, ChosenItem(4)), kToppingsOnHolder);
    useItem4->setScale(kOnHolderScale);
    candyPack = AddSprite(useItem2, "CottonCandy_CandyPack.png", kPackOnHolder);
    candyPack->setScale(kPackScale);

    bagFront = AddSprite(gameLayer, "CottonCandy_Bag_2.png", kBagAway, kBagFrontZ);

    standBox->runAction(eng::easeBackOut(eng::scaleTo(0.5f, 1.f)));
    // The stand has finished growing at 0.5 s, before the holder lands at 0.3 + 0.3 = 0.6 s. The
    // squash to 0.9 and back takes 0.7 s more, so the holder can be taken after about 1.3 s.
    useItem2->runAction(eng::sequence(eng::delay(0.3f), eng::moveBy(0.3f, {0, -kHolderDrop}),
                                      eng::easeBackOut(eng::scaleTo(0.5f, 0.9f)), eng::scaleTo(0.2f, 1.f),
                                      eng::callFunc([this] {
                                          useItem2->setOpacity(kReady);
                                          StartIdlePulse(useItem2);
                                      })));
    bagBack->runAction(Slide(kBag));
    bagFront->runAction(Slide(kBag));
    dish->runAction(Slide(kDish));
    useItem1->runAction(eng::sequence(Slide(kDishItemHome), eng::callFunc([this] {
                                          useItem1->setOpacity(kReady);
                                          StartIdlePulse(useItem1);
                                      })));
}

// Runs until PackBegan stops it; PackEnded starts it again. The dish item's round lasts 2 + 0.8 +
// 3 = 5.8 s and the holder's 1 + 0.8 + 2 = 3.8 s. Callers hand the item over at scale 1 with no
// pulse running.
void CottonCandyView::StartIdlePulse(eng::Sprite* item) {
    // The dish item and the holder breathe out of step.
    const bool dishItem = item == useItem1;
    item->runAction(eng::repeatForever(eng::sequence(eng::delay(dishItem ? 2.f : 1.f),
                                                     eng::easeBackOut(eng::scaleTo(0.5f, 1.1f)),
                                                     eng::scaleTo(0.3f, 1.f), eng::delay(dishItem ? 3.f : 2.f))));
}

// The tag is the record of what is held. Null means nothing is being dragged, which is also the
// case after PackItem even though the finger is still down.
eng::Sprite* CottonCandyView::HeldItem() const {
    if (useItem1->tag() == 1) return useItem1;
    if (useItem2->tag() == 1) return useItem2;
    return nullptr;
}

void CottonCandyView::PackBegan(eng::Vec2 location) {
    // Holds to one item at a time: with two tags set, HeldItem would see only useItem1.
    if (HeldItem()) return;
    for (eng::Sprite* item : {useItem1, useItem2}) {
        // Skips an item still arriving (kWaiting) or already in the bag (kDone). Where the two
        // boxes overlap, useItem1 wins because it is tried first.
        if (item->opacity() != kReady || !item->boundingBox().containsPoint(location)) continue;
        bagBack->runAction(BagPulse());
        bagFront->runAction(BagPulse());
        TapSound();
        item->setTag(1);
        gameLayer->reorderChild(item, kCarriedZ);
        // The idle pulse may be caught in mid-swell, so the scale is put back to 1 by hand after
        // stopping it.
        item->stopAllActions();
        item->setScale(1.f);
        HideIndication();
        return;
    }
}

void CottonCandyView::PackMoved(eng::Vec2 location) {
    eng::Sprite* item = HeldItem();
    if (!item) return;
    item->setPosition(location);
    probe->setPosition(location + kPackProbe);
    if (probe->boundingBox().intersectsRect(kBagOpening)) PackItem(item);
}

void CottonCandyView::PackItem(eng::Sprite* item) {
    gameLayer->reorderChild(item, kInBagZ);
    for (eng::Sprite* bag : {bagBack, bagFront}) {
        bag->stopAllActions();
        bag->setScale(1.f);
    }
    // Further moves of this touch, and the lift in PackEnded, now find no held item, so the packed
    // item is neither dragged out nor sent home.
    item->setTag(0);
    item->setOpacity(kDone);
    probe->setPosition(kParkingPoint);

    // Set at the mouth of the bag, then sunk 100 lower while shrinking: the dish item goes from y
    // 441 to 341, the holder from 458 to 358.
    item->setPosition(item == useItem1 ? kDishItemInBag : kHolderInBag);
    item->runAction(eng::spawn(eng::moveBy(0.5f, {0, -100}), eng::scaleTo(0.5f, 0.7f)));
    RewardStep(bagBack->position() + kBagReward);
    Random_Vocal();

    // Each item counts once as it goes in; the stage is done with the second.
    if (++packedCount == 2) StageDone();
}

void CottonCandyView::PackEnded() {
    eng::Sprite* item = HeldItem();
    if (!item) return;
    for (eng::Sprite* bag : {bagBack, bagFront}) {
        bag->stopAllActions();
        bag->setScale(1.f);
    }
    probe->setPosition(kParkingPoint);
    // A jump, not a slide, so the item is at rest at once; it is still kReady and can be taken
    // again right away.
    item->setPosition(item == useItem1 ? kDishItemHome : kHolderHome);
    item->setTag(0);
    StartIdlePulse(item);
}

// --- 3. stage 6, paying ---------------------------------------------------------------------

void CottonCandyView::CreatePaying() {
    billMachine = AddSprite(gameLayer, "Bill_Machine.png", kBillMachineAway);
    billMachine->runAction(Slide(kBillMachine));
    bill = AddSprite(gameLayer, "CottonCandy_Bill_1.png", kBill);
    bill->setVisible(false);

    cardMachine = AddSprite(gameLayer, "Card_Machin.png", kCardMachineAway);
    cardMachine->runAction(Slide(kCardMachine));
    successLabel = eng::Label::create("Transaction\nSuccess..", "Quintara.ttf", 13.f);
    successLabel->setTextColor(eng::Color3B::black());
    successLabel->setPosition(kSuccessLabel);
    successLabel->setRotation(kSuccessLabelRotation);
    successLabel->setVisible(false);
    // The label rides in with the card machine as its child and pulses while still hidden, so
    // CardIn only has to make it visible.
    cardMachine->addChild(successLabel);
    successLabel->runAction(SteadyPulse(0.95f));

    bankCard = AddSprite(gameLayer, "Bill_Card_1.png", kCardAway);
    bankCard->setOpacity(kWaiting);
    bankCard->setTag(0);
    bankCard->runAction(eng::sequence(Slide(kCardHome), eng::callFunc([this] {
                                          bankCard->setOpacity(kReady);
                                          StartCardPulse();
                                      })));
}

void CottonCandyView::StartCardPulse() { bankCard->runAction(SteadyPulse(1.1f)); }

void CottonCandyView::PayBegan(eng::Vec2 location) {
    if (bankCard->opacity() != kReady || bankCard->tag() == 1 || !bankCard->boundingBox().containsPoint(location))
        return;
    bankCard->setTag(1);
    TapSound();
    bankCard->stopAllActions();
    bankCard->setScale(1.f);
    // The slot is marked only while the card is held; CardIn and PayEnded take the mark off.
    CallIndication(4);
}

void CottonCandyView::PayMoved(eng::Vec2 location) {
    if (bankCard->tag() != 1) return;
    bankCard->setPosition(location);
    probe->setPosition(location + kCardProbe);
    if (probe->boundingBox().intersectsRect(kCardSlot)) CardIn();
}

// The card goes in, the bill prints, and a second after the last line the
// level is complete. The bill's pulse runs on its own, so the printing
// sequence always reaches its end.
void CottonCandyView::CardIn() {
    HideIndication();
    // Cleared while the finger is still down, so later moves and PayEnded leave the card in the
    // slot; kDone keeps PayBegan from taking it again.
    bankCard->setTag(0);
    bankCard->setOpacity(kDone);
    bankCard->setPosition(kCardInSlot);
    probe->setPosition(kParkingPoint);
    PlayEffect("ATMCardEnterSound.mp3");

    // The card's frames take 3 x 0.3 = 0.9 s, and after 1 s more the payment shows as done. The
    // bill then takes 0.5 s of waiting, 3 s of printing and 1 s of rest before its reward;
    // LevelComplete follows a second later, about 7.4 s after the card went in.
    bankCard->runAction(eng::sequence(
        eng::animate(ThreeFrames("Bill_Card_%d.png", 0.3f)), eng::delay(1.f), eng::callFunc([this] {
            successLabel->setVisible(true);
            Reward(cardMachine->position());
            bill->setVisible(true);
            bill->runAction(eng::sequence(
                eng::delay(0.5f), eng::callFunc([this] { billSoundId = PlayLoopedEffect("BillEnter.mp3"); }),
                eng::animate(ThreeFrames("CottonCandy_Bill_%d.png", 1.f)), eng::delay(1.f), eng::callFunc([this] {
                    // Comes before Reward, because StopLoop silences every effect, not just this
                    // loop.
                    StopLoop(billSoundId);
                    Reward(bill->position());
                    bill->runAction(SteadyPulse(1.1f));
                }),
                eng::delay(1.f), eng::callFunc([this] { LevelComplete(true); })));
        })));
}

void CottonCandyView::PayEnded() {
    if (bankCard->tag() != 1) return;
    HideIndication();
    probe->setPosition(kParkingPoint);
    bankCard->setTag(0);
    bankCard->setPosition(kCardHome);
    StartCardPulse();
}
