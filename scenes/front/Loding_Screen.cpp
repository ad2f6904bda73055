// Loding_Screen: layout, set-up (the cone's fill cycle, the sign, the
// timeline), the advertisement step, the touch handlers, and the wait for a
// level's files.
#include "scenes/front/Loding_Screen.h"

#include <string>

#include "ads/AdNetwork.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Inspector.h"
#include "engine/Registry.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "game/HostActivity.h"
#include "game/LevelFiles.h"
#include "scenes/common/SceneParts.h"
#include "scenes/front/LevelScreen.h"

namespace {

// --- layout and timeline (view-scaled points) ------------------------------------------

constexpr eng::Vec2 kCentre{568.f, 320.f};
constexpr eng::Vec2 kCone{570.f, 263.f};
constexpr eng::Vec2 kSign{585.f, 129.f};
constexpr int kBlackPartZ = 50;

constexpr float kBackgroundDelay = 1.2f;   // a delay with no visible effect
constexpr float kFillSeconds = 2.0f;
constexpr float kFillRest = 2.1f;          // the white fill waits while the black one fills
constexpr const char* kSignFormat = "Loadin_Load_ads_%d.png";
constexpr float kSignFrame = 0.25f;
constexpr int kSignFrames = 4;
constexpr float kAdvertisementAt = 1.5f;
constexpr float kMapAfter = 2.0f;          // after the advertisement step: the map at 3.5 s

// Waiting for a level's files: shown at least one fill long, then the
// level with the map's fade; on a failed fetch the play button over the cone
// to try again (the page says what went wrong above it, in the browser's own
// letters: the pack's font is no file of the first download).
constexpr float kLevelAfterAtLeast = kFillSeconds;
constexpr float kLevelFade = 1.f;
constexpr const char* kLevelFilesCheck = "levelFiles";
constexpr const char* kRetryPicture = "MS_Play.png";
constexpr float kRetryScale = 0.7f;
constexpr int kFailureZ = 60;

// A bar over the whole cone picture, filling from the bottom up.
eng::ProgressTimer* AddFill(eng::Node* cone, const char* file) {
    eng::ProgressTimer* fill = eng::ProgressTimer::create(eng::Sprite::create(file));
    fill->setType(eng::ProgressTimer::Type::Bar);
    // The y of 0 pins growth to the bottom edge. The change rate below keeps the full width (x 0)
    // and lets only the height follow the percentage (y 1).
    fill->setMidpoint({1.f, 0.f});
    fill->setBarChangeRate({0.f, 1.f});
    fill->setPercentage(0.f);
    const eng::Size size = cone->contentSize();
    fill->setPosition(size.width / 2.f, size.height / 2.f);
    cone->addChild(fill);
    return fill;
}

}  // namespace

eng::Scene* Loding_Screen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (Loding_Screen* layer = eng::createLayer<Loding_Screen>()) scene->addChild(layer);
    return scene;
}

eng::Scene* Loding_Screen::createSceneFor(const std::string& levelScene) {
    eng::Scene* scene = eng::Scene::create();
    if (Loding_Screen* layer = eng::createLayer<Loding_Screen>()) {
        layer->WaitForLevel(levelScene);
        scene->addChild(layer);
    }
    return scene;
}

// --- set-up ------------------------------------------------------------------------------

bool Loding_Screen::init() {
    if (!eng::Layer::init()) return false;
    // Must come first: the fill cycle and the sign animation use the nodes made here without a
    // null check.
    CreateNodes();
    FillCone();
    AnimateSign();
    // Each delay counts from the step before it, so the map opens at 1.5 + 2.0 = 3.5 s. The
    // sequence does not wait for the advertisement, and an offline device keeps the same timing.
    runAction(eng::sequence(eng::delay(kAdvertisementAt), eng::callFunc([this] { AdvertisementStep(); }),
                            eng::delay(kMapAfter), eng::callFunc([this] { OpenLevelMap(); })));
    RegisterTouches();
    eng::Director::instance().setInputEnabled(true);
    return true;
}

