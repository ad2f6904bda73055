// LevelFrame: the set-up every level shares, its touch wiring, and the shared
// steps (praise voice, reward step, indicator spin, completion).
//
//   1. tables
//   2. set-up, steps 1 to 10
//   3. touches
//   4. shared steps
//   5. state dump
//   6. scene creation
#include "scenes/levels/frame/LevelFrame.h"

#include <array>

#include "ads/Analytics.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "game/LevelProgress.h"

namespace {

// --- 1. tables ---------------------------------------------------------------------

constexpr std::array<const char*, 5> kVoices = {
    "amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3", "Well_Done.mp3",
};

constexpr eng::Vec2 kConfettiLandscape{568.f, 820.f};  // above the top edge
constexpr eng::Vec2 kConfettiPortrait{320.f, 1068.f};
constexpr int kPanelZ = 10;
constexpr int kEdgeStripZ = 50;

constexpr float kSpinSeconds = 4.5f;
// At 4.5 s a turn this count lasts for centuries, so in practice a mark turns until
// stopAllActions() is called on it, as Hide_Round_Indication() does.
constexpr unsigned kSpinRepeats = 4294967295u;  // a counted repeat, not an endless one

}  // namespace

// --- 2. set-up ---------------------------------------------------------------------

bool LevelFrame::init() {
    // 1. base layer
    if (!eng::Layer::init()) return false;

    // 2. analytics
    LogSceneEvent(std::string(className()));

    // 3. the level's starting counters
    SetCounters();

    // 4. the overlay
    settingPanel = eng::createLayer<SettingPanel>();
    // LevelComplete() uses settingPanel without a null test, so a level must not come up without
    // it. Returning false here fails the set-up before any play node is made.
    if (!settingPanel) {
        eng::log("%.*s: the setting panel could not be set up", int(className().size()), className().data());
        return false;
    }
    addChild(settingPanel, kPanelZ);
    // Leaving through the panel stops the loops here, and onExit() calls the same function again;
    // by then loops_ is empty, so the second call does nothing.
    settingPanel->onLeave = [this] { StopLevelLoops(); };

    // 5. the game layer and the background
    gameLayer = eng::Node::create();
    // The game layer has to exist before the two hooks below, because levels add their background
    // and play nodes to it.
    addChild(gameLayer);
    gameLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    CreateBackground();

    // 6. the play nodes and the hint marks
    CreatePlayNodes();
    // Made after the level's own nodes, so at an equal z the marks are drawn over them. Until this
    // call roundIndicators holds only nulls: CreatePlayNodes() must not touch it, while
    // AfterFrameSetUp() may.
    CreateRoundIndicators();

    // 7. the two particle systems
    CreateParticles();

    // 8. the black edge strip below the design frame
    eng::Sprite* edgeStrip = eng::Sprite::create("DDBlack_Part.png");
    edgeStrip->setPosition(design::viewX(568), 0.f);
    // Anchored by the middle of its top edge at y 0, so the whole picture lies below that line.
    edgeStrip->setAnchorPoint({0.5f, 1.0f});
    addChild(edgeStrip, kEdgeStripZ);
    AfterFrameSetUp();

    // 9. touches: claimed, never swallowed
    eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
    eng::TouchListener touch;
    touch.swallowTouches = false;
    // The true result claims the touch, and the move, end and cancel callbacks depend on that
    // claim.
    touch.onTouchBegan = [this](eng::Touch* t) {
        onTouchBegan(TakeTouch(t));
        return true;
    };
    touch.onTouchMoved = [this](eng::Touch* t) { onTouchMoved(TakeTouch(t)); };
    touch.onTouchEnded = [this](eng::Touch* t) { onTouchEnded(TakeTouch(t)); };
    touch.onTouchCancelled = [this](eng::Touch* t) { onTouchEnded(TakeTouch(t)); };
    dispatcher.addTouchListener(this, std::move(touch));

    // 10. the back key does nothing in a level
    eng::KeyListener keys;
    keys.onKeyReleased = [](eng::KeyCode) {};
    dispatcher.addKeyListener(this, std::move(keys));
    return true;
}

