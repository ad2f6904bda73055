// Toy_DecorationView: the toy corner, its shelf, the category buttons, the
// paged side panel, the toys dragged onto the shelf and the three objects.
//
//   1. layout tables
//   2. set-up: counters, the corner, the side panel
//   3. touch handlers
//   4. the intro and the category tap; the panel's swap
//   5. the pages
//   6. the items: a toy taken, an object set; the drop; the completion
//   7. helpers
//   8. state dump
#include "scenes/levels/toydeco/Toy_DecorationView.h"

#include <algorithm>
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

using View = Toy_DecorationView;

// --- 1. layout tables ----------------------------------------------------------------

constexpr eng::Vec2 kPopup{488, 335};
constexpr eng::Vec2 kTable{100, 100};
constexpr eng::Vec2 kCategoryHome[View::kCategories + 1] = {{}, {968, 548}, {968, 408}, {968, 268}, {968, 128}};
// The shelf's places, three rows of three from the top left.
constexpr eng::Vec2 kSlotPositions[View::kPlaces + 1] = {
    {}, {373, 437}, {480, 437}, {592, 437}, {373, 321}, {480, 321}, {592, 321}, {373, 209}, {480, 209}, {592, 209},
};
constexpr eng::Vec2 kObjectPoints[View::kCategories + 1] = {{}, {}, {102, 210}, {493, 564}, {486, 337}};
constexpr eng::Vec2 kCornerParticle{242, 330};
constexpr eng::Vec2 kFrameEffect{726, 330};     // category 4's placeParticle

// per category: choices and the last page
constexpr int kItemCount[View::kCategories + 1] = {0, 9, 10, 10, 5};
constexpr int kLastPage[View::kCategories + 1] = {0, 2, 3, 3, 1};

// The side panel, a game-layer child: 500 right of its place until the
// first category tap. Items, up and down in the panel's space; the items'
// x and the buttons' x also move right by LongdeviceScaleXDiff.
constexpr eng::Vec2 kPanelPlace{1136, 353};   // + (0.5 x LongdeviceScaleXDiff, LongdeviceScaleYDiff)
constexpr float kPanelSlide = 500.f;
constexpr float kItemX = 70.f;
constexpr float kItemRowY[View::kPageSize] = {425, 288, 151};
constexpr float kPageButtonX = 80.f;
constexpr float kUpY = 510.f;
constexpr float kDownY = 41.f;
constexpr float kButtonSlide = 100.f;         // the category buttons make room for the panel

// the level's own opacities beside the shared flags (kReady, kChosen, kFilled)
constexpr uint8_t kInactive = 150;
constexpr uint8_t kEmpty = 0;
constexpr uint8_t kHinted = 100;

// z orders
constexpr int kDragToyZ = 10;
constexpr int kParticleZ = 30;

// touches and times
constexpr float kLowestDragY = 120.f;
constexpr float kViewStartDelay = 0.5f;
constexpr float kButtonStep = 0.15f;
constexpr float kIntroLock = 0.9f;            // until the fourth button has popped up
constexpr float kFirstOpenLock = 1.f;
constexpr float kSwapLock = 1.5f;
constexpr float kPageLock = 1.f;
constexpr float kItemLock = 0.7f;
constexpr float kCompleteLock = 2.f;
constexpr float kSlideTime = 0.5f;
constexpr float kSquashStep = 0.12f;

constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kBlack{0, 0, 0};
constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";
constexpr const char* kPanelSound = "Panel Entry.mp3";
constexpr const char* kPlaceSound = "PARTICLE1.mp3";

// The squash of a tapped item or a changed object, back to its own scale 1.
eng::ActionPtr Squash() {
    return eng::sequence(eng::scaleTo(kSquashStep, 1.1f, 0.9f), eng::scaleTo(kSquashStep, 0.9f, 1.1f),
                         eng::scaleTo(kSquashStep, 1.f));
}

eng::ActionPtr Press() { return eng::sequence(eng::scaleTo(0.3f, 0.9f), eng::scaleTo(0.3f, 1.f)); }

eng::ActionPtr TintPulse(uint8_t r, uint8_t g, uint8_t b, uint8_t r2, uint8_t g2, uint8_t b2) {
    return eng::repeatForever(eng::sequence(eng::tintTo(0.5f, r, g, b), eng::tintTo(0.5f, r2, g2, b2)));
}

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------------

void Toy_DecorationView::SetCounters() {
    currentCategory = 1;
    itemCount = kItemCount[1];
    lastPage = kLastPage[1];
    currentPage = 0;
    panelOpen = false;
    doneCount = 0;
    std::copy(std::begin(kCategoryHome), std::end(kCategoryHome), categoryHome);
    std::copy(std::begin(kSlotPositions), std::end(kSlotPositions), slotPositions);
}

