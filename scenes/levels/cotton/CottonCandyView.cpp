// CottonCandyView, the frame every stage shares: the layout, the set-up of the
// stage WhichInnerLevel names, the touch routing, the Next button, the hints
// and the rewards.
//
//   1. layout tables
//   2. the choices as read
//   3. set-up: counters, background, frame nodes, the stage's nodes
//   4. touch handlers and the Next button
//   5. hints, rewards, the end of a stage
//   6. state dump
#include "scenes/levels/cotton/CottonCandyView.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "scenes/levels/cotton/CottonCandyParts.h"
#include "scenes/overlay/SettingPanel.h"

using namespace cotton;

namespace {

// --- 1. layout tables ----------------------------------------------------------------

constexpr eng::Vec2 kNextButton{1083, 582};        // + (2 x X inset, GameLayerPositionY)
constexpr eng::Vec2 kBackgroundFront{568, 144};
constexpr eng::Vec2 kMagicStart{568, 820};
constexpr eng::Vec2 kHandFruitTarget{566, 425};    // hint 1: the jar over the bowl
constexpr eng::Vec2 kHandStickTarget{570, 430};    // hint 3: the stick into the bowl
constexpr eng::Vec2 kMarkSwitch{580, 248};         // hint 2: the machine's switch
constexpr eng::Vec2 kMarkCardSlot{340, 218};       // hint 4: the card slot

constexpr int kNextZ = 10;
constexpr int kHintZ = 100;
constexpr int kParticleZ = 30;
constexpr int kProbeZ = -1;

constexpr float kLowestDragY = 120.f;
constexpr float kTapDistance = 10.f;
constexpr float kBounce = 0.12f;

int InRange(int value, int last) { return value >= 1 && value <= last ? value : 1; }

}  // namespace

// --- 2. the choices as read ---------------------------------------------------------------

int CottonCandyView::Stage() { return InRange(WhichInnerLevel, 6); }
int CottonCandyView::Flavour() { return InRange(WhichCottonCandyFlavour, 10); }
int CottonCandyView::CandyKind() { return InRange(WhichCottonCandy, 5); }
int CottonCandyView::ChosenItem(int category) { return InRange(CandyItemMaintain[category], 10); }

// --- 3. set-up ---------------------------------------------------------------------------

void CottonCandyView::SetCounters() {
    // A stage out of range starts the level from its first stage.
    WhichInnerLevel = Stage();
    itemsApplied = 0;
    toolCategory = 0;
    itemListOpen = false;
    decorationDone = false;
    packedCount = 0;
}

void CottonCandyView::CreateBackground() { background = AddSprite(gameLayer, "CotonCandy_BG.png", kDesignCentre); }

void CottonCandyView::CreatePlayNodes() {
    const float frameScale = design::frameScale();

    nextButton = AddSprite(gameLayer, "NextBtn.png",
                           {kNextButton.x + 2 * LongdeviceScaleXDiff, kNextButton.y + GameLayerPositionY}, kNextZ);
    nextButton->setScale(frameScale);
    nextButton->setVisible(false);
    nextButtonParticle = eng::ParticleSystem::create("NextBtnParticle.plist");
    const eng::Size next = nextButton->contentSize();
    nextButtonParticle->setPosition(next.width / 2, next.height / 2);
    nextButton->addChild(nextButtonParticle, 1);

    hand = AddSprite(gameLayer, "Common_hand.png", kParkingPoint, kHintZ);
    roundMark = AddSprite(gameLayer, "RoundIndication.png", kParkingPoint, kHintZ);
    roundMark->setVisible(false);
    roundMark->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(1.f, 0.9f), eng::scaleTo(1.f, 1.f))));

    backgroundFront = AddSprite(gameLayer, "CotonCandy_BGFront.png", kBackgroundFront);

    switch (Stage()) {
        case 1: CreateFruitStrip(); break;
        case 2: CreateCandyPopup(); break;
        case 3: CreateMachine(); break;
        case 4: CreateDecoration(); break;
        case 5: CreatePacking(); break;
        case 6: CreatePaying(); break;
        default: break;
    }

    magicParticle = AddIdleParticle(gameLayer, "MagicParticle.plist", kMagicStart, kParticleZ);

    probe = AddProbe(gameLayer, kProbeZ);
}

// --- 4. touch handlers and the Next button ---------------------------------------------------

void CottonCandyView::onTouchBegan(eng::Vec2 location) {
    touchStart = touchPoint;
    if (NextTap(location)) return;
    switch (Stage()) {
        case 2: CandyOptionTouch(location); break;
        case 3: MachineBegan(location); break;
        case 4: CategoryTouch(location); break;
        case 5: PackBegan(location); break;
        case 6: PayBegan(location); break;
        default: break;  // the strip is chosen from when the finger lifts
    }
}

void CottonCandyView::onTouchMoved(eng::Vec2 location) {
    location.y = std::max(location.y, kLowestDragY);
    switch (Stage()) {
        case 3: MachineMoved(location); break;
        case 5: PackMoved(location); break;
        case 6: PayMoved(location); break;
        default: break;
    }
}

void CottonCandyView::onTouchEnded(eng::Vec2 location) {
    (void)location;
    switch (Stage()) {
        case 1: FruitTap(); break;
        case 3: MachineEnded(); break;
        case 4: ItemTap(); break;
        case 5: PackEnded(); break;
        case 6: PayEnded(); break;
        default: break;
    }
}