// The array has slots for 1 to kMaxIndicators, so a count outside 0 to 15 is clamped first: 20
// becomes 15 and -3 becomes 0. The clamped value is written back to params_, because the hide,
// spin and inspect code loop or test against it and would otherwise reach null or missing slots.
void LevelFrame::CreateRoundIndicators() {
    if (params_.indicatorCount < 0 || params_.indicatorCount > kMaxIndicators) {
        eng::log("%.*s: %d round indicators asked for, %d made", int(className().size()), className().data(),
                 params_.indicatorCount, kMaxIndicators);
        params_.indicatorCount = params_.indicatorCount < 0 ? 0 : kMaxIndicators;
    }
    const float frameScale = design::frameScale();
    for (int k = 1; k <= params_.indicatorCount; ++k) {
        eng::Sprite* indicator = eng::Sprite::create("round_Indicator.png");
        indicator->setScale(frameScale);
        gameLayer->addChild(indicator, params_.indicatorZ);
        indicator->setVisible(false);
        roundIndicators[k] = indicator;
    }
}

void LevelFrame::CreateParticles() {
    const float frameScale = design::frameScale();
    // Without this particle the pointer stays null, and RewardStep() then plays only its sound.
    if (params_.hasToolCompleteParticle) {
        toolCompleteParticle = eng::ParticleSystem::create("tool_complete.plist");
        toolCompleteParticle->setPosition(kParkingPoint);
        toolCompleteParticle->setScale(frameScale);
        ParentFor(params_.toolCompleteParent)->addChild(toolCompleteParticle, params_.particleZ);
        toolCompleteParticle->stop();
    }

    const bool portrait = screenSize.width < screenSize.height;
    // A level's own point wins over the screen's orientation. Whichever is chosen is a design
    // point and still goes through design::point() below.
    const eng::Vec2 confetti = params_.ownConfettiPoint ? params_.confettiPoint
                               : portrait               ? kConfettiPortrait
                                                        : kConfettiLandscape;
    confettiParticle = eng::ParticleSystem::create("fullscreenconfeti.plist");
    confettiParticle->setPosition(design::point(confetti.x, confetti.y));
    confettiParticle->setScale(frameScale);
    ParentFor(params_.confettiParent)->addChild(confettiParticle, params_.particleZ);
    // Stopped at set-up, it stays idle until LevelComplete() restarts it with resetSystem().
    confettiParticle->stop();
}

eng::Node* LevelFrame::ParentFor(Params::Parent parent) {
    return parent == Params::Parent::GameLayer ? gameLayer : static_cast<eng::Node*>(this);
}

// --- 3. touches --------------------------------------------------------------------

// View coordinates -> drawing coordinates -> the level layer (touchPoint) and
// the game layer (what the handler gets).
eng::Vec2 LevelFrame::TakeTouch(eng::Touch* touch) {
    const eng::Vec2 gl = eng::Director::instance().convertToGL(touch->locationInView());
    // TakeTouch() runs as the argument of the handler call, so touchPoint is already up to date
    // when the handler starts.
    touchPoint = convertToNodeSpace(gl);
    return gameLayer->convertToNodeSpace(gl);
}

// --- 4. shared steps ---------------------------------------------------------------

void LevelFrame::Random_Vocal() {
    // The draw runs from 1 to the number of files, here 5, so number - 1 gives a table index from
    // 0 to 4.
    const int number = eng::randomInt(1, int(kVoices.size()));
    eng::Director::instance().audio().stopEffect(vocalSoundId);
    vocalSoundId = PlayEffect(kVoices[number - 1]);
}

void LevelFrame::Hide_Round_Indication() {
    for (int k = 1; k <= params_.indicatorCount; ++k) {
        // Stopping the actions also cancels a SpinIndicator() still in its delay; with
        // setVisible(false) alone, its show step would bring the mark back later.
        roundIndicators[k]->stopAllActions();
        roundIndicators[k]->setVisible(false);
    }
}