void Toy_DecorationView::CreateBackground() {
    toyBackground = AddSprite(gameLayer, "ToyView_Background.png", kDesignCentre);
}

void Toy_DecorationView::CreatePlayNodes() {
    CreateCorner();
    CreateSidePanel();
    scheduleOnce([this](float) { ViewStart(); }, kViewStartDelay, "ViewStart");
}

void Toy_DecorationView::CreateCorner() {
    toyPopup = AddSprite(gameLayer, "ToyView_Popup.png", kPopup);
    toyTable = AddSprite(gameLayer, "ToyView_Tabel.png", kTable);

    for (int k = 1; k <= kCategories; ++k) {
        categoryButtons[k] = AddSprite(gameLayer, Numbered("ToyView_MainThumb_%d.png", k), categoryHome[k]);
        categoryButtons[k]->setOpacity(kChosen);
        categoryButtons[k]->setScale(0.f);
    }
    for (int k = 1; k <= kPlaces; ++k) {
        shelfSlots[k] = AddSprite(gameLayer, Numbered("ToyView_UseItem_1_%d.png", k), slotPositions[k]);
        shelfSlots[k]->setOpacity(kEmpty);
    }
    for (int c = 2; c <= kCategories; ++c) {
        decorObjects[c] = AddSprite(gameLayer, Numbered("ToyView_UseItem_%d_1.png", c), kObjectPoints[c]);
        decorObjects[c]->setVisible(false);
    }
    decorObjects[3]->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(3.f, 0.9f), eng::scaleTo(3.f, 1.f))));

    dragToy = AddSprite(gameLayer, "ToyView_UseItem_1_1.png", kParkingPoint, kDragToyZ);
    dragToy->setTag(0);

    placeParticle = AddIdleParticle(gameLayer, "ShoeseParticle.plist", kParkingPoint, kParticleZ);
    cornerParticle = AddIdleParticle(gameLayer, "ShoeseParticle.plist", kCornerParticle, kParticleZ);
}

void Toy_DecorationView::CreateSidePanel() {
    sidePanel = AddSprite(gameLayer, "DP_Side_Panel.png",
                          {kPanelPlace.x + kPanelSlide + 0.5f * LongdeviceScaleXDiff, kPanelPlace.y + LongdeviceScaleYDiff});
    for (int j = 1; j <= kItems; ++j) {
        panelItems[j] = AddSprite(sidePanel, Numbered("ToyView_UseItem_2_%d.png", j),
                                  {LongdeviceScaleXDiff + kItemX, kItemRowY[(j - 1) % kPageSize]});
        panelItems[j]->setScale(j <= kPageSize ? 1.f : 0.f);
    }
    upButton = AddSprite(sidePanel, "ToyView_UpBtn.png", {LongdeviceScaleXDiff + kPageButtonX, kUpY});
    downButton = AddSprite(sidePanel, "ToyView_DownBtn.png", {LongdeviceScaleXDiff + kPageButtonX, kDownY});
    downButton->setOpacity(kInactive);
}

// --- 3. touch handlers ---------------------------------------------------------------------

// The first hit only: a category button, up, down, then a panel item.
void Toy_DecorationView::onTouchBegan(eng::Vec2 location) {
    if (InputLocked()) return;
    const eng::Vec2 inPanel = sidePanel->convertToNodeSpace(gameLayer->convertToWorldSpace(location));
    if (CategoryTap(location)) return;
    if (PageTap(inPanel)) return;
    ItemTap(location, inPanel);
}

void Toy_DecorationView::onTouchMoved(eng::Vec2 location) {
    if (dragToy->tag() != 1) return;
    dragToy->setPosition(location.x, std::max(location.y, kLowestDragY));
}

void Toy_DecorationView::onTouchEnded(eng::Vec2 location) {
    (void)location;
    if (dragToy->tag() != 1) return;
    DropToy();
}

// --- 4. the intro and the category tap; the panel's swap ------------------------------------

// The buttons pop up one after another; touches wait until the last one is
// selectable, so that a category tap can never stop one before it is up.
void Toy_DecorationView::ViewStart() {
    for (int k = 1; k <= kCategories; ++k) {
        eng::Sprite* button = categoryButtons[k];
        button->runAction(eng::sequence(eng::delay(float(k) * kButtonStep), PlaySoundAction(kToolSound),
                                        eng::easeBackOut(eng::scaleTo(0.3f, 1.f)),
                                        eng::callFunc([button] { button->setOpacity(kReady); })));
    }
    Lock(kIntroLock);
}

