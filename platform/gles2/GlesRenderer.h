// The OpenGL ES 2 renderer behind eng::Renderer. Every GL call of the game
// lives in this folder; the desktop, headless (EGL) and later web and Android
// backends create one of these once their GL context is current.
//
// Conventions:
//   - Textures are stored premultiplied (uploads premultiply the straight-alpha
//     pictures); vertex colours are premultiplied here too (tint * opacity).
//   - Blend factors name the straight-alpha intent, as particle files do: with
//     premultiplied data a source factor of SrcAlpha is applied as One, so
//     {SrcAlpha, OneMinusSrcAlpha} and {One, OneMinusSrcAlpha} draw alike and
//     {SrcAlpha, One} stays additive.
//   - A render target's texture is stored like a picture (top row first), so
//     a sprite with the usual texture coordinates draws it upright.
//   - readFrame / readTarget return straight alpha, rows top to bottom.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Platform.h"

namespace tidy::gles2 {

class GlesRenderer final : public eng::Renderer {
public:
    // Needs a current GL ES 2 context. Check ok() afterwards: false when the
    // shaders could not be built (logged), and every call then does nothing.
    GlesRenderer();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    bool ok() const;

    // The framebuffer that stands for the window (0 for a real window, an FBO
    // for headless runs) and its size in pixels.
    void setWindowSurface(uint32_t framebuffer, int width, int height);
    // Where a frame is shown in the window: a frame's viewport (in the
    // device frame's pixels, origin bottom-left) is scaled by `scale` and moved
    // to (left, bottom) in the window, and its scissors with it (a frame kept at
    // its launch shape in a window of another shape: the desktop's resized
    // window, the browser's resized canvas). The default (0, 0, 1) shows it as
    // it is. The whole window is still cleared, so the rest shows as bars.
    void setFramePlacement(float left, float bottom, float scale);

    // Draws what is queued and waits until GL has finished every command
    // (benchmarks time whole frames with it).
    void finish();
    // endFrame waits for the previous frame's fence (without fences, for the
    // frame itself; in a browser, its own frame pacing is the wait), so no
    // more than one frame is ever queued ahead of the GPU (FrameFence.h). On by
    // default; off only for the benchmark's baseline.
    void setFrameWait(bool wait);

    // Counters of the last finished frame (benchmarks, tests).
    struct FrameStats {
        uint32_t drawCalls = 0;
        uint32_t quads = 0;
    };
    FrameStats lastFrameStats() const;
    // The largest side of a texture this GL makes (GL_MAX_TEXTURE_SIZE).
    int maxTextureSide() const;
    // GL objects alive now (leak checks of long runs); a target's texture counts as a texture.
    size_t liveTextures() const;
    size_t liveTargets() const;

    eng::TextureId createTexture(const eng::Image& image) override;
    void updateTexture(eng::TextureId id, const eng::Image& image) override;
    void destroyTexture(eng::TextureId id) override;

    void beginFrame(eng::Rect viewportPixels, eng::Rect world, eng::Color4F clear) override;
    void endFrame() override;

    void drawQuads(eng::TextureId texture, eng::BlendFunc blend, const eng::Vertex* vertices,
                   size_t quadCount) override;
    void drawColorQuads(eng::BlendFunc blend, const eng::Vertex* vertices, size_t quadCount) override;

    void pushScissor(eng::Rect world) override;
    void popScissor() override;

    eng::TargetId createTarget(int width, int height, eng::TextureId* asTexture) override;
    void destroyTarget(eng::TargetId id) override;
    void beginTarget(eng::TargetId id, eng::Rect world, const eng::Color4F* clearOrNull) override;
    void endTarget() override;
    bool readTarget(eng::TargetId id, eng::Image& out) override;

    bool readFrame(eng::Image& out) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tidy::gles2
