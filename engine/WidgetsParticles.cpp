// ParticleSystem: emission and simulation of a particle file's effect.
//
//   1. Life cycle   create (the file is read once), start / stop / reset, duration
//   2. Emission     a new particle from the file's values and their variances
//   3. Simulation   gravity emitters (speed, gravity, radial and tangential
//                   acceleration) and radial emitters (a shrinking, turning
//                   circle); colour, size and spin run to their end values
//   4. Placement    where particles are drawn per position type: Free particles
//                   stay where they were emitted in the world when the system
//                   moves, Relative ones stay in the parent's space, Grouped
//                   ones move with the system
//   5. Drawing      one quad per particle, one batch, with the file's blend
//
// The designer's source position is the emitter's initial place (the node's
// position); particles leave from the node's origin. Variances use the shared
// random engine, so seeded runs repeat.
#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Draw.h"
#include "engine/Internal.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "engine/WidgetsDraw.h"
#include "engine/WidgetsParticleConfig.h"

namespace eng {
namespace {

constexpr float kDegToRad = float(M_PI) / 180.f;
// Emission counts whole particles; a sliver short of one still counts, so that
// float sums of frame times emit exactly rate x time particles.
constexpr float kEmitSlack = 1e-3f;

float spread() { return randomFloat(-1.f, 1.f); }
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Color4F varied(const Color4F& base, const Color4F& var) {
    return {clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()), clamp01(base.b + var.b * spread()),
            clamp01(base.a + var.a * spread())};
}

bool emitParticle(const ParticleSystem::Config& c, Vec2 origin, ParticleSystem::Particle& p);  // 2. Emission

}  // namespace

// ----------------------------------------------------------- 1. Life cycle --
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    adoptPending(system);
    system->file_ = plistFile;
    std::string reason;
    system->config_ = widgets::loadParticleConfig(plistFile, reason);
    if (!system->config_) {
        logMissingAsset(plistFile, reason.empty() ? "unreadable particle file" : reason);
        return system;
    }
    if (system->config_->texture) ++system->config_->texture->users;  // kept while the system shows it
    system->blend_ = system->config_->blend;
    system->positionType_ = system->config_->positionType;
    system->setPosition(system->config_->sourcePosition);
    system->particles_.reserve(size_t(std::min(system->config_->maxParticles, 256)));
    system->active_ = true;
    return system;
}

ParticleSystem::~ParticleSystem() {
    if (config_ && config_->texture) --config_->texture->users;
    if (config_ && config_->ownTexture) widgets::releaseOwned(widgets::currentRenderer(), *config_->ownTexture);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::start() {
    active_ = config_ != nullptr;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
}

void ParticleSystem::stop() {
    active_ = false;
    emitCounter_ = 0.f;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    start();
}

void ParticleSystem::setDuration(float d) {
    if (config_) config_->duration = d < 0.f ? -1.f : d;
}

void ParticleSystem::setTotalParticles(int n) {
    if (!config_) return;
    config_->maxParticles = std::clamp(n, 0, widgets::kMaxParticlesLimit);
    if (particles_.size() > size_t(config_->maxParticles)) particles_.resize(size_t(config_->maxParticles));
}

int ParticleSystem::totalParticles() const { return config_ ? config_->maxParticles : 0; }

int ParticleSystem::particleCount() const { return int(particles_.size()); }

void ParticleSystem::update(float dt) {
    if (!config_ || !(dt > 0.f)) return;
    const Config& c = *config_;

    // 3. Simulation of the living particles.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (c.radial) {
            p.angle += p.degreesPerSecond * dt;
            p.radius = std::max(p.radius + p.deltaRadius * dt, 0.f);
            p.pos = p.start + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        } else {
            const float len = p.pos.length();
            const Vec2 out = len > 0.f ? p.pos * (1.f / len) : Vec2{};
            const Vec2 tangent{-out.y, out.x};
            const Vec2 accel = out * p.radialAccel + tangent * p.tangentialAccel + c.gravity;
            p.dir = p.dir + accel * dt;
            p.pos = p.pos + p.dir * dt;
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(p.size + p.deltaSize * dt, 0.f);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // 2. Emission.
    if (active_) {
        const size_t limit = size_t(c.maxParticles);
        if (particles_.size() < limit && c.emissionRate > 0.f) {
            emitCounter_ += dt * c.emissionRate;
            if (emitCounter_ + kEmitSlack >= 1.f) {
                // Where new particles start, in the space their type keeps them in.
                Vec2 origin;
                if (positionType_ == PositionType::Free) origin = nodeToWorldTransform().apply({0.f, 0.f});
                if (positionType_ == PositionType::Relative) origin = nodeToParentTransform().apply({0.f, 0.f});
                Particle p;
                while (particles_.size() < limit && emitCounter_ + kEmitSlack >= 1.f) {
                    emitCounter_ -= 1.f;
                    if (emitParticle(c, origin, p)) particles_.push_back(p);
                }
            }
            if (particles_.size() >= limit) emitCounter_ = 0.f;  // a full system does not save up
            emitCounter_ = std::max(emitCounter_, 0.f);
        }
        elapsed_ += dt;
        if (c.duration >= 0.f && elapsed_ >= c.duration - float(detail::kTimeEpsilon)) stop();
    }

    if (!active_ && particles_.empty() && autoRemove_ && parent() != nullptr) removeFromParent();
}

// ------------------------------------------------------------- 2. Emission --
namespace {

// A new particle; false for one that would not live a moment.
bool emitParticle(const ParticleSystem::Config& c, Vec2 origin, ParticleSystem::Particle& p) {
    p = {};
    p.timeToLive = c.life + c.lifeVar * spread();
    if (p.timeToLive <= 0.f) return false;
    p.start = {c.positionVar.x * spread(), c.positionVar.y * spread()};
    p.pos = p.start;
    p.origin = origin;

    const float inv = 1.f / p.timeToLive;
    p.color = varied(c.startColor, c.startColorVar);
    const Color4F end = varied(c.endColor, c.endColorVar);
    p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};

    p.size = std::max(c.startSize + c.startSizeVar * spread(), 0.f);
    const float endSize = c.endSize == -1.f ? p.size : std::max(c.endSize + c.endSizeVar * spread(), 0.f);
    p.deltaSize = (endSize - p.size) * inv;

    p.rotation = c.startSpin + c.startSpinVar * spread();
    const float endSpin = c.endSpin + c.endSpinVar * spread();
    p.deltaRotation = (endSpin - p.rotation) * inv;

    const float angle = (c.angle + c.angleVar * spread()) * kDegToRad;
    if (c.radial) {
        p.radius = std::max(c.maxRadius + c.maxRadiusVar * spread(), 0.f);
        const float endRadius = std::max(c.minRadius + c.minRadiusVar * spread(), 0.f);
        p.deltaRadius = (endRadius - p.radius) * inv;
        p.angle = angle;
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * kDegToRad;
        p.pos = p.start + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    } else {
        const float speed = c.speed + c.speedVar * spread();
        p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    }
    return true;
}

}  // namespace