bool Toy_DecorationView::CategoryTap(eng::Vec2 location) {
    int k = 0;
    for (int j = 1; j <= kCategories && k == 0; ++j)
        if (categoryButtons[j]->opacity() == kReady && categoryButtons[j]->boundingBox().containsPoint(location))
            k = j;
    if (k == 0) return false;

    currentCategory = k;
    itemCount = kItemCount[k];
    lastPage = kLastPage[k];
    for (int j = 1; j <= kCategories; ++j) {
        categoryButtons[j]->stopAllActions();
        categoryButtons[j]->setColor(kWhite);
        categoryButtons[j]->setOpacity(kReady);
        if (!panelOpen) categoryButtons[j]->runAction(eng::moveBy(kSlideTime, {-kButtonSlide, 0.f}));
    }
    categoryButtons[k]->setOpacity(kChosen);
    categoryButtons[k]->runAction(TintPulse(100, 150, 200, 150, 150, 150));

    currentPage = 0;
    if (!panelOpen) {
        Lock(kFirstOpenLock);
        LoadItems();
        sidePanel->runAction(eng::moveBy(kSlideTime, {-kPanelSlide, 0.f}));
    } else {
        Lock(kSwapLock);
        PanelAction();
    }
    TapSound();
    downButton->setOpacity(kInactive);
    upButton->setOpacity(kReady);
    panelOpen = true;
    return true;
}

// Out with the old list, in with the new one.
void Toy_DecorationView::PanelAction() {
    PlayEffect(kPanelSound);
    for (int j = 1; j <= kCategories; ++j)
        categoryButtons[j]->runAction(eng::sequence(eng::moveBy(kSlideTime, {kButtonSlide, 0.f}), eng::delay(0.1f),
                                                    eng::moveBy(kSlideTime, {-kButtonSlide, 0.f})));
    sidePanel->runAction(eng::sequence(eng::moveBy(kSlideTime, {kPanelSlide, 0.f}), eng::callFunc([this] { LoadItems(); }),
                                       eng::delay(0.1f), PlaySoundAction(kPanelSound),
                                       eng::moveBy(kSlideTime, {-kPanelSlide, 0.f})));
}

// --- 5. the pages ---------------------------------------------------------------------------

bool Toy_DecorationView::PageTap(eng::Vec2 inPanel) {
    if (upButton->opacity() == kReady && upButton->boundingBox().containsPoint(inPanel)) {
        upButton->runAction(Press());
        TurnPage(+1);
        return true;
    }
    if (downButton->opacity() == kReady && downButton->boundingBox().containsPoint(inPanel)) {
        downButton->runAction(Press());
        TurnPage(-1);
        return true;
    }
    return false;
}

void Toy_DecorationView::TurnPage(int step) {
    Lock(kPageLock);
    TapSound();
    currentPage = std::clamp(currentPage + step, 0, lastPage);
    (step > 0 ? downButton : upButton)->setOpacity(kReady);
    ShowPage(true);
    if (currentPage == lastPage) upButton->setOpacity(kInactive);
    if (currentPage == 0) downButton->setOpacity(kInactive);
}

// --- 6. the items: a toy taken, an object set; the drop; the completion -------------------------

bool Toy_DecorationView::ItemTap(eng::Vec2 location, eng::Vec2 inPanel) {
    for (int i = 1; i <= itemCount; ++i) {
        eng::Sprite* item = panelItems[i];
        if (item->opacity() != kReady || !item->boundingBox().containsPoint(inPanel)) continue;
        Lock(kItemLock);
        item->runAction(Squash());
        TapSound();
        if (currentCategory == 1)
            TakeToy(i, location);
        else
            SetObject(i);
        return true;
    }
    return false;
}

// The toy comes to the finger; the empty places show where it may go.
void Toy_DecorationView::TakeToy(int i, eng::Vec2 location) {
    dragToy->setTag(1);
    dragToy->setTexture(Numbered("ToyView_UseItem_1_%d.png", i));
    dragToy->setPosition(location);
    for (int k = 1; k <= kPlaces; ++k) {
        if (shelfSlots[k]->opacity() != kEmpty) continue;
        shelfSlots[k]->setOpacity(kHinted);
        shelfSlots[k]->runAction(TintPulse(100, 150, 200, 100, 100, 100));
    }
}

