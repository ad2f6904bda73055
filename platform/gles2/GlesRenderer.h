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
//   - Nothing that cannot show is drawn: a quad that covers no pixel of the
//     surface (and its scissor), or whose four corners are at opacity 0 under
//     a blend that then leaves the surface as it is, is dropped; a textured
//     quad under such a blend is drawn only where it can sample a texel of
//     its picture that is not wholly transparent (the renderer keeps that box
//     for every picture and render target). The blend {One, Zero} (an opaque
//     picture, see eng::BlendFunc::opaque) is drawn with blending off, and
//     such a quad that covers the whole surface drops everything queued under
//     it. The frame's pixels are the same either way (setCulling(false) draws
//     everything, for comparisons).
//   - A render target drawn into is sampled once at endTarget by a draw of no
//     area, so that the first real draw sampling it does not wait, on the
//     calling thread, for everything the frame drew before it (llvmpipe).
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
    // Drawing between two frames (into render targets) counts with the next.
    struct FrameStats {
        uint32_t drawCalls = 0;
        uint32_t quads = 0;         // drawn
        uint32_t culledQuads = 0;   // submitted but not drawn (cannot show, or hidden)
        double pixels = 0.0;        // area drawn, in pixels of the surfaces drawn into
        double clearPixels = 0.0;   // of which by quads at opacity 0
    };
    FrameStats lastFrameStats() const;
    // The largest side of a texture this GL makes (GL_MAX_TEXTURE_SIZE).
    int maxTextureSide() const;
    // On by default; off draws every quad submitted (the frame stays the same).
    void setCulling(bool on);
    bool culling() const;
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
