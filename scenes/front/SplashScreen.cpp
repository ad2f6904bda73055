// SplashScreen: layout, set-up, and the two timed steps (setPackageName at
// 0.1 s, CallMethod at about 4.1 s).
#include "scenes/front/SplashScreen.h"

#include "ads/AdNetwork.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Inspector.h"
#include "game/Design.h"
#include "scenes/front/MainScreen.h"

namespace {

constexpr eng::Vec2 kCentre{568.f, 320.f};        // view-scaled: the centre of the visible view
constexpr float kBackgroundDelay = 1.2f;          // a delay with no visible effect
constexpr float kPulseStep = 0.4f;                // one of the logo's four scale steps
constexpr float kHostAdsAt = 0.1f;                // setPackageName
constexpr float kPluginsAfter = 3.0f;             // after setPackageName
constexpr float kMenuAfter = 1.0f;                // after the plug-ins

}  // namespace

eng::Scene* SplashScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (SplashScreen* layer = eng::createLayer<SplashScreen>()) scene->addChild(layer);
    return scene;
}

bool SplashScreen::init() {
    if (!eng::Layer::init()) return false;
    const float s = design::designScale();

    splashBackground = eng::Sprite::create("SplashScreen.png");
    splashBackground->setPosition(design::viewPoint(kCentre.x, kCentre.y));
    splashBackground->setScale(s);
    addChild(splashBackground);
    splashBackground->runAction(eng::delay(kBackgroundDelay));

    splashLogo = eng::Sprite::create("SplashScreen_1.png");
    splashLogo->setPosition(design::viewPoint(kCentre.x, kCentre.y));
    splashLogo->setScale(s);
    addChild(splashLogo);
    splashLogo->runAction(eng::repeatForever(eng::sequence(
        eng::scaleTo(kPulseStep, 0.98f * s), eng::scaleTo(kPulseStep, s),
        eng::scaleTo(kPulseStep, 1.02f * s), eng::scaleTo(kPulseStep, s))));

    scheduleOnce([this](float) { setPackageName(); }, kHostAdsAt, "setPackageName");
    return true;
}

void SplashScreen::inspect(eng::Inspector& out) const {
    out.node("splashBackground", splashBackground);
    out.node("splashLogo", splashLogo);
}

// The host starts loading its own ads now; the plug-ins are set up 3 s later,
// once in the process, and the menu follows a second after that.
void SplashScreen::setPackageName() {
    AdNetwork::getInstance()->AndroidAllAdLoad();
    runAction(eng::sequence(eng::delay(kPluginsAfter), eng::callFunc([this] {
        static bool pluginsReady = false;   // once a process, however often a splash runs
        if (!pluginsReady) {
            pluginsReady = true;
            AdNetwork::getInstance()->initAdplug();
            AdNetwork::getInstance()->loadAdplug();
        }
        scheduleOnce([this](float) { CallMethod(); }, kMenuAfter, "CallMethod");
    })));
}

void SplashScreen::CallMethod() {
    eng::Director::instance().replaceScene(MainScreen::createScene());
}
