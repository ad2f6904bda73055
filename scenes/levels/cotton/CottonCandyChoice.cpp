// CottonCandyView, stages 1 and 2: the fruit strip and the candy popup.
//
//   1. tables
//   2. stage 1: the strip slides past once; a tap chooses a fruit
//   3. stage 2: the popup opens; a touch chooses a kind of candy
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

constexpr eng::Size kStripContent{3500, 500};
constexpr eng::Size kStripView{2000, 550};
constexpr int kStripZ = 4;
// Fruit k is centred at 200 + 250 * (k - 1), so the tenth stands at 2450, well inside the 3500
// wide content.
constexpr float kFruitFirstX = 200.f;
constexpr float kFruitSpacing = 250.f;
constexpr int kFruitTagBase = 2000;
constexpr float kFruitLock = 0.6f;

constexpr eng::Vec2 kPopup{568, 320};
// Entry 0 is filler, so that a candy number from 1 to 5 is also its index here.
constexpr eng::Vec2 kCandyOptions[5 + 1] = {{}, {399, 473}, {727, 473}, {561, 319}, {399, 177}, {727, 177}};
constexpr float kOptionLock = 0.3f;

constexpr eng::Color3B kChosenTint{100, 150, 200};

eng::ActionPtr PopIn(float seconds) { return eng::easeBackOut(eng::scaleTo(seconds, 1.f)); }

}  // namespace

// --- 2. stage 1, the fruit strip --------------------------------------------------------------

void CottonCandyView::CreateFruitStrip() {
    // Touch scrolling stays off until the callback at the end of the opening slide turns it on.
    // The anchor at (0, 0) makes the strip's position its lower left corner, which FruitTap relies
    // on for its frame.
    fruitScroll = eng::ScrollView::create(kStripView);
    fruitScroll->setInnerContainerSize(kStripContent);
    fruitScroll->setAnchorPoint({0, 0});
    fruitScroll->setPosition(0, 0);
    addChild(fruitScroll, kStripZ);
    fruitScroll->setTouchEnabled(false);

    eng::Node* content = fruitScroll->container();
    for (int k = 1; k <= 10; ++k) {
        fruitPanels[k] = AddSprite(content, Numbered("CotonCandy_PanelFruit_%d.png", k),
                                   {kFruitFirstX + kFruitSpacing * (k - 1), kStripContent.height / 2});
        fruitPanels[k]->setTag(kFruitTagBase + k);
        const eng::Size panel = fruitPanels[k]->contentSize();
        // Each fruit has its own tick as a child, so the tick scrolls with the panel. It is kept
        // at scale 0 until that fruit is chosen.
        fruitChecks[k] = AddSprite(fruitPanels[k], "V2_Choose_Fruit_Right.png", {panel.width / 2, panel.height / 2});
        fruitChecks[k]->setScale(0.f);
    }

    // From its last page back to the first fruit, once; then the child may
    // scroll and choose.
    fruitScroll->setContentOffset({-(kStripContent.width - kStripView.width), 0});
    // The steps add up to 0.3 + 1 + 1.05 = 2.35 s. The slide itself is over at 1.3 s. The sequence
    // runs on background because FruitTap tests Busy(background), so one action both times the
    // slide and holds off choices.
    background->runAction(eng::sequence(eng::delay(0.3f),
                                        eng::callFunc([this] { fruitScroll->setContentOffsetInDuration({0, 0}, 1.f); }),
                                        eng::delay(1.f), eng::delay(1.05f),
                                        eng::callFunc([this] { fruitScroll->setTouchEnabled(true); })));
}

