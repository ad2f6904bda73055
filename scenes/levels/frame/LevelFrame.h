// LevelFrame: what every level scene stands on. A level class derives from it,
// declares its own members and layout, and overrides the hooks below; nothing
// else of the frame is repeated in a level's file.
//
//   class ToiletClean : public LevelFrame {
//   public:
//       ToiletClean() : LevelFrame(kFrame) {}
//       std::string_view className() const override { return "ToiletClean"; }
//       void inspect(eng::Inspector& out) const override;  // LevelFrame::inspect first
//   private:
//       static constexpr Params kFrame{.particleZ = 50, .indicatorCount = 15, .indicatorZ = 20};
//       void SetCounters() override;         // set-up step 3
//       void CreateBackground() override;    // set-up step 5 (into gameLayer at kDesignCentre)
//       void CreatePlayNodes() override;     // set-up step 6
//       void AfterFrameSetUp() override;     // after step 8: every frame node exists
//       void onTouchBegan(eng::Vec2 location) override;
//       void onTouchMoved(eng::Vec2 location) override;
//       void onTouchEnded(eng::Vec2 location) override;
//   };
//   // scenes/levels/frame/LevelScenes.cpp:
//   eng::SceneRegistry::add("ToiletClean", createLevelScene<ToiletClean>);
//
// Set-up (init, not overridden by levels), in order:
//    1. the base layer's set-up
//    2. the analytics event of the level's class (className())
//    3. SetCounters()
//    4. settingPanel, on the level layer at z 10
//    5. gameLayer at (GameLayerPositionX, GameLayerPositionY); CreateBackground()
//    6. CreatePlayNodes(), then the roundIndicators (hidden, frame scale)
//    7. toolCompleteParticle parked at kParkingPoint and confettiParticle above
//       the top edge, both stopped, at Params::particleZ on the parents named
//    8. the black edge strip hanging below the design frame, level layer z 50
//       AfterFrameSetUp(): the level's own start on the frame's nodes (a hint
//       mark spinning at set-up, a particle placed); the hint marks and the
//       particles exist by now
//    9. the touch listener: claims every touch, never swallows
//   10. the keyboard listener: the back key does nothing
//
// Touches. Every handler gets the touch already converted to gameLayer space
// (`location`, for hit tests on play nodes); `touchPoint` already holds the
// same touch in the level layer's space. A cancelled touch ends like a lifted
// finger, so a held tool always goes home.
//
// Shared steps a level calls where its design says:
//   Random_Vocal()            a praise voice at random; a new one cuts the last
//   RewardStep(point)         "PARTICLE1.mp3" and toolCompleteParticle restarted
//                             at point (in the particle's parent's space)
//   SpinIndicator(k, delay)   roundIndicators[k] (1-based): wait, show, spin
//                             (odd k +360, even k -360 per 4.5 s)
//   Hide_Round_Indication()   every indicator stopped and hidden
//   LevelComplete(praise)     the level's flag for the map (Params::completionFlag),
//                             its mark on the map's signboard (kept in the settings
//                             store) and countViewDone + 1, cheer, confetti, the praise
//                             voice when asked, the panel opened and pulsing.
//                             Call it in one step: never schedule the count after
//                             the panel opens, or a quick leave loses it
//   CountLevelDone()          the counting part of LevelComplete alone: the flag,
//                             the mark and countViewDone + 1 together, for a level with
//                             its own completion effects (level 6)
//   PlayEffect(file)          a one-shot effect (pitch 1, pan 0, gain 1)
//   PlayLoopedEffect(file)    a looped effect the frame stops when the level is
//                             left (the leave button, or a next stage scene
//                             replacing it); stop it earlier with StopEffect(id)
//
// Conventions every level follows:
//   - Play sprites take scale 1 unless the level's design gives the frame scale
//     for that node (its animations return sprites to 1.0). Particles, popups
//     and the frame's buttons take the frame scale.
//   - A draggable node's tag starts at 0 (the engine's default is -1).
//   - Every node the design names is a member and in inspect(); so is an
//     unnamed node a child touches (a popup's buttons), under a name of ours.
//   - A 1-based array in the design is kept and dumped 1-based ([0] unused).
//   - Random draws use eng::randomInt / randomFloat (the shared engine); a
//     level whose design names its own generator seeds it with
//     eng::runSeedOr(its clock seed), so --seed decides every draw.
//   - A node's state kept in its opacity is tested and set by the names of
//     scenes/common/OpacityFlags.h (kReady, kWaiting, kChosen, kDone, ...),
//     never by a bare number; the level's header says what each means there.
//   - Lock nodes and off-screen parking (kParkingPoint) are conventions of the
//     level code itself; the steps every level shares (the probe, the hint
//     arrow, particles at the frame scale) are in LevelParts.h.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/Widgets.h"
#include "scenes/overlay/SettingPanel.h"