// The bounce, then the next stage's scene in place of this one. The running
// bounce and the hidden button keep a second tap from skipping a stage.
bool CottonCandyView::NextTap(eng::Vec2 location) {
    if (!nextButton->isVisible() || Busy(nextButton) || !nextButton->boundingBox().containsPoint(location))
        return false;
    Random_Vocal();
    TapSound();
    const float rx = design::frameXRatio(), ry = design::frameYRatio();
    nextButton->runAction(eng::sequence(eng::scaleTo(kBounce, 1.1f * rx, 0.9f * ry),
                                        eng::scaleTo(kBounce, 0.9f * rx, 1.1f * ry),
                                        eng::scaleTo(kBounce, design::frameScale()), eng::hide(),
                                        eng::callFunc([] {
                                            ++WhichInnerLevel;
                                            eng::Director::instance().replaceScene(
                                                createLevelScene<CottonCandyView>());
                                        })));
    return true;
}

bool CottonCandyView::IsTap() const { return touchPoint.distance(touchStart) < kTapDistance; }

// --- 5. hints, rewards, the end of a stage ---------------------------------------------------

// A new hint always replaces the hand's old gesture, so gestures never pile up.
void CottonCandyView::CallIndication(int n) {
    hand->stopAllActions();
    hand->setPosition(kParkingPoint);
    const auto gesture = [this](eng::Vec2 from, eng::Vec2 to) {
        hand->setPosition(from);
        hand->runAction(
            eng::repeatForever(eng::sequence(eng::moveTo(1.f, to), eng::delay(0.2f), eng::place(from))));
    };
    switch (n) {
        case 1: gesture(fruitPanel->position(), kHandFruitTarget); break;
        case 2:
            roundMark->setPosition(kMarkSwitch);
            roundMark->setVisible(true);
            break;
        case 3: gesture(stick->position(), kHandStickTarget); break;
        case 4:
            roundMark->setPosition(kMarkCardSlot);
            roundMark->setVisible(true);
            break;
        default: break;
    }
}

void CottonCandyView::HideIndication() {
    hand->stopAllActions();
    hand->setPosition(kParkingPoint);
    roundMark->setVisible(false);
}

void CottonCandyView::Reward(eng::Vec2 point) {
    RewardStep(point);
    Random_Vocal();
}

void CottonCandyView::StageDone() {
    ++countViewDone;
    PlayEffect("cheer.mp3");
    confettiParticle->resetSystem();
    nextButton->setVisible(true);
}

// The design stops every effect here; the loop is taken off the level's list
// first, so the frame does not stop it twice.
void CottonCandyView::StopLoop(unsigned& id) {
    StopEffect(id);
    id = 0;
    eng::Director::instance().audio().stopAllEffects();
}

// --- 6. state dump ---------------------------------------------------------------------------

void CottonCandyView::inspect(eng::Inspector& out) const {
    LevelFrame::inspect(out);
    out.node("background", background);
    out.node("backgroundFront", backgroundFront);
    out.node("nextButton", nextButton);
    out.node("nextButtonParticle", nextButtonParticle);
    out.node("hand", hand);
    out.node("roundMark", roundMark);
    out.node("probe", probe);
    out.node("magicParticle", magicParticle);
    out.point("touchStart", touchStart);
    out.number("itemsApplied", itemsApplied);

    out.node("fruitScroll", fruitScroll);
    out.nodesFrom1("fruitPanels", fruitPanels);
    out.nodesFrom1("fruitChecks", fruitChecks);
    if (fruitScroll) {
        out.point("fruitScrollOffset", fruitScroll->contentOffset());
        out.boolean("fruitScrollTouch", fruitScroll->isTouchEnabled());
    }

    out.node("candyPopup", candyPopup);
    out.nodesFrom1("candyOptions", candyOptions);
    out.node("optionCheck", optionCheck);

    out.node("machine", machine);
    out.node("fruitInMachine", fruitInMachine);
    out.node("candyFrame", candyFrame);
    out.node("stick", stick);
    out.node("candy", candy);
    out.node("candyStars", candyStars);
    out.node("fruitPanel", fruitPanel);
    out.node("fruitPanelTop", fruitPanelTop);
    out.node("fruitFall", fruitFall);

    out.node("standBack", standBack);
    out.node("standFront", standFront);
    out.node("dish", dish);
    out.node("useItem1", useItem1);
    out.node("useItem2", useItem2);
    out.node("useItem3", useItem3);
    out.node("useItem4", useItem4);
    out.node("toolPanel", toolPanel);
    out.nodesFrom1("toolButtons", toolButtons);
    out.node("itemPanel", itemPanel);
    out.node("itemScroll", itemScroll);
    out.nodesFrom1("itemButtons", itemButtons);
    out.number("toolCategory", toolCategory);
    out.boolean("itemListOpen", itemListOpen);
    out.boolean("decorationDone", decorationDone);
    if (itemScroll) {
        out.point("itemScrollOffset", itemScroll->contentOffset());
        out.boolean("itemScrollTouch", itemScroll->isTouchEnabled());
    }

    out.node("bagBack", bagBack);
    out.node("bagFront", bagFront);
    out.node("standBox", standBox);
    out.node("candyPack", candyPack);
    out.number("packedCount", packedCount);

    out.node("billMachine", billMachine);
    out.node("bill", bill);
    out.node("cardMachine", cardMachine);
    out.node("successLabel", successLabel);
    out.node("bankCard", bankCard);
}