void LevelFrame::RewardStep(eng::Vec2 point) {
    PlayEffect("PARTICLE1.mp3");
    if (!toolCompleteParticle) return;
    toolCompleteParticle->setPosition(point);
    toolCompleteParticle->resetSystem();
}

void LevelFrame::SpinIndicator(int index, float delaySeconds) {
    // Slot 0 and the slots above the count hold null, so a wrong index is logged and dropped here
    // before it can be dereferenced.
    if (index < 1 || index > params_.indicatorCount) {
        eng::log("%.*s: no round indicator %d (it has %d)", int(className().size()), className().data(), index,
                 params_.indicatorCount);
        return;
    }
    const float degrees = index % 2 == 1 ? 360.f : -360.f;
    // A spin already running is not stopped here. Callers that reuse a mark call stopAllActions()
    // first, or two sequences would turn the same mark at once.
    roundIndicators[index]->runAction(eng::sequence(eng::delay(delaySeconds), eng::show(),
                                                    eng::repeat(eng::rotateBy(kSpinSeconds, degrees), kSpinRepeats)));
}

// The counting is done first, and everything after it is sound and display. Random_Vocal() is
// virtual, so a level with its own voice picker is praised by that one.
void LevelFrame::LevelComplete(bool praise) {
    CountLevelDone();
    PlayEffect("cheer.mp3");
    confettiParticle->resetSystem();
    if (praise) Random_Vocal();
    settingPanel->OpenSettingPanel();
    settingPanel->HighLightButton();
}

// Nothing here checks whether the level was already counted: each call adds 1 to countViewDone.
// LevelComplete() already includes this call, so a level uses one or the other, once per
// completion.
void LevelFrame::CountLevelDone() {
    if (params_.completionFlag) *params_.completionFlag = true;
    ++countViewDone;
    // The number is looked up from the string className() returns, so changing that string affects
    // the map's mark as well as the analytics event.
    levels::MarkFinished(levels::NumberOf(className()));
}

unsigned LevelFrame::PlayEffect(const char* file) {
    return eng::Director::instance().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

unsigned LevelFrame::PlayLoopedEffect(const char* file) {
    const unsigned id = eng::Director::instance().audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
    loops_.push_back(id);
    return id;
}

void LevelFrame::StopEffect(unsigned id) {
    // Erasing an id that is not in the list does nothing, so this also works for a one-shot
    // effect's id.
    std::erase(loops_, id);
    eng::Director::instance().audio().stopEffect(id);
}

// One-shot effects (a praise voice, the panel's tap) play on into the next
// scene; only the loops end with the level.
void LevelFrame::StopLevelLoops() {
    eng::AudioEngine& audio = eng::Director::instance().audio();
    for (unsigned id : loops_) audio.stopEffect(id);
    loops_.clear();
}

// Covers the exits that do not go through the panel's onLeave, such as a scene being replaced.
void LevelFrame::onExit() {
    StopLevelLoops();
    eng::Layer::onExit();
}

// --- 5. state dump -----------------------------------------------------------------

void LevelFrame::inspect(eng::Inspector& out) const {
    out.node("settingPanel", settingPanel);
    if (settingPanel) settingPanel->inspect(out);
    out.node("gameLayer", gameLayer);
    out.node("toolCompleteParticle", toolCompleteParticle);
    out.node("confettiParticle", confettiParticle);
    for (int k = 1; k <= params_.indicatorCount; ++k)
        out.node("roundIndicators[" + std::to_string(k) + "]", roundIndicators[k]);
    out.point("touchPoint", touchPoint);
    out.number("vocalSoundId", vocalSoundId);
}

// --- 6. scene creation -------------------------------------------------------------

eng::Scene* createLevelScene(eng::Layer* levelOrNull) {
    eng::Scene* scene = eng::Scene::create();
    // A null level is simply not added, so the caller still gets a valid, empty scene.
    if (levelOrNull) scene->addChild(levelOrNull);
    return scene;
}