void Loding_Screen::CreateNodes() {
    loadingBackground = eng::Sprite::create("Loding_Bg.png");
    loadingBackground->setPosition(design::viewPoint(kCentre.x, kCentre.y));
    addChild(loadingBackground);
    loadingBackground->runAction(eng::delay(kBackgroundDelay));

    coneShadow = eng::Sprite::create("Loadin_Cone_Shadow.png");
    coneShadow->setPosition(design::viewPoint(kCone.x, kCone.y));
    addChild(coneShadow);

    coneBase = eng::Sprite::create("Loadin_Cone_Black.png");
    coneBase->setPosition(design::viewPoint(kCone.x, kCone.y));
    addChild(coneBase);
    // The base shows the same black picture as the black fill, so an empty white fill always
    // starts over a black cone, in the first round as in later ones.
    whiteFill = AddFill(coneBase, "Loadin_Cone_Whit.png");
    blackFill = AddFill(coneBase, "Loadin_Cone_Black.png");

    loadingSign = eng::Sprite::create("Loadin_Load_1.png");
    loadingSign->setPosition(design::viewPoint(kSign.x, kSign.y));
    loadingSign->setScale(design::designScale());
    addChild(loadingSign);

    blackPart = eng::Sprite::create("DDBlack_Part.png");
    blackPart->setPosition(design::viewX(568.f), 0.f);
    // Anchored by its top edge at y = 0, the picture hangs wholly below the layer's origin.
    blackPart->setAnchorPoint({0.5f, 1.0f});
    addChild(blackPart, kBlackPartZ);
}

// White fills for 2 s; then black fills over it for 2 s and hands the top
// back to an empty white; and again.
void Loding_Screen::FillCone() {
    // The loop runs on whiteFill, while each black fill is a separate one-shot action on
    // blackFill. The map replaces the scene at 3.5 s, when black has had 1.5 of its 2 s, about
    // 75%.
    whiteFill->runAction(eng::repeatForever(eng::sequence(
        eng::callFunc([] {}), eng::progressTo(kFillSeconds, 100.f), eng::callFunc([this] {
            coneBase->reorderChild(whiteFill, 1);
            coneBase->reorderChild(blackFill, 2);
            // From the second round on, black is still at 100 from the round before, so it has to
            // be emptied before it can fill again.
            blackFill->setPercentage(0.f);
            blackFill->runAction(eng::sequence(eng::progressTo(kFillSeconds, 100.f), eng::callFunc([this] {
                // White goes back on top and is emptied in the same callback; the full black fill
                // beneath it then serves as the background for the next white fill.
                coneBase->reorderChild(whiteFill, 2);
                coneBase->reorderChild(blackFill, 1);
                whiteFill->setPercentage(0.f);
            })));
        }),
        eng::delay(kFillRest))));
}

void Loding_Screen::AnimateSign() {
    // Replaces the picture set in CreateNodes with the loop's first frame, so the sign starts on
    // the animation's own artwork.
    loadingSign->setTexture("Loadin_Load_ads_1.png");
    eng::Animation sign;
    for (int k = 1; k <= kSignFrames; ++k) sign.frames.push_back(Numbered(kSignFormat, k));
    sign.delayPerUnit = kSignFrame;
    loadingSign->runAction(eng::repeatForever(eng::animate(sign)));
}

void Loding_Screen::RegisterTouches() {
    eng::TouchListener touch;
    touch.swallowTouches = false;
    // Returning true claims the touch, which is what brings the later moved, ended and cancelled
    // calls for it.
    touch.onTouchBegan = [this](eng::Touch* t) {
        TakeTouch(t);
        return true;
    };
    touch.onTouchMoved = [this](eng::Touch* t) { TakeTouch(t); };
    touch.onTouchEnded = [this](eng::Touch* t) { TakeTouch(t); };
    touch.onTouchCancelled = [this](eng::Touch* t) { TakeTouch(t); };
    eng::Director::instance().eventDispatcher().addTouchListener(this, std::move(touch));
}