// Turns a touch into a fruit number in two tests: first against the visible frame in the layer's
// space, then against each panel in the scrolled content's space.
void CottonCandyView::FruitTap() {
    if (!IsTap() || Busy(background)) return;
    const eng::Rect frame(fruitScroll->position().x, fruitScroll->position().y, kStripView.width, kStripView.height);
    if (!frame.containsPoint(touchPoint)) return;

    // Going through world space takes the scroll offset into account. With the content moved 500
    // to the left, a touch at x = 200 becomes 700, the centre of fruit 3.
    const eng::Vec2 inContent = fruitScroll->container()->convertToNodeSpace(convertToWorldSpace(touchPoint));
    for (int k = 1; k <= 10; ++k) {
        eng::Sprite* chosen = fruitPanels[k];
        // The fruit already chosen carries kChosen and is passed over, so tapping it again neither
        // restarts the lock nor raises itemsApplied.
        if (!chosen->boundingBox().containsPoint(inContent) || chosen->opacity() != kReady) continue;

        WhichCottonCandyFlavour = k;
        background->runAction(eng::delay(kFruitLock));
        // The reset covers all ten, the new choice included, and must come before kChosen is set
        // below. That leaves exactly one fruit marked. Stopping the ticks first keeps an
        // unfinished pop-in from scaling an old tick up again.
        for (int i = 1; i <= 10; ++i) {
            fruitPanels[i]->stopAllActions();
            fruitPanels[i]->setOpacity(kReady);
            if (i != k) fruitPanels[i]->runAction(eng::tintTo(0.3f, 255, 255, 255));
            fruitChecks[i]->stopAllActions();
            fruitChecks[i]->setScale(0.f);
        }
        chosen->setOpacity(kChosen);
        chosen->runAction(eng::tintTo(0.3f, kChosenTint.r, kChosenTint.g, kChosenTint.b));
        fruitChecks[k]->runAction(PopIn(0.3f));

        nextButton->setVisible(true);
        TapSound();
        // The count goes up before the test, so a vocal comes on odd counts: 1, 3, 5. ApplyItem in
        // the decorating stage uses the same counter.
        if (++itemsApplied % 2 == 1) Random_Vocal();
        return;
    }
}

// --- 3. stage 2, the candy popup ----------------------------------------------------------------

void CottonCandyView::CreateCandyPopup() {
    candyPopup = AddSprite(gameLayer, "CottonCandy_Popup.png", kPopup);
    candyPopup->setScale(0.f);
    for (int k = 1; k <= 5; ++k) {
        candyOptions[k] = AddSprite(gameLayer, Numbered("CotonCandy_PopupFlavour_%d.png", k), kCandyOptions[k]);
        candyOptions[k]->setScale(0.f);
    }
    optionCheck = AddSprite(gameLayer, "V2_Choose_Fruit_Right.png", kPopup);
    optionCheck->setScale(0.f);

    PlayEffect(kEntrySound);
    // The options wait for the popup's own 0.3 s pop-in, then follow 0.1 s apart: option 1 starts
    // at 0.4 s and option 5 at 0.8 s.
    candyPopup->runAction(eng::sequence(PopIn(0.3f), eng::callFunc([this] {
                                            for (int k = 1; k <= 5; ++k)
                                                candyOptions[k]->runAction(eng::sequence(
                                                    eng::delay(0.1f * k), PlaySoundAction(kEntrySound), PopIn(0.3f)));
                                        })));
}

// Returns true only when an option took the touch. There is no opacity test here, unlike in
// FruitTap, so touching the chosen option again simply replays its effects.
bool CottonCandyView::CandyOptionTouch(eng::Vec2 location) {
    if (Busy(background)) return false;
    for (int k = 1; k <= 5; ++k) {
        eng::Sprite* chosen = candyOptions[k];
        if (!chosen->boundingBox().containsPoint(location)) continue;

        WhichCottonCandy = k;
        TapSound();
        // The lock lasts as long as the 0.3 s tints below, which are not stopped before new ones
        // are started.
        background->runAction(eng::delay(kOptionLock));
        for (int i = 1; i <= 5; ++i) {
            if (i == k) continue;
            candyOptions[i]->runAction(eng::tintTo(0.3f, 255, 255, 255));
            candyOptions[i]->setOpacity(kReady);
        }
        chosen->setOpacity(kChosen);
        chosen->runAction(eng::tintTo(0.3f, kChosenTint.r, kChosenTint.g, kChosenTint.b));
        // One tick serves all five options. Its old pop-in is stopped and its scale put back to 0
        // before it grows at the new place.
        optionCheck->stopAllActions();
        optionCheck->setPosition(chosen->position());
        optionCheck->setScale(0.f);
        optionCheck->runAction(PopIn(0.3f));
        nextButton->setVisible(true);
        return true;
    }
    return false;
}