namespace eng { class Scene; class Touch; }

// Where idle particles, contact sprites and hints wait.
inline constexpr eng::Vec2 kParkingPoint{100000.f, 100000.f};
// The centre of the 1136 x 640 design frame: where every background goes.
inline constexpr eng::Vec2 kDesignCentre{568.f, 320.f};

class LevelFrame : public eng::Layer {
public:
    static constexpr int kMaxIndicators = 15;

    // How a level differs from the others in the shared parts.
    struct Params {
        enum class Parent { Level, GameLayer };
        int particleZ = 50;                              // 30, 50 or 105
        Parent toolCompleteParent = Parent::GameLayer;
        Parent confettiParent = Parent::Level;
        bool hasToolCompleteParticle = true;             // level 9 has none
        bool ownConfettiPoint = false;                   // level 6 places its confetti itself
        eng::Vec2 confettiPoint{};                       //   ... here (design point)
        int indicatorCount = 0;                          // 0 to kMaxIndicators
        int indicatorZ = 10;                             // in gameLayer
        bool* completionFlag = nullptr;                  // set true as the level is counted (levels 5, 6)
    };

    explicit LevelFrame(const Params& params) : params_(params) {}

    bool init() final;
    void inspect(eng::Inspector& out) const override;

    // --- shared steps ----------------------------------------------------
    // Virtual only so that a level with its own voice picker (level 6) can
    // put that in its place.
    virtual void Random_Vocal();
    void Hide_Round_Indication();
    void RewardStep(eng::Vec2 point);
    void SpinIndicator(int index, float delaySeconds);
    void LevelComplete(bool praise = false);
    void CountLevelDone();
    static unsigned PlayEffect(const char* file);
    unsigned PlayLoopedEffect(const char* file);
    void StopEffect(unsigned id);
    // Stops every looped effect the level started and has not stopped.
    void StopLevelLoops();

    void onExit() override;

    // --- common members ------------------------------------------------------
    SettingPanel* settingPanel = nullptr;
    eng::Node* gameLayer = nullptr;
    eng::Vec2 touchPoint;                                 // level layer space
    unsigned vocalSoundId = 0;
    eng::ParticleSystem* toolCompleteParticle = nullptr;
    eng::ParticleSystem* confettiParticle = nullptr;
    eng::Sprite* roundIndicators[kMaxIndicators + 1] = {};  // 1-based; [0] unused

protected:
    // --- the level's own set-up steps (defaults do nothing) -----------------
    virtual void SetCounters() {}
    virtual void CreateBackground() {}
    virtual void CreatePlayNodes() {}
    virtual void AfterFrameSetUp() {}

    // --- the level's touch handlers (location in gameLayer space) ---------------
    virtual void onTouchBegan(eng::Vec2 location) { (void)location; }
    virtual void onTouchMoved(eng::Vec2 location) { (void)location; }
    virtual void onTouchEnded(eng::Vec2 location) { (void)location; }

    const Params& params() const { return params_; }

private:
    eng::Vec2 TakeTouch(eng::Touch* touch);
    eng::Node* ParentFor(Params::Parent parent);
    void CreateParticles();
    void CreateRoundIndicators();

    Params params_;
    std::vector<unsigned> loops_;  // looped effects started and not yet stopped
};

// Scene creation for a level: an empty scene, the level layer built in two
// steps and added as its only child. A level whose set-up fails is dropped
// and the scene stays empty.
eng::Scene* createLevelScene(eng::Layer* levelOrNull);
template <class T>
eng::Scene* createLevelScene() {
    return createLevelScene(eng::createLayer<T>());
}