void Loding_Screen::inspect(eng::Inspector& out) const {
    out.node("loadingBackground", loadingBackground);
    out.node("coneShadow", coneShadow);
    out.node("coneBase", coneBase);
    out.node("whiteFill", whiteFill);
    out.node("blackFill", blackFill);
    out.node("loadingSign", loadingSign);
    out.node("blackPart", blackPart);
    out.point("touchPoint", touchPoint);
    out.number("whitePercentage", whiteFill->percentage());
    out.number("blackPercentage", blackFill->percentage());
    if (levelOnTheWay.empty()) return;
    out.text("levelOnTheWay", levelOnTheWay);
    out.number("levelProgress", LevelFiles::progress(levelOnTheWay));
    out.boolean("levelFailed", retryButton->isVisible());
    out.node("retryButton", retryButton);
}

// --- the advertisement step and the way on -----------------------------------------------

// Online only; AdSequence[1] means AppLovin was used last, [2] Unity Ads.
// An interstitial that is not ready is skipped, not replaced by the other.
void Loding_Screen::AdvertisementStep() {
    // Returning before the flags change means an offline visit does not use up a network's turn.
    if (!HostCalls::NetworkisConnected()) return;
    // With both flags false the first visit takes AppLovin and leaves [1] true, [2] false; the
    // next takes Unity Ads and swaps them; the third is AppLovin again. If both were true, neither
    // branch would run. The flags change before the display call, so the turn counts whatever that
    // call does.
    if (!AdSequence[1]) {
        AdSequence[1] = true;
        AdSequence[2] = false;
        AdNetwork::getInstance()->DisplayAppLovinFullAd();
    } else if (!AdSequence[2]) {
        AdSequence[1] = false;
        AdSequence[2] = true;
        AdNetwork::getInstance()->showUnityFullAd();
    }
}

void Loding_Screen::OpenLevelMap() {
    eng::Director::instance().replaceScene(LevelScreen::createScene());
}

// --- touches -------------------------------------------------------------------------------

void Loding_Screen::TakeTouch(eng::Touch* touch) {
    const eng::Vec2 gl = eng::Director::instance().convertToGL(touch->locationInView());
    touchPoint = convertToNodeSpace(gl);
    if (retryButton && retryButton->isVisible() && retryButton->boundingBox().containsPoint(touchPoint)) {
        ShowFailure(false);
        LevelFiles::retry(levelOnTheWay);
    }
}

// --- waiting for a level's files -------------------------------------------------------------

// The usual timeline (advertisement, map) and the fill cycle give way to the
// level's progress.
void Loding_Screen::WaitForLevel(const std::string& levelScene) {
    levelOnTheWay = levelScene;
    stopAllActions();
    whiteFill->stopAllActions();
    blackFill->stopAllActions();
    whiteFill->setPercentage(0.f);
    blackFill->setPercentage(0.f);
    coneBase->reorderChild(blackFill, 1);
    coneBase->reorderChild(whiteFill, 2);

    retryButton = eng::Sprite::create(kRetryPicture);
    retryButton->setPosition(design::viewPoint(kCone.x, kCone.y));
    retryButton->setScale(design::designScale() * kRetryScale);
    addChild(retryButton, kFailureZ);
    ShowFailure(false);
    schedule([this](float dt) { FollowLevelFiles(dt); }, 0.f, kLevelFilesCheck);
}

void Loding_Screen::FollowLevelFiles(float dt) {
    if (levelOpened) return;
    waitedFor += dt;
    const LevelFiles::State state = LevelFiles::want(levelOnTheWay);
    whiteFill->setPercentage(100.f * LevelFiles::progress(levelOnTheWay));
    if (state == LevelFiles::State::Failed) {
        if (!retryButton->isVisible()) ShowFailure(true);
        return;
    }
    if (state != LevelFiles::State::Ready || waitedFor < kLevelAfterAtLeast) return;
    levelOpened = true;
    unschedule(kLevelFilesCheck);
    if (eng::Scene* level = eng::SceneRegistry::create(levelOnTheWay))
        eng::Director::instance().replaceSceneWithFade(level, kLevelFade);
    else
        OpenLevelMap();
}

void Loding_Screen::ShowFailure(bool shown) { retryButton->setVisible(shown); }
