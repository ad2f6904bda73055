// SplashScreen: the first scene. The splash picture with a gently pulsing
// logo for about four seconds, while the advertising machinery starts: the
// host loads its ads at 0.1 s, the ad and analytics plug-ins are set up at
// 3.1 s, and the main menu replaces the splash at about 4.1 s (no
// transition). Touches are ignored.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng { class Scene; }

class SplashScreen : public eng::Layer {
public:
    // An empty scene with the splash as its only child (empty when set-up fails).
    static eng::Scene* createScene();

    bool init() override;
    std::string_view className() const override { return "SplashScreen"; }
    void inspect(eng::Inspector& out) const override;

    eng::Sprite* splashBackground = nullptr;
    eng::Sprite* splashLogo = nullptr;

private:
    void setPackageName();
    void CallMethod();
};
