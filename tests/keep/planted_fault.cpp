// A test-only scene with a planted fault, linked into a copy of the game for
// the monkey's --keep test: two buttons; the second one, tapped after the
// first one has been tapped twice, aborts the game (a crash the monkey must
// keep and shorten). Started with `--start PlantedFault`.
#include <cstdio>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Inspector.h"
#include "engine/Node.h"
#include "engine/Registry.h"
#include "engine/Sprite.h"

namespace {

constexpr eng::Vec2 kArmButton{300, 320};
constexpr eng::Vec2 kFaultButton{800, 320};
constexpr int kArmsToFault = 2;

class PlantedFault : public eng::Layer {
public:
    std::string_view className() const override { return "PlantedFault"; }

    bool init() override {
        if (!eng::Layer::init()) return false;
        armButton = addButton(kArmButton);
        faultButton = addButton(kFaultButton);
        eng::TouchListener listener;
        listener.onTouchBegan = [](eng::Touch*) { return true; };
        listener.onTouchEnded = [this](eng::Touch* t) { tapped(t->location()); };
        eng::Director::instance().eventDispatcher().addTouchListener(this, listener);
        return true;
    }

    void inspect(eng::Inspector& out) const override {
        out.node("armButton", armButton);
        out.node("faultButton", faultButton);
        out.number("arms", arms);
    }

    static eng::Scene* createScene() {
        eng::Scene* scene = eng::Scene::create();
        if (PlantedFault* layer = eng::createLayer<PlantedFault>()) scene->addChild(layer);
        return scene;
    }

private:
    eng::Sprite* addButton(eng::Vec2 at) {
        eng::Sprite* s = eng::Sprite::create("NextBtn.png");
        s->setPosition(at);
        addChild(s);
        return s;
    }

    void tapped(eng::Vec2 at) {
        if (armButton->boundingBox().containsPoint(at)) ++arms;
        if (!faultButton->boundingBox().containsPoint(at) || arms < kArmsToFault) return;
        std::fprintf(stderr, "planted fault: the fault button after %d arms\n", arms);
        std::abort();
    }

    eng::Sprite* armButton = nullptr;
    eng::Sprite* faultButton = nullptr;
    int arms = 0;
};

const bool registered = [] {
    eng::SceneRegistry::add("PlantedFault", PlantedFault::createScene);
    return true;
}();

}  // namespace
