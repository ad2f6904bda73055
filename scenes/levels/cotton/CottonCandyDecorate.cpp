// CottonCandyView, stage 4: decorating the candy. A category button on the left
// slides the item list in on the right; a tap on an item puts it on the candy.
// The stage is done once every category has an item.
//
//   1. tables
//   2. set-up: the stand and the candy, the dish, the two panels
//   3. choosing a category; PanelInOut() and the list's tease
//   4. applying an item
#include "engine/Action.h"
#include "engine/Director.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/cotton/CottonCandyParts.h"
#include "scenes/levels/cotton/CottonCandyView.h"
#include "scenes/overlay/SettingPanel.h"

using namespace cotton;

namespace {

// --- 1. tables ---------------------------------------------------------------------

constexpr float kRaise = 15.f;                     // the panel and Next sit higher here
constexpr eng::Vec2 kStand{702, 175};
constexpr eng::Vec2 kHolder{701, 229};
constexpr eng::Vec2 kCandyOnHolder{20, 221};       // in the holder's space
constexpr eng::Vec2 kCandyStars{170, 140};         // in the candy's space
constexpr eng::Vec2 kMagicOnCandy{701, 459};
constexpr eng::Vec2 kTopping3{704, 444};
constexpr eng::Vec2 kTopping4{704, 465};
constexpr eng::Vec2 kDishAway{-438, 223};
constexpr eng::Vec2 kDish{362, 223};
constexpr eng::Vec2 kDishItem{360, 175};
constexpr eng::Vec2 kToolPanelAway{-483, 280};
constexpr eng::Vec2 kToolPanel{17, 280};           // - 2 x X inset
// The four buttons stand at y = 471, 341, 211 and 81.
constexpr eng::Vec2 kFirstToolButton{55, 471};     // - 2 x X inset; 130 apart downwards
constexpr float kToolButtonSpacing = 130.f;
constexpr eng::Vec2 kItemPanelView{1130, 280};     // view-scaled, + (500, Y inset): off screen
constexpr float kItemPanelSlide = 500.f;           // + 1.5 x X inset
constexpr float kListHeight = 1500.f;
constexpr float kListViewHeight = 460.f;
constexpr eng::Vec2 kListInPanel{-40, 40};
constexpr int kListZ = 4;
// Item k is centred at 1450 - 150 * (k - 1), from 1450 for the first down to 100 for the tenth,
// which fits the list height of 1500. Change the spacing, the first y and the height together.
constexpr float kFirstItemY = 1450.f;
constexpr float kItemSpacing = 150.f;
constexpr int kItemTagBase = 2000;

// Has to outlast the button's 0.6 s bounce plus the panel's slide out and in, 1.0 s, because
// ListTease puts its own lock on background only at about 1.6 s. A shorter lock would let touches
// through while the list is moving.
constexpr float kCategoryLock = 2.f;
// Shorter than the 0.6 s Pop, so another item can be applied while the last one is still moving;
// ApplyItem stops the old actions for that reason.
constexpr float kItemLock = 0.3f;
constexpr eng::Color3B kChosenTint{100, 150, 200};
constexpr eng::Vec2 kToppingReward{0, 180};        // above the holder

constexpr const char* kUseItem = "CottonCandy_UseItems_%d_%d.png";

eng::ActionPtr PopIn(float seconds) { return eng::easeBackOut(eng::scaleTo(seconds, 1.f)); }

// An applied item: up a little past its size and back.
eng::ActionPtr Pop() {
    // Both targets are absolute, so the item ends at scale 1 from whatever scale it starts: the
    // dish item grows from 0, the others swell from their present size.
    return eng::sequence(eng::easeBackIn(eng::scaleTo(0.3f, 1.05f)), eng::scaleTo(0.3f, 1.f));
}

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void CottonCandyView::CreateDecoration() {
    // These shifts are added to the current positions, so a second call would raise the panel and
    // the button by another 15.
    settingPanel->setPosition(settingPanel->position() + eng::Vec2{0, kRaise});
    nextButton->setPosition(nextButton->position() + eng::Vec2{0, kRaise});

    // The stand is in two parts, with the holder and candy created between them. The bottom-centre
    // anchors let each piece grow upwards from its foot as it scales from 0.
    standBack = AddSprite(gameLayer, "CotttonCandyStand_1.png", kStand);
    standBack->setAnchorPoint({0.5f, 0.f});
    standBack->setScale(0.f);

    useItem2 = AddSprite(gameLayer, Numbered(kUseItem, 2, 1), kHolder);
    useItem2->setAnchorPoint({0.5f, 0.f});
    useItem2->setScale(0.f);
    // The holder is on show from the start, so visibility cannot tell whether category 2 has been
    // chosen. Its opacity does that instead: kWaiting here, kFilled once ApplyItem has given it an
    // item.
    useItem2->setOpacity(kWaiting);
    // The candy is a child of the holder, so it grows with it and takes part in each later Pop of
    // category 2.
    candy = AddSprite(useItem2, Numbered("CottonCandy_UseCandy_%d_%d.png", CandyKind(), Flavour()), kCandyOnHolder);
    candyStars = AddParticle(candy, "CandyStarParticle.plist", kCandyStars, 10);

    standFront = AddSprite(gameLayer, "CotttonCandyStand_2.png", kStand);
    standFront->setAnchorPoint({0.5f, 0.f});
    standFront->setScale(0.f);

    PlayEffect(kEntrySound);
    standBack->runAction(PopIn(0.5f));
    // The entrance is chained: the stand until 0.5 s, then the holder with the candy until 1.0 s,
    // then the particles. Only standFront carries the chain, as both parts of the stand take the
    // same time.
    standFront->runAction(eng::sequence(PopIn(0.5f), eng::callFunc([this] {
                                            useItem2->runAction(eng::sequence(PopIn(0.5f), eng::callFunc([this] {
                                                magicParticle->setPosition(kMagicOnCandy);
                                                magicParticle->resetSystem();
                                            })));
                                        })));

    // For the two toppings and the dish item, being visible means that the category has an item.
    // ApplyItem reads these flags to decide when the stage is done, so they must start hidden.
    useItem3 = AddSprite(gameLayer, Numbered(kUseItem, 3, 1), kTopping3);
    useItem3->setVisible(false);
    useItem4 = AddSprite(gameLayer, Numbered(kUseItem, 4, 1), kTopping4);
    useItem4->setVisible(false);

    dish = AddSprite(gameLayer, "CotttonCandy_Dish.png", kDishAway);
    dish->runAction(eng::easeBackOut(eng::moveTo(0.5f, kDish)));
    useItem1 = AddSprite(gameLayer, Numbered(kUseItem, 1, 1), kDishItem);
    useItem1->setAnchorPoint({0.5f, 0.f});
    useItem1->setScale(0.f);
    useItem1->setVisible(false);

    const float insetX = LongdeviceScaleXDiff;
    toolPanel = AddSprite(gameLayer, "DP_Side_Panel.png", kToolPanelAway);
    // The callback runs when the 0.5 s move ends, by which time the loop below has created the
    // buttons it uses. Button 1 starts at 0.6 s and button 4 at 0.9 s.
    toolPanel->runAction(eng::sequence(
        eng::easeBackOut(eng::moveTo(0.5f, {kToolPanel.x - 2 * insetX, kToolPanel.y})), eng::callFunc([this] {
            for (int k = 1; k <= 4; ++k)
                toolButtons[k]->runAction(
                    eng::sequence(eng::delay(0.1f * k), PlaySoundAction(kEntrySound), PopIn(0.3f)));
        })));
    for (int k = 1; k <= 4; ++k) {
        toolButtons[k] =
            AddSprite(gameLayer, Numbered("CottonCandy_PanelTool_%d.png", k),
                      {kFirstToolButton.x - 2 * insetX, kFirstToolButton.y - kToolButtonSpacing * (k - 1)});
        toolButtons[k]->setScale(0.f);
    }

    // The item list, on the level layer, waits off screen to the right.
    const eng::Vec2 panelAt = design::viewPoint(kItemPanelView.x, kItemPanelView.y);
    itemPanel = AddSprite(this, "DP_Side_Panel.png", {panelAt.x + kItemPanelSlide, panelAt.y + LongdeviceScaleYDiff});
    const eng::Size panel = itemPanel->contentSize();
    itemScroll = eng::ScrollView::create({panel.width, kListViewHeight});
    itemScroll->setInnerContainerSize({panel.width - 20, kListHeight});
    itemScroll->setAnchorPoint({0, 0});
    itemScroll->setPosition(kListInPanel);
    itemPanel->addChild(itemScroll, kListZ);
    eng::Node* list = itemScroll->container();
    for (int k = 1; k <= 10; ++k) {
        // Category 1's pictures only stand in at first: FillItemList sets the textures for the
        // chosen category before the panel first slides in.
        itemButtons[k] = AddSprite(list, Numbered("CottonCandy_PanelTool_1_%d.png", k),
                                   {(panel.width - 20) / 2, kFirstItemY - kItemSpacing * (k - 1)});
        itemButtons[k]->setTag(kItemTagBase + k);
    }
}

// --- 3. choosing a category ------------------------------------------------------------------

bool CottonCandyView::CategoryTouch(eng::Vec2 location) {
    if (Busy(background)) return false;
    for (int k = 1; k <= 4; ++k) {
        eng::Sprite* button = toolButtons[k];
        // The category already open carries kChosen and is skipped, so touching it again does not
        // slide the list out and reload it.
        if (!button->boundingBox().containsPoint(location) || button->opacity() != kReady) continue;

        for (int i = 1; i <= 4; ++i) {
            toolButtons[i]->setOpacity(kReady);
            toolButtons[i]->setColor(eng::Color3B::white());
        }
        button->setOpacity(kChosen);
        button->runAction(eng::tintTo(0.5f, 200, 200, 200));

        // Must be set before the bounce ends, since PanelInOut fills the list from toolCategory
        // 0.6 s later. The lock keeps ItemTap from pairing the new category with the old list in
        // between.
        toolCategory = k;
        background->runAction(eng::delay(kCategoryLock));
        TapSound();
        button->runAction(eng::sequence(eng::easeBackOut(eng::scaleTo(0.3f, 0.9f)), eng::scaleTo(0.3f, 1.f),
                                        eng::callFunc([this] { PanelInOut(); })));
        return true;
    }
    return false;
}

// The first category slides the list in; a later one slides it out, fills it
// with the new category's items and slides it back.
void CottonCandyView::PanelInOut() {
    PlayEffect("Panel Entry.mp3");
    // The panel waits 500 to the right of its place. Without an inset it slides exactly that far;
    // with an X inset of 40 it slides 560 and so ends 60 further left.
    const float slide = kItemPanelSlide + 1.5f * LongdeviceScaleXDiff;
    if (!itemListOpen) {
        itemListOpen = true;
        FillItemList();
        itemPanel->runAction(eng::sequence(eng::easeBackOut(eng::moveBy(0.5f, {-slide, 0})),
                                           eng::callFunc([this] { ListTease(); })));
        return;
    }
    // The list is refilled between the two moves, while the panel is out, so the change of
    // pictures is not seen. The moves are relative and equal, which brings the panel back to the
    // same spot.
    itemPanel->runAction(eng::sequence(eng::moveBy(0.5f, {slide, 0}), eng::callFunc([this] { FillItemList(); }),
                                       eng::easeBackOut(eng::moveBy(0.5f, {-slide, 0})),
                                       eng::callFunc([this] { ListTease(); })));
}

// Clears the chosen mark along with the old pictures, so a category opened again shows all its
// items as ready. Scrolling is switched off here and comes back at the end of ListTease.
void CottonCandyView::FillItemList() {
    for (int k = 1; k <= 10; ++k) {
        itemButtons[k]->setTexture(Numbered("CottonCandy_PanelTool_%d_%d.png", toolCategory, k));
        itemButtons[k]->setOpacity(kReady);
    }
    itemScroll->setTouchEnabled(false);
    // Shows the top of the list. With 460 of 1500 in view that is an offset of 460 - 1500 = -1040,
    // which brings items 1 to 3 into view; offset 0 shows the bottom, with items 8 to 10.
    itemScroll->setContentOffset({0, itemScroll->minContainerOffset().y});
}

// From the top of the list to its bottom, once; input stays locked meanwhile.
void CottonCandyView::ListTease() {
    // Runs for 2.35 s on background, which is what keeps CategoryTouch and ItemTap from acting.
    // The scroll ends at 1.3 s and the list is left at its bottom.
    background->runAction(eng::sequence(eng::delay(0.3f),
                                        eng::callFunc([this] { itemScroll->setContentOffsetInDuration({0, 0}, 1.f); }),
                                        eng::delay(1.f), eng::delay(1.05f),
                                        eng::callFunc([this] { itemScroll->setTouchEnabled(true); })));
}

// --- 4. applying an item -----------------------------------------------------------------------

void CottonCandyView::ItemTap() {
    // The range test also lets the switch in ApplyItem treat its default as category 4.
    if (!IsTap() || Busy(background) || toolCategory < 1 || toolCategory > 4) return;
    const eng::Vec2 world = convertToWorldSpace(touchPoint);
    const eng::Vec2 inPanel = itemPanel->convertToNodeSpace(world);
    const eng::Size view = itemScroll->viewSize();
    // The scroll view is a child of the panel, so its frame is tested in the panel's space. Items
    // scrolled out of view still have bounding boxes in the list, and this test keeps them from
    // being hit.
    const eng::Rect frame(itemScroll->position().x, itemScroll->position().y, view.width, view.height);
    if (!frame.containsPoint(inPanel)) return;

    // In the list's space the scroll offset is already included: at offset -1040, a touch 100
    // above the view's lower edge is at y = 1140, close to item 3 at 1150.
    const eng::Vec2 inList = itemScroll->container()->convertToNodeSpace(world);
    for (int k = 1; k <= 10; ++k) {
        if (itemButtons[k]->boundingBox().containsPoint(inList) && itemButtons[k]->opacity() == kReady) {
            ApplyItem(k);
            return;
        }
    }
}

void CottonCandyView::ApplyItem(int k) {
    background->runAction(eng::delay(kItemLock));
    // All marks are cleared before the new one is set, so one item at most is kChosen. ItemTap
    // skips that one until another item is picked or the list is refilled.
    for (int i = 1; i <= 10; ++i) itemButtons[i]->setOpacity(kReady);
    eng::Sprite* entry = itemButtons[k];
    entry->setOpacity(kChosen);
    TapSound();
    entry->stopAllActions();
    entry->runAction(eng::sequence(eng::tintTo(0.6f, kChosenTint.r, kChosenTint.g, kChosenTint.b),
                                   eng::tintTo(0.6f, 254, 254, 254)));
    if (++itemsApplied % 2 == 1) Random_Vocal();

    const int category = toolCategory;
    eng::Sprite* item = nullptr;
    eng::Vec2 rewardAt;
    // Both toppings take their reward point from the holder, not from their own sprites: (701,
    // 229) plus 180 upwards gives (701, 409).
    switch (category) {
        case 1:
            item = useItem1;
            rewardAt = useItem1->position() + eng::Vec2{0, 30};
            break;
        case 2:
            item = useItem2;
            rewardAt = useItem2->position();
            break;
        case 3:
            item = useItem3;
            rewardAt = useItem2->position() + kToppingReward;
            break;
        default:
            item = useItem4;
            rewardAt = useItem2->position() + kToppingReward;
            break;
    }
    item->setTexture(Numbered(kUseItem, category, k));
    // Sets the flag that the test for completion reads below, so it has to happen before that test
    // for the present item to count.
    if (category == 2) {
        item->setOpacity(kFilled);
    } else {
        item->setVisible(true);
    }
    // A Pop from an item applied just before may still be running; stopping it keeps two scalings
    // from working on the same sprite.
    item->stopAllActions();
    item->runAction(Pop());
    RewardStep(rewardAt);
    // Keeps the latest item number for each category; a later choice in the same category
    // overwrites it.
    CandyItemMaintain[category] = k;

    // The order in which the categories are filled does not matter, and the dish item counts like
    // the others. decorationDone is set before StageDone, so swapping an item afterwards does not
    // finish the stage again.
    if (useItem1->isVisible() && useItem3->isVisible() && useItem4->isVisible() && useItem2->opacity() == kFilled &&
        !decorationDone) {
        decorationDone = true;
        StageDone();
    }
}