// ------------------------------------------------------------ 4. Placement --
namespace {

// Maps a particle's origin into the system's space (identity for Grouped,
// whose particles keep no origin).
Affine originToNode(const Node& system, ParticleSystem::PositionType type) {
    switch (type) {
        case ParticleSystem::PositionType::Free: return system.worldToNodeTransform();
        case ParticleSystem::PositionType::Relative: return system.nodeToParentTransform().inverse();
        case ParticleSystem::PositionType::Grouped: break;
    }
    return Affine::identity();
}

}  // namespace

Rect ParticleSystem::particleBounds() const {
    if (particles_.empty()) return {};
    const Affine toNode = originToNode(*this, positionType_);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Particle& p : particles_) {
        const Vec2 at = toNode.apply(p.origin) + p.pos;
        const float h = p.size * 0.5f;
        x0 = std::min(x0, at.x - h), y0 = std::min(y0, at.y - h);
        x1 = std::max(x1, at.x + h), y1 = std::max(y1, at.y + h);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// -------------------------------------------------------------- 5. Drawing --
void ParticleSystem::draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color) {
    if (ctx.renderer == nullptr || !config_ || particles_.empty()) return;
    TextureId gpu = 0;
    if (config_->texture != nullptr) gpu = Director::instance().textureCache().gpuTexture(config_->texture);
    else if (config_->ownTexture) gpu = widgets::uploadOwned(ctx.renderer, *config_->ownTexture);
    if (gpu == 0) return;

    const Affine toNode = originToNode(*this, positionType_);
    const float tintR = color.r / 255.f, tintG = color.g / 255.f, tintB = color.b / 255.f, tintA = opacity / 255.f;
    const auto channel = [](float v, float tint) { return uint8_t(std::lround(clamp01(v) * tint * 255.f)); };

    std::vector<Vertex> vertices;
    vertices.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        const Vec2 at = toNode.apply(p.origin) + p.pos;
        const float h = p.size * 0.5f;
        // Spin is clockwise on screen, as node rotation is.
        const float cs = std::cos(p.rotation * kDegToRad), sn = std::sin(p.rotation * kDegToRad);
        const auto corner = [&](float x, float y, float u, float v) {
            const Vec2 w = toWorld.apply({at.x + x * cs + y * sn, at.y - x * sn + y * cs});
            return Vertex{w.x, w.y, u, v, channel(p.color.r, tintR), channel(p.color.g, tintG),
                          channel(p.color.b, tintB), channel(p.color.a, tintA)};
        };
        vertices.push_back(corner(-h, -h, 0.f, 1.f));
        vertices.push_back(corner(h, -h, 1.f, 1.f));
        vertices.push_back(corner(-h, h, 0.f, 0.f));
        vertices.push_back(corner(h, h, 1.f, 0.f));
    }
    ctx.renderer->drawQuads(gpu, blend_, vertices.data(), particles_.size());
}

}  // namespace eng
