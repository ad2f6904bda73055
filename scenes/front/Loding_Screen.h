// Loding_Screen: the short interlude between a level and the level map. A
// loading picture with a cone that fills white, then black, and an animated
// sign; at 1.5 s an interstitial when the device is online (AppLovin and
// Unity Ads take turns within the process); the level map at 3.5 s (no
// transition). Touches are claimed and ignored. Leaving the level switched
// input dispatch off; this scene switches it on again.
//
// Between the map and a level whose files are still on the way (the browser
// build fetches each level's when it is chosen), the same screen waits for
// them instead: the white fill shows how much has come, the level follows
// with the map's fade once all is there and the cone has filled once; a
// failed fetch shows a button that tries again (the page shows the message).
// No advertisement, no map.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/Widgets.h"

namespace eng { class Scene; class Touch; }

class Loding_Screen : public eng::Layer {
public:
    // An empty scene with the loading screen as its only child (empty when set-up fails).
    static eng::Scene* createScene();
    // The screen waiting for `levelScene`'s files, then that level.
    static eng::Scene* createSceneFor(const std::string& levelScene);

    bool init() override;
    std::string_view className() const override { return "Loding_Screen"; }
    void inspect(eng::Inspector& out) const override;

    eng::Vec2 touchPoint;                      // last touch, in this layer's space
    eng::Sprite* loadingBackground = nullptr;
    eng::Sprite* coneShadow = nullptr;
    eng::Sprite* coneBase = nullptr;
    eng::ProgressTimer* whiteFill = nullptr;   // children of coneBase
    eng::ProgressTimer* blackFill = nullptr;
    eng::Sprite* loadingSign = nullptr;
    eng::Sprite* blackPart = nullptr;

    std::string levelOnTheWay;                 // the level waited for (empty: the usual interlude)
    float waitedFor = 0.f;                     // s on this screen while waiting
    bool levelOpened = false;
    eng::Sprite* retryButton = nullptr;        // shown while the level's fetch has failed

private:
    void CreateNodes();
    void FillCone();
    void AnimateSign();
    void RegisterTouches();
    void AdvertisementStep();
    void OpenLevelMap();
    void TakeTouch(eng::Touch* touch);
    void WaitForLevel(const std::string& levelScene);
    void FollowLevelFiles(float dt);
    void ShowFailure(bool shown);
};
