// The settings of a particle system as its .plist file gives them, and the
// state of one live particle. Private to the particle system's files.
#pragma once

#include <memory>
#include <string>

#include "engine/Texture.h"
#include "engine/Types.h"
#include "engine/Widgets.h"

namespace eng {

struct ParticleSystem::Config {
    int maxParticles = 0;
    float duration = -1.f;       // seconds of emission; -1 endless
    float emissionRate = 0.f;    // particles per second
    float life = 0.f, lifeVar = 0.f;
    float angle = 0.f, angleVar = 0.f;  // degrees, counter-clockwise from +x
    BlendFunc blend;
    Color4F startColor, startColorVar, endColor, endColorVar;
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = -1.f, endSizeVar = 0.f;  // -1: the start size throughout
    float startSpin = 0.f, startSpinVar = 0.f, endSpin = 0.f, endSpinVar = 0.f;  // degrees, clockwise
    Vec2 sourcePosition, positionVar;
    bool radial = false;  // emitterType 1
    PositionType positionType = PositionType::Free;  // positionType 0, 1, 2
    // gravity emitters
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    // radial emitters: from maxRadius to minRadius while turning
    float maxRadius = 0.f, maxRadiusVar = 0.f, minRadius = 0.f, minRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;  // degrees
    // the picture of a particle: from the texture cache, or owned (the
    // embedded picture or a soft dot)
    std::string textureFile;
    Texture* texture = nullptr;
    std::unique_ptr<Texture> ownTexture;
};

struct ParticleSystem::Particle {
    Vec2 pos;     // offset from the emission point (node space)
    Vec2 start;   // its offset when emitted
    Vec2 origin;  // where it was emitted: world space (Free) or parent space (Relative)
    Color4F color, deltaColor;
    float size = 0.f, deltaSize = 0.f;
    float rotation = 0.f, deltaRotation = 0.f;
    float timeToLive = 0.f;
    // gravity emitters
    Vec2 dir;
    float radialAccel = 0.f, tangentialAccel = 0.f;
    // radial emitters (radians)
    float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
};

namespace widgets {

// Reads a particle file of the asset pack (with its texture); null with the
// reason when the file is missing or is not a particle definition.
std::unique_ptr<ParticleSystem::Config> loadParticleConfig(const std::string& file, std::string& reason);

// Parses the bytes of a particle file (no texture is looked up).
std::unique_ptr<ParticleSystem::Config> parseParticleConfig(const std::vector<uint8_t>& bytes, std::string& reason,
                                                            std::string* textureData = nullptr);

// The largest number of live particles a file may ask for.
constexpr int kMaxParticlesLimit = 10000;

}  // namespace widgets
}  // namespace eng
