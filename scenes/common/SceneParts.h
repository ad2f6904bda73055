// Small steps the front scenes and the levels share while building their
// nodes: a sprite placed on a parent, a picture name with a number in it, a
// particle effect placed on a parent, and a one-shot sound effect. (The levels' own steps, built on these,
// are in scenes/levels/frame/LevelParts.h.)
#pragma once

#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/Widgets.h"

// A sprite of `picture` at `at` on `parent`, at local z `z`.
inline eng::Sprite* AddSprite(eng::Node* parent, const std::string& picture, eng::Vec2 at, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// A picture name from a printf format and its number(s).
inline std::string Numbered(const char* format, int a) {
    char name[96];
    std::snprintf(name, sizeof name, format, a);
    return name;
}
inline std::string Numbered(const char* format, int a, int b) {
    char name[96];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// The particle effect of `file` at `at` on `parent`, at local z `z` and scale
// `scale`, emitting from the start.
inline eng::ParticleSystem* AddParticle(eng::Node* parent, const char* file, eng::Vec2 at, int z = 0,
                                        float scale = 1.f) {
    eng::ParticleSystem* particle = eng::ParticleSystem::create(file);
    particle->setPosition(at);
    particle->setScale(scale);
    parent->addChild(particle, z);
    return particle;
}

// A sound effect played once at full volume (no loop, centred, normal pitch).
inline void PlayEffectOnce(const char* file) { eng::Director::instance().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }
