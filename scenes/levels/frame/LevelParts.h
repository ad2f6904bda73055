// Small steps every level's set-up and handlers share, on top of the scenes'
// own (scenes/common/SceneParts.h: AddSprite, Numbered, AddParticle): a
// particle at the frame scale, the probe, the bobbing hint arrow, the "runs an
// action" lock test and a sound as a step of an action sequence.
#pragma once

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/Widgets.h"
#include "game/Design.h"
#include "scenes/common/SceneParts.h"
#include "scenes/levels/frame/LevelFrame.h"

// A particle effect at the frame scale (as the frame's conventions have every
// level's particles), emitting from the start.
inline eng::ParticleSystem* AddFrameParticle(eng::Node* parent, const char* file, eng::Vec2 at, int z = 0) {
    return AddParticle(parent, file, at, z, design::frameScale());
}

// A particle effect at the frame scale, idle until a step starts it.
inline eng::ParticleSystem* AddIdleParticle(eng::Node* parent, const char* file, eng::Vec2 at, int z = 0) {
    eng::ParticleSystem* particle = AddFrameParticle(parent, file, at, z);
    particle->stop();
    return particle;
}

// The level's probe: the blank "Dummy.png" parked at kParkingPoint, at local z
// `z`, tag 0. The level moves it to a touch for a hit test, or keeps a lock or
// a flag on it (each level's header says which).
inline eng::Sprite* AddProbe(eng::Node* parent, int z) {
    eng::Sprite* probe = AddSprite(parent, "Dummy.png", kParkingPoint, z);
    probe->setTag(0);
    return probe;
}

// The hint arrow over a drop target: pointing down, hidden (opacity 0) until
// the level shows it, bobbing for ever (shrinking to 0.7 as it dips 30 points,
// back in half a second each way). Its box is the drop target.
inline eng::Sprite* AddHintArrow(eng::Node* parent, eng::Vec2 at, int z, float scale = 1.f) {
    eng::Sprite* arrow = AddSprite(parent, "common_ArrowIndication.png", at, z);
    arrow->setScale(scale);
    arrow->setFlippedY(true);
    arrow->setOpacity(0);
    arrow->runAction(eng::repeatForever(
        eng::sequence(eng::spawn(eng::scaleTo(0.5f, 0.7f), eng::moveBy(0.5f, {0, -30})),
                      eng::spawn(eng::scaleTo(0.5f, 1.0f), eng::moveBy(0.5f, {0, 30})))));
    return arrow;
}

// A node running an action is a lock: input or a sound waits until it is idle.
inline bool Busy(const eng::Node* node) { return node->numberOfRunningActions() > 0; }

// A one-shot effect as a step of a sequence.
inline eng::ActionPtr PlaySoundAction(const char* file) {
    return eng::callFunc([file] { LevelFrame::PlayEffect(file); });
}
