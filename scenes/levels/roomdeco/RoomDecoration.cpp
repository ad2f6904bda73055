// RoomDecoration: the room, its four category buttons, the scrolling side
// panel and the choices.
//
//   1. layout tables
//   2. set-up: counters, room, category buttons, side panel
//   3. touch handlers
//   4. the intro, the category tap and the panel's slide
//   5. the choice tap, its effects and the completion
//   6. helpers
//   7. state dump
#include "scenes/levels/roomdeco/RoomDecoration.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Inspector.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "scenes/common/OpacityFlags.h"
#include "scenes/levels/frame/LevelParts.h"
#include "scenes/overlay/SettingPanel.h"

namespace {

// --- 1. layout tables ----------------------------------------------------------------

constexpr eng::Vec2 kBgParticle{568, 659};
constexpr eng::Vec2 kItemPoints[RoomDecoration::kCategories + 1] = {
    {}, {748, 543}, {327, 75}, {425, 285}, kDesignCentre,  // item 1 also rises by LongdeviceScaleYDiff
};
constexpr eng::Vec2 kFootAnchor{0.5f, 0.f};  // items 2 and 3 stand on their foot
constexpr eng::Vec2 kTable{376, 241};
constexpr float kButtonHomeX = 75.f;          // less 2 x LongdeviceScaleXDiff
constexpr float kButtonHomeY[RoomDecoration::kCategories + 1] = {0, 472, 342, 212, 82};
constexpr float kButtonsAway = 500.f;         // created this far left of home

// The side panel, on the level layer: 500 right of its place until the first
// category tap; its list sits at (-50, 40) in the panel.
constexpr eng::Vec2 kPanelPlace{1136, 353};   // view-scaled
constexpr float kPanelAway = 500.f;
constexpr eng::Vec2 kListInPanel{-50, 40};
constexpr float kListViewHeight = 460.f;
constexpr float kListContentHeight = 2000.f;
constexpr float kListInset = 20.f;            // the content is this much narrower than the panel
constexpr float kThumbTop = 1900.f;           // thumbnail 1 in the content; each next one 200 lower
constexpr float kThumbStep = 200.f;
constexpr float kThumbRight = 7.f;            // right of the content's middle
constexpr int kThumbTag = 2000;               // + k

// Where each category's particle bursts, from the item's point.
constexpr eng::Vec2 kEffectOffset[RoomDecoration::kCategories + 1] = {{}, {0, 0}, {0, 280}, {0, 120}, {200, -200}};

// z orders
constexpr int kBgStarZ = 10;
constexpr int kItemZ = 1;            // items 2 and 3, over the rug and the table
constexpr int kListZ = 4;            // in the panel
constexpr int kChoiceParticleZ = 30;

// times
constexpr float kViewStartDelay = 0.5f;
constexpr float kButtonStep = 0.1f;
constexpr float kButtonSlide = 0.3f;
constexpr float kIntroLock = 1.5f;    // on roomBackground, from ViewStart
constexpr float kCategoryLock = 2.f;
constexpr float kChoiceLock = 0.3f;
constexpr float kPanelSlideTime = 0.5f;
constexpr float kPreviewWait = 0.3f;
constexpr float kPreviewScroll = 1.f;
constexpr float kPreviewEnd = 1.05f;
constexpr float kTapDistance = 10.f;  // a touch that travels less is a tap

constexpr eng::Color3B kWhite{255, 255, 255};
constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";
constexpr const char* kPanelSound = "Panel Entry.mp3";

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void RoomDecoration::SetCounters() {
    currentCategory = 0;
    panelOpen = false;
    choiceCount = 0;
    levelDone = false;
    touchStart = {};
    for (int j = 1; j <= kCategories; ++j)
        categoryHome[j] = {kButtonHomeX - 2.f * LongdeviceScaleXDiff, kButtonHomeY[j]};
}

void RoomDecoration::CreateBackground() {
    roomBackground = AddSprite(gameLayer, "RoomDeco_Background.png", kDesignCentre);
}

void RoomDecoration::CreatePlayNodes() {
    CreateRoom();
    CreateCategoryButtons();
    CreateSidePanel();
    scheduleOnce([this](float) { ViewStart(); }, kViewStartDelay, "ViewStart");
}

// The rug first, right on the background, so that the floor toy and the
// table stand on it; the wall picture and the rug stay hidden until chosen.
void RoomDecoration::CreateRoom() {
    roomItems[4] = AddSprite(gameLayer, Numbered("RoomDeco_UseItem_%d_%d.png", 4, 1), kItemPoints[4]);
    bgParticle = AddFrameParticle(gameLayer, "DP_BGPaticle.plist", kBgParticle);
    bgStarParticle = AddFrameParticle(gameLayer, "Star_BG_Paticle.plist", kBgParticle, kBgStarZ);
    roomItems[1] = AddSprite(gameLayer, Numbered("RoomDeco_UseItem_%d_%d.png", 1, 1),
                             {kItemPoints[1].x, kItemPoints[1].y + LongdeviceScaleYDiff});
    roomItems[2] = AddSprite(gameLayer, Numbered("RoomDeco_UseItem_%d_%d.png", 2, 1), kItemPoints[2], kItemZ);
    roomItems[3] = AddSprite(gameLayer, Numbered("RoomDeco_UseItem_%d_%d.png", 3, 1), kItemPoints[3], kItemZ);
    for (int c = 1; c <= kCategories; ++c) roomItems[c]->setOpacity(kWaiting);
    roomItems[1]->setVisible(false);
    roomItems[4]->setVisible(false);
    for (int c : {2, 3}) {
        roomItems[c]->setAnchorPoint(kFootAnchor);
        roomItems[c]->setScale(0.f);
    }
    roomItems[2]->runAction(eng::repeatForever(eng::sequence(eng::rotateBy(2.f, 5.f), eng::rotateBy(2.f, -5.f),
                                                             eng::rotateBy(2.f, -5.f), eng::rotateBy(2.f, 5.f))));

    roomTable = AddSprite(gameLayer, "RoomDeco_Tabel.png", kTable);

    starParticle = AddFrameParticle(gameLayer, "DressupStarParticle.plist", kParkingPoint, kChoiceParticleZ);
    starParticle->stop();
    shoeParticle = AddFrameParticle(gameLayer, "ShoeseParticle.plist", kParkingPoint, kChoiceParticleZ);
    shoeParticle->stop();
}

void RoomDecoration::CreateCategoryButtons() {
    for (int j = 1; j <= kCategories; ++j) {
        categoryButtons[j] = AddSprite(gameLayer, Numbered("RoomDeco_MainThumb_%d.png", j),
                                       {categoryHome[j].x - kButtonsAway, categoryHome[j].y});
        categoryButtons[j]->setOpacity(kWaiting);
    }
}

void RoomDecoration::CreateSidePanel() {
    const eng::Vec2 place = design::viewPoint(kPanelPlace.x, kPanelPlace.y);
    sidePanel = AddSprite(this, "DP_Side_Panel.png", {place.x + kPanelAway, place.y + LongdeviceScaleYDiff});

    const float panelWidth = sidePanel->contentSize().width;
    const float contentWidth = panelWidth - kListInset;
    choiceList = eng::ScrollView::create({panelWidth, kListViewHeight});
    choiceList->setInnerContainerSize({contentWidth, kListContentHeight});
    choiceList->setAnchorPoint({0.f, 0.f});
    choiceList->setPosition(kListInPanel);
    sidePanel->addChild(choiceList, kListZ);

    for (int k = 1; k <= kChoices; ++k) {
        choiceThumbs[k] = AddSprite(choiceList->container(), Numbered("RoomDeco_PanelThumb_%d_%d.png", 1, k),
                                    {contentWidth / 2.f + kThumbRight, kThumbTop - kThumbStep * float(k - 1)});
        choiceThumbs[k]->setTag(kThumbTag + k);
    }
    choiceList->setContentOffset({0.f, kListViewHeight - kListContentHeight});  // the top
}

// --- 3. touch handlers ---------------------------------------------------------------------

void RoomDecoration::onTouchBegan(eng::Vec2 location) {
    touchStart = location;
    CategoryTap(location);
}

void RoomDecoration::onTouchMoved(eng::Vec2 location) { (void)location; }

void RoomDecoration::onTouchEnded(eng::Vec2 location) {
    const float dx = location.x - touchStart.x, dy = location.y - touchStart.y;
    if (std::sqrt(dx * dx + dy * dy) >= kTapDistance) return;  // a drag scrolled the list
    ChoiceTap(location);
}

// --- 4. the intro, the category tap and the panel's slide ------------------------------------

void RoomDecoration::ViewStart() {
    for (int j = 1; j <= kCategories; ++j)
        categoryButtons[j]->runAction(eng::sequence(eng::delay(float(j) * kButtonStep), PlaySoundAction(kToolSound),
                                                    eng::easeBackOut(eng::moveTo(kButtonSlide, categoryHome[j]))));
    roomBackground->runAction(eng::sequence(eng::delay(kIntroLock), eng::callFunc([this] {
                                                for (int j = 1; j <= kCategories; ++j)
                                                    categoryButtons[j]->setOpacity(kReady);
                                            })));
}

bool RoomDecoration::CategoryTap(eng::Vec2 location) {
    if (InputLocked()) return false;
    int tapped = 0;
    for (int j = 1; j <= kCategories && tapped == 0; ++j)
        if (categoryButtons[j]->opacity() == kReady && categoryButtons[j]->boundingBox().containsPoint(location))
            tapped = j;
    if (tapped == 0) return false;

    for (int j = 1; j <= kCategories; ++j) {
        categoryButtons[j]->setOpacity(kReady);
        categoryButtons[j]->setColor(kWhite);
    }
    eng::Sprite* button = categoryButtons[tapped];
    button->setOpacity(kChosen);
    button->runAction(eng::tintTo(0.5f, 200, 200, 200));
    currentCategory = tapped;
    roomBackground->runAction(eng::delay(kCategoryLock));
    TapSound();
    button->runAction(eng::sequence(eng::easeBackOut(eng::scaleTo(0.3f, 0.9f)), eng::scaleTo(0.3f, 1.f),
                                    eng::callFunc([this] { PanelInOut(); })));
    return true;
}

// The first tap slides the panel in; a later one swaps it out and back in
// with the new category's list. Either way the list then scrolls from its
// top to its bottom once, as a preview, before it takes a finger.
void RoomDecoration::PanelInOut() {
    PlayEffect(kPanelSound);
    const float slide = PanelSlide();
    if (!panelOpen) {
        panelOpen = true;
        ReloadList();
        sidePanel->runAction(eng::sequence(eng::easeBackOut(eng::moveBy(kPanelSlideTime, {-slide, 0.f})),
                                           eng::callFunc([this] { StartPreview(); })));
        return;
    }
    sidePanel->runAction(eng::sequence(eng::moveBy(kPanelSlideTime, {slide, 0.f}), eng::callFunc([this] { ReloadList(); }),
                                       eng::easeBackOut(eng::moveBy(kPanelSlideTime, {-slide, 0.f})),
                                       eng::callFunc([this] { StartPreview(); })));
}

void RoomDecoration::ReloadList() {
    for (int k = 1; k <= kChoices; ++k) {
        choiceThumbs[k]->setTexture(Numbered("RoomDeco_PanelThumb_%d_%d.png", currentCategory, k));
        choiceThumbs[k]->setOpacity(kReady);
    }
    choiceList->setTouchEnabled(false);
    choiceList->setContentOffset({0.f, kListViewHeight - kListContentHeight});
}

void RoomDecoration::StartPreview() {
    roomBackground->runAction(eng::sequence(
        eng::delay(kPreviewWait), eng::callFunc([this] { choiceList->setContentOffsetInDuration({0.f, 0.f}, kPreviewScroll); }),
        eng::delay(kPreviewEnd), eng::callFunc([this] { choiceList->setTouchEnabled(true); })));
}

// --- 5. the choice tap, its effects and the completion --------------------------------------

void RoomDecoration::ChoiceTap(eng::Vec2 location) {
    (void)location;
    if (currentCategory < 1 || currentCategory > kCategories || InputLocked()) return;
    // The panel is on the level layer: the touch reaches it and the list's
    // content through world space.
    const eng::Vec2 world = convertToWorldSpace(touchPoint);
    if (!choiceList->boundingBox().containsPoint(sidePanel->convertToNodeSpace(world))) return;
    const eng::Vec2 inList = choiceList->container()->convertToNodeSpace(world);
    for (int k = 1; k <= kChoices; ++k) {
        if (choiceThumbs[k]->opacity() == kReady && choiceThumbs[k]->boundingBox().containsPoint(inList)) {
            DecorateItem(k);
            return;
        }
    }
}

void RoomDecoration::DecorateItem(int k) {
    roomBackground->runAction(eng::delay(kChoiceLock));
    for (int j = 1; j <= kChoices; ++j) choiceThumbs[j]->setOpacity(kReady);
    choiceThumbs[k]->setOpacity(kChosen);
    TapSound();
    choiceThumbs[k]->runAction(eng::sequence(eng::tintTo(0.6f, 100, 150, 200), eng::tintTo(0.6f, 254, 254, 254)));

    const int c = currentCategory;
    eng::Sprite* item = roomItems[c];
    const bool bare = item->opacity() == kWaiting;
    if ((c == 2 || c == 3) && !bare)
        item->runAction(eng::sequence(eng::easeBackIn(eng::scaleTo(0.3f, 1.05f)), eng::scaleTo(0.3f, 1.f)));
    item->setTexture(Numbered("RoomDeco_UseItem_%d_%d.png", c, k));
    item->setVisible(true);
    if ((c == 2 || c == 3) && bare) {
        item->runAction(eng::easeBackOut(eng::scaleTo(0.5f, 1.f)));
        if (c == 2)
            item->runAction(eng::repeatForever(eng::sequence(eng::delay(2.f), eng::easeBackOut(eng::scaleTo(3.f, 1.f, 1.05f)),
                                                             eng::scaleTo(1.f, 1.f, 1.f), eng::delay(3.f))));
    }
    item->setOpacity(kFilled);
    ItemEffect(c);

    ++choiceCount;
    if (choiceCount % 2 == 1) Random_Vocal();
    CheckComplete();
}

void RoomDecoration::ItemEffect(int c) {
    const eng::Vec2 at = roomItems[c]->position() + kEffectOffset[c];
    eng::ParticleSystem* particle = c == 3 ? shoeParticle : starParticle;
    PlayEffect(c == 3 ? "spa_glitter.mp3" : "Sparkle68.mp3");
    particle->setPosition(at);
    particle->resetSystem();
}

void RoomDecoration::CheckComplete() {
    if (levelDone) return;
    for (int c = 1; c <= kCategories; ++c)
        if (roomItems[c]->opacity() != kFilled) return;
    levelDone = true;
    LevelComplete(false);
}

// --- 6. helpers ---------------------------------------------------------------------------

bool RoomDecoration::InputLocked() const { return roomBackground->numberOfRunningActions() > 0; }

float RoomDecoration::PanelSlide() const { return kPanelAway + 1.5f * LongdeviceScaleXDiff; }

// --- 7. state dump ------------------------------------------------------------------------

void RoomDecoration::inspect(eng::Inspector& out) const {
    LevelFrame::inspect(out);
    out.number("currentCategory", currentCategory);
    out.boolean("panelOpen", panelOpen);
    out.number("choiceCount", choiceCount);
    out.boolean("levelDone", levelDone);
    out.point("touchStart", touchStart);
    out.pointsFrom1("categoryHome", categoryHome);

    out.node("roomBackground", roomBackground);
    out.node("bgParticle", bgParticle);
    out.node("bgStarParticle", bgStarParticle);
    out.nodesFrom1("roomItems", roomItems);
    out.node("roomTable", roomTable);
    out.nodesFrom1("categoryButtons", categoryButtons);
    out.node("sidePanel", sidePanel);
    out.node("choiceList", choiceList);
    out.nodesFrom1("choiceThumbs", choiceThumbs);
    out.node("starParticle", starParticle);
    out.node("shoeParticle", shoeParticle);
}
