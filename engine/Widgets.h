// The other drawable nodes: Label, ProgressTimer (bar), ScrollView,
// ParticleSystem, RenderTexture. Their logic state lives here and is testable
// without a renderer; draw() uses the renderer when one is present.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"

namespace eng {

class Touch;

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float pointSize);
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setAlignment(int a) { alignment_ = a; textDirty_ = true; }  // 0 left, 1 centre, 2 right
    void setTextColor(Color3B c) { setColor(c); }
    std::string_view className() const override { return "Label"; }
    void draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color) override;
    ~Label() override;
private:
    void rasterize();
    std::string text_, font_;
    float size_ = 24.f;
    int alignment_ = 1;
    bool textDirty_ = true;
    std::unique_ptr<Texture> texture_;
};

// A bar that shows `percentage` of a sprite, growing from `midpoint` at the
// `barChangeRate` (e.g. from the bottom up: midpoint (1, 0), rate (0, 1)).
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };
    static ProgressTimer* create(Sprite* sprite);
    void setType(Type t) { type_ = t; }
    Type type() const { return type_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 barChangeRate() const { return rate_; }
    void setPercentage(float p);
    float percentage() const { return percentage_; }
    Sprite* sprite() const { return sprite_; }
    // The shown part of the content rectangle (for tests and drawing).
    Rect shownRect() const;
    std::string_view className() const override { return "ProgressTimer"; }
    void draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color) override;
    bool drawsAtOpacityZero() const override {
        return sprite_ != nullptr && !sprite_->blendFunc().clearSourceKeepsDestination();
    }
private:
    Sprite* sprite_ = nullptr;  // owned as a hidden child
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f}, rate_{1.f, 1.f};
    float percentage_ = 0.f;
};
ActionPtr progressTo(float duration, float percentage);

// A vertical scroll view: a clipped view of `viewSize` over a container that
// the finger drags and that can scroll to an offset over a duration. The view
// size is the node's content size; the content offset is the container's
// position (0, 0: its bottom-left corner shows). An axis on which the
// container is no larger than the view does not scroll, so a wide, low
// container makes a horizontal strip.
class ScrollView : public Node {
public:
    static ScrollView* create(Size viewSize);
    Size viewSize() const { return contentSize(); }
    Node* container() const { return container_; }
    void setInnerContainerSize(Size s);
    void setContentOffset(Vec2 offset);
    void setContentOffsetInDuration(Vec2 offset, float duration);
    Vec2 contentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setBounceable(bool on) { bounce_ = on; }
    std::string_view className() const override { return "ScrollView"; }
    void onEnter() override;
    void visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity, Color3B parentColor) override;
private:
    bool began(Touch* t);
    void moved(Touch* t);
    void ended(Touch* t);
    Node* container_ = nullptr;
    bool touchEnabled_ = true, bounce_ = false, dragging_ = false;
    int touchId_ = -1;
};

// A particle system read from a particle-designer .plist file (gravity and
// radial emitters). A missing or broken file is logged once; the system then
// emits nothing.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    void start();        // (re)start emitting
    void stop();         // stop emitting; live particles fade out
    void resetSystem();  // clear and restart
    bool isActive() const { return active_; }
    int particleCount() const;
    enum class PositionType { Free, Relative, Grouped };
    void setPositionType(PositionType t) { positionType_ = t; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    void setDuration(float d);
    // The most particles alive at once (the file's "maxParticles" until set);
    // live particles beyond a lowered limit go at once.
    void setTotalParticles(int n);
    int totalParticles() const;
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    // Bounds of the live particles in the system's space (tests).
    Rect particleBounds() const;
    std::string_view className() const override { return "ParticleSystem"; }
    void update(float dt) override;
    void onEnter() override;
    void draw(DrawContext& ctx, const Affine& toWorld, uint8_t opacity, Color3B color) override;
    bool drawsAtOpacityZero() const override { return !blend_.clearSourceKeepsDestination(); }
    ~ParticleSystem() override;
    struct Config;
    struct Particle;
private:
    std::unique_ptr<Config> config_;
    std::vector<Particle> particles_;
    bool active_ = false, autoRemove_ = false;
    float elapsed_ = 0.f, emitCounter_ = 0.f;
    PositionType positionType_ = PositionType::Free;
    BlendFunc blend_;
    std::string file_;
};

// Render-to-texture in RGBA8888, drawn like a sprite (its sprite() child).
// While it holds nothing (transparent since it was made or last cleared so)
// its sprite is not drawn.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void visitInto(Node* node);  // draw node (with its transform) into the texture
    void end();
    Sprite* sprite() const { return sprite_; }
    // Pixels of the texture (tests and pixel checks); false without a renderer.
    bool readPixels(Image& out);
    // Wholly transparent: nothing drawn into it since a clear to alpha 0.
    bool isBlank() const { return blank_; }
    std::string_view className() const override { return "RenderTexture"; }
    ~RenderTexture() override;
private:
    Sprite* sprite_ = nullptr;
    int width_ = 0, height_ = 0;
    TargetId target_ = 0;
    bool open_ = false;
    bool blank_ = true;
};

}  // namespace eng
