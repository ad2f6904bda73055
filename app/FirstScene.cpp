// The first scene is the splash screen. Until it is part of the build, a plain
// coloured stand-in keeps the start-up path whole.
#include "app/FirstScene.h"

#include "engine/Node.h"
#include "engine/Registry.h"

namespace {
class StartStandIn : public eng::Layer {
public:
    std::string_view className() const override { return "StartStandIn"; }
};
}  // namespace

eng::Scene* createFirstScene() {
    if (eng::Scene* splash = eng::SceneRegistry::create("SplashScreen")) return splash;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::createLayer<StartStandIn>());
    return scene;
}