void Toy_DecorationView::SetObject(int i) {
    const int c = currentCategory;
    for (int j = 1; j <= kItems; ++j) panelItems[j]->setOpacity(kReady);
    panelItems[i]->setOpacity(kChosen);
    eng::Sprite* object = decorObjects[c];
    if (c == 2 || c == 3) object->runAction(Squash());
    if (!object->isVisible()) {
        ++doneCount;
        ViewComplete();
    }
    object->setTexture(Numbered("ToyView_UseItem_%d_%d.png", c, i));
    object->setVisible(true);
    Random_Vocal();
    PlayEffect(kPlaceSound);
    if (c == 4) {
        cornerParticle->resetSystem();
        placeParticle->setPosition(kFrameEffect);
    } else {
        placeParticle->setPosition(object->position());
    }
    placeParticle->resetSystem();
}

// The first place whose box meets the toy's takes it; a place already filled
// takes the new toy but counts only once.
void Toy_DecorationView::DropToy() {
    const eng::Rect toy = dragToy->boundingBox();
    for (int k = 1; k <= kPlaces; ++k) {
        eng::Sprite* place = shelfSlots[k];
        if (!place->boundingBox().intersectsRect(toy)) continue;
        const bool filledBefore = place->opacity() == kFilled;
        for (int j = 1; j <= kPlaces; ++j)
            if (shelfSlots[j]->opacity() != kFilled) shelfSlots[j]->setOpacity(kEmpty);
        if (!filledBefore) {
            ++doneCount;
            ViewComplete();
        }
        place->setTexture(dragToy->file());
        place->setOpacity(kFilled);
        place->stopAllActions();
        place->setColor(kWhite);
        PlayEffect(kPlaceSound);
        placeParticle->setPosition(place->position());
        placeParticle->resetSystem();
        Random_Vocal();
        break;
    }
    dragToy->setTag(0);
    dragToy->setPosition(kParkingPoint);
    EndHints();
}

void Toy_DecorationView::ViewComplete() {
    if (doneCount != kDoneAll) return;
    doneCount = kDoneAll + 1;
    Lock(kCompleteLock);
    LevelComplete(false);
}

// --- 7. helpers ---------------------------------------------------------------------------

bool Toy_DecorationView::InputLocked() const { return toyBackground->numberOfRunningActions() > 0; }

void Toy_DecorationView::Lock(float seconds) { toyBackground->runAction(eng::delay(seconds)); }

// The current category's pictures on its items, page 0 shown.
void Toy_DecorationView::LoadItems() {
    for (int j = 1; j <= itemCount; ++j) {
        panelItems[j]->setTexture(Numbered("ToyView_PanelItem_%d_%d.png", currentCategory, j));
        panelItems[j]->setOpacity(kReady);
    }
    ShowPage(false);
}

// Every item hidden (scale 0, an empty box), then the current page's shown:
// at once, or each with an elastic pop.
void Toy_DecorationView::ShowPage(bool pop) {
    for (int j = 1; j <= kItems; ++j) {
        panelItems[j]->stopAllActions();
        panelItems[j]->setScale(0.f);
    }
    const int first = currentPage * kPageSize + 1;
    const int last = std::min(first + kPageSize - 1, itemCount);
    for (int j = first; j <= last; ++j) {
        if (pop)
            panelItems[j]->runAction(eng::easeElasticOut(eng::scaleTo(0.5f, 1.f), 0.3f));
        else
            panelItems[j]->setScale(1.f);
    }
}

void Toy_DecorationView::EndHints() {
    for (int k = 1; k <= kPlaces; ++k) {
        eng::Sprite* place = shelfSlots[k];
        if (place->opacity() == kFilled) continue;
        place->setOpacity(kEmpty);
        place->stopAllActions();
        place->setColor(kBlack);
    }
}

// --- 8. state dump ------------------------------------------------------------------------

void Toy_DecorationView::inspect(eng::Inspector& out) const {
    LevelFrame::inspect(out);
    out.number("currentCategory", currentCategory);
    out.number("itemCount", itemCount);
    out.number("lastPage", lastPage);
    out.number("currentPage", currentPage);
    out.boolean("panelOpen", panelOpen);
    out.number("doneCount", doneCount);
    out.pointsFrom1("categoryHome", categoryHome);
    out.pointsFrom1("slotPositions", slotPositions);

    out.node("toyBackground", toyBackground);
    out.node("toyPopup", toyPopup);
    out.node("toyTable", toyTable);
    out.nodesFrom1("categoryButtons", categoryButtons);
    out.nodesFrom1("shelfSlots", shelfSlots);
    for (int c = 2; c <= kCategories; ++c) out.node("decorObjects[" + std::to_string(c) + "]", decorObjects[c]);
    out.node("dragToy", dragToy);
    out.node("sidePanel", sidePanel);
    out.nodesFrom1("panelItems", panelItems);
    out.node("upButton", upButton);
    out.node("downButton", downButton);
    out.node("placeParticle", placeParticle);
    out.node("cornerParticle", cornerParticle);
}
