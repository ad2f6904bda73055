// GlesRenderer: the GL ES 2 implementation of eng::Renderer.
//
//   1. State          textures, targets, surfaces (window / target being drawn)
//   2. Set-up         programs, quad index buffer, vertex buffer
//   3. Textures       upload (premultiplied), update, destroy
//   4. Frame          beginFrame / endFrame (its fence), surface binding and projection
//   5. Batching       drawQuads / drawColorQuads into the CPU buffer (culled),
//                     runs of one texture and blend, flush
//   6. Scissor        world rect -> pixels, nested intersection
//   7. Targets        FBO + RGBA texture, begin / end, erase blend
//   8. Read-back      readFrame / readTarget (straight alpha, top row first)
#include "platform/gles2/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/gles2/FrameFence.h"
#include "platform/gles2/GlProgram.h"
#include "platform/gles2/Pixels.h"
#include "platform/gles2/QuadCoverage.h"

namespace tidy::gles2 {

// ---------------------------------------------------------------- 1. State --
namespace {

constexpr size_t kMaxQuadsPerBatch = 16384;  // 65536 vertices: the reach of 16-bit indices

// These values go straight to glBlendFunc in flush(), so only factors listed here may reach it.
// GL's constant-colour factors and its alpha-saturate factor are absent, and submit() replaces a
// blend that names one.
constexpr uint32_t kKnownFactors[] = {
    eng::blend::Zero,      eng::blend::One,          eng::blend::SrcColor, eng::blend::OneMinusSrcColor,
    eng::blend::SrcAlpha,  eng::blend::OneMinusSrcAlpha, eng::blend::DstAlpha, eng::blend::OneMinusDstAlpha,
    eng::blend::DstColor,  eng::blend::OneMinusDstColor,
};

bool knownFactor(uint32_t f) {
    return std::find(std::begin(kKnownFactors), std::end(kKnownFactors), f) != std::end(kKnownFactors);
}

// One interleaved vertex as the GPU reads it: position at byte 0, texture coordinates at 8, colour
// at 16. The order and types must match the glVertexAttribPointer calls in invalidateState().
struct GpuVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};
// Four floats and four bytes make 16 + 4 = 20. Padding would change the stride and the byte counts
// flush() uploads.
static_assert(sizeof(GpuVertex) == 20);

// A rectangle in whole framebuffer pixels, in the form glViewport and glScissor take. Equality is
// needed because BatchKey compares its trim rectangle with it.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// Rectangles that do not meet give a zero width or height, never a negative one, which glScissor
// would refuse. {0,0,10,10} with {20,5,10,10} gives x0 = 20 and x1 = 10, so the result is
// {20,5,0,5}.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// All renderer state. GL objects are held as plain names without destructors, so they are freed
// only by the explicit delete calls in tearDown(), destroyTexture(), destroyTarget() and the
// failure path of createTarget().
struct GlesRenderer::Impl {
    // A plain record that can be copied freely; the entry in `textures` stands for the GL object,
    // and whoever erases that entry deletes the name first.
    struct Texture {
        GLuint name = 0;
        int width = 0, height = 0;
        // Zero for an uploaded picture. Otherwise updateTexture() and destroyTexture() refuse the
        // texture, since its life and pixels belong to the target.
        eng::TargetId owner = 0;  // a target's colour texture
        // Texels that are not wholly transparent (rows from the top): from a
        // picture's pixels, or grown by what is drawn into a target.
        ClipBox visible;
    };
    // Owns its framebuffer, but names its colour texture by engine id, so the GL name has to be
    // looked up in `textures`. Width and height equal those of that texture.
    struct Target {
        GLuint framebuffer = 0;
        eng::TextureId texture = 0;
        int width = 0, height = 0;
    };
    // What drawing goes to: the window or a target, with its mapping of
    // design points to pixels and its own scissor stack.
    struct Surface {
        // Also 0 for the empty surface that beginTarget() pushes when it is given an unknown id.
        eng::TargetId target = 0;  // 0: the window
        GLuint framebuffer = 0;
        PixelRect viewport;
        eng::Rect world;
        bool topRowFirst = false;  // targets store their rows like pictures
        // Each entry is already cut by the one below it, so the last entry alone is the scissor in
        // force.
        std::vector<PixelRect> scissors;
        // Read by endTarget() to decide whether the target's texture needs settle().
        bool drawnInto = false;    // quads drawn or a clear since it was opened
    };
    // Everything that must be equal for neighbouring quads to share one draw call. A quad whose
    // key differs from the last run's starts a new run, because order of drawing has to be kept.
    struct BatchKey {
        bool textured = false;
        GLuint texture = 0;
        eng::BlendFunc blend;
        // Drawn only where its picture has visible texels (a scissor of its own).
        bool trimmed = false;
        // Filled in only when `trimmed` is set; otherwise it stays zero so that untrimmed keys
        // compare equal.
        PixelRect trim;
        bool operator==(const BatchKey&) const = default;
    };

    // Set at the very end of setUp(). The entry points for textures, frames, targets and drawing
    // return early while it is false.
    bool ok = false;
    GlProgram textured, color;
    GLuint indexBuffer = 0, vertexBuffer = 0;
    // Size of the storage allocated for vertexBuffer, not of the data in it. It starts at 0, so
    // the first flush with quads allocates.
    size_t vertexBufferBytes = 0;

    std::map<eng::TextureId, Texture> textures;
    std::map<eng::TargetId, Target> targets;
    // Ids start at 1 because 0 means no texture, or no target, throughout, and they only count up,
    // so an old id does not come to mean a newer object.
    eng::TextureId nextTexture = 1;
    eng::TargetId nextTarget = 1;
    GLint maxTextureSize = 2048;

    GLuint windowFramebuffer = 0;
    int windowWidth = 0, windowHeight = 0;
    float placeLeft = 0.f, placeBottom = 0.f, placeScale = 1.f;  // setFramePlacement
    // Kept after endFrame() has emptied `surfaces`: settle() borrows it between frames and
    // readFrame() takes a size from it.
    Surface window;                 // the window as the last beginFrame set it
    std::vector<Surface> surfaces;  // window (during a frame) and open targets; back = current
    bool inFrame = false;
    bool frameWait = true;          // endFrame waits on the fence (setFrameWait)
    FrameFence fence;

    // The quads queued for the current surface, as runs of one key each,
    // drawn by flush(); the area they cover counts once they are drawn.
    struct Run {
        BatchKey key;
        size_t firstQuad = 0, quads = 0;
    };
    // Four vertices per quad in the order of the index buffer, with colours already multiplied by
    // alpha.
    std::vector<GpuVertex> batch;
    std::vector<Run> runs;
    double queuedPixels = 0.0, queuedClearPixels = 0.0;
    // `counting` gathers from one endFrame() to the next, so targets drawn before beginFrame()
    // count towards the frame that follows; `lastStats` is the finished copy.
    FrameStats counting, lastStats;
    bool culling = true;

    // GL state as last set (to skip redundant calls); reset by invalidateState.
    GLuint boundProgram = 0, boundTexture = 0, boundFramebuffer = ~0u;
    // ~0u is not one of the known factors, so the first blended run is sure to differ and set the
    // real blend function.
    eng::BlendFunc boundBlend{~0u, ~0u};
    bool blending = true;
    // Index 0 is the textured program and 1 the colour program. Uniform values belong to a
    // program, so each needs its own record of what was last sent.
    float boundTransform[2][4] = {};
    bool transformKnown[2] = {false, false};

    // Every text logOnce() has printed so far.
    std::set<std::string> reported;

    // The implicit `this` counts as argument 1, which puts the format string at 2 and its values
    // at 3.
    void logOnce(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    void setUp();
    void tearDown();
    void invalidateState();

    Surface* current() { return surfaces.empty() ? nullptr : &surfaces.back(); }
    void bindSurface(const Surface& s);
    void transformFor(const Surface& s, float out[4]) const;
    PixelRect toPixels(const Surface& s, const eng::Rect& world) const;
    void applyScissor(const Surface& s);

    void submit(bool wantTexture, eng::TextureId texture, eng::BlendFunc blend, const eng::Vertex* v, size_t quads);
    void queue(const BatchKey& key, const eng::Vertex* quad);
    void dropQueued();
    void flush();
    void settle(eng::TargetId target);
    void trimToVisible(const Texture& picture, const QuadCorners& corners, const eng::Vertex* v, const ClipBox& clip,
                       ClipBox& reach, BatchKey& key) const;
    static void grow(ClipBox& visible, const QuadCorners& corners, const ClipBox& reach);
    ClipBox clipOf(const Surface& s) const;
    QuadCorners cornersOf(const Surface& s, const eng::Vertex* quad) const;
    void bindFramebuffer(GLuint fbo);

    const Texture* findTexture(eng::TextureId id, const char* what);
    // A new GL texture of `width` x `height` from RGBA rows (premultiplied),
    // bound, filtered linearly, clamped at its edges.
    Texture makeTexture(int width, int height, const uint8_t* rgba);
    bool readPixels(GLuint fbo, int width, int height, eng::Image& out);
};

void GlesRenderer::Impl::logOnce(const char* fmt, ...) {
    char line[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    // The finished text is the key, not the format: the same complaint about texture 7 and texture
    // 8 is logged once for each, while one repeated every frame appears once. Text beyond 511
    // characters is cut before the comparison.
    if (reported.insert(line).second) eng::logTagged(eng::LogLevel::Error, "gles2", "%s", line);
}

// --------------------------------------------------------------- 2. Set-up --
void GlesRenderer::Impl::setUp() {
    textured = buildTexturedProgram();
    color = buildColorProgram();
    // Without both programs nothing can be drawn, so `ok` stays false and the renderer ignores
    // later calls.
    if (textured.id == 0 || color.id == 0) return;

    std::vector<uint16_t> indices(kMaxQuadsPerBatch * 6);
    // The index pattern is the same for any quads, so it is built once for the largest batch. The
    // last quad has base 16383 * 4 = 65532 and its highest index is 65535, the largest a uint16_t
    // holds.
    for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        // bottom-left, bottom-right, top-left, top-right
        const auto base = static_cast<uint16_t>(q * 4);
        // Two triangles, 0-1-2 and 2-1-3, which share the diagonal from bottom-right to top-left.
        const uint16_t quad[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer);
    // No storage is allocated yet; flush() does that when it knows how much it needs.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    batch.reserve(1024 * 4);
    fence.start();
    checkGlErrors("renderer set-up");
    ok = true;
    // Has to come after both buffers exist, since it binds them and points the vertex attributes
    // into the vertex buffer.
    invalidateState();
}

void GlesRenderer::Impl::tearDown() {
    fence.release();
    // Only the framebuffers are deleted here: the targets' colour textures are entries of
    // `textures` and go with the next loop.
    for (auto& [id, t] : targets) glDeleteFramebuffers(1, &t.framebuffer);
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
    targets.clear();
    textures.clear();
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (textured.id) glDeleteProgram(textured.id);
    if (color.id) glDeleteProgram(color.id);
}

// Somebody else (a backend, a first frame) may have touched GL: set the
// state this renderer relies on and forget what it thought was bound.
void GlesRenderer::Impl::invalidateState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    blending = true;
    // The vertex buffer must be bound before the attribute pointers are set. glVertexAttribPointer
    // records the buffer bound at that moment and takes its last argument as a byte offset into
    // it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(kAttribPosition);
    glEnableVertexAttribArray(kAttribTexCoord);
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
    glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    // GL_TRUE scales the bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
    glActiveTexture(GL_TEXTURE0);
    // No real program or texture is named 0, so the next run binds its own. Framebuffer 0 can be
    // the window itself, which is why that record is reset to ~0u instead.
    boundProgram = 0;
    boundTexture = 0;
    boundFramebuffer = ~0u;
    boundBlend = {~0u, ~0u};
    transformKnown[0] = transformKnown[1] = false;
}

GlesRenderer::GlesRenderer() : impl_(std::make_unique<Impl>()) { impl_->setUp(); }

// Deletes GL objects, so the GL context they were made in must still be current. A renderer whose
// set-up failed skips this.
GlesRenderer::~GlesRenderer() {
    if (impl_->ok) impl_->tearDown();
}

bool GlesRenderer::ok() const { return impl_->ok; }

// Only stores the values: the new framebuffer is drawn to from the next beginFrame(). Negative
// sizes become 0, which readFrame() takes as no size given.
void GlesRenderer::setWindowSurface(uint32_t framebuffer, int width, int height) {
    impl_->windowFramebuffer = framebuffer;
    impl_->windowWidth = std::max(0, width);
    impl_->windowHeight = std::max(0, height);
}

// Takes effect at the next beginFrame(), which moves and scales its viewport by these values. A
// scale that is zero, negative or not a number becomes 1.
void GlesRenderer::setFramePlacement(float left, float bottom, float scale) {
    impl_->placeLeft = left;
    impl_->placeBottom = bottom;
    impl_->placeScale = scale > 0.f ? scale : 1.f;
}

// The figures copied by the last endFrame(); the frame in progress is not in them.
GlesRenderer::FrameStats GlesRenderer::lastFrameStats() const { return impl_->lastStats; }

int GlesRenderer::maxTextureSide() const { return impl_->maxTextureSize; }

void GlesRenderer::setFrameWait(bool wait) { impl_->frameWait = wait; }

void GlesRenderer::setCulling(bool on) {
    // Quads already queued are drawn under the old setting. Otherwise, after switching culling on,
    // an opaque quad could still drop quads that were queued while it was off.
    impl_->flush();
    impl_->culling = on;
}

bool GlesRenderer::culling() const { return impl_->culling; }

void GlesRenderer::finish() {
    if (!impl_->ok) return;
    // Queued quads exist only on the CPU until flushed, and glFinish waits only for commands GL
    // has been given.
    impl_->flush();
    glFinish();
}

// ------------------------------------------------------------- 3. Textures --
const GlesRenderer::Impl::Texture* GlesRenderer::Impl::findTexture(eng::TextureId id, const char* what) {
    auto it = textures.find(id);
    if (it == textures.end()) {
        logOnce("%s: no texture %u", what, id);
        return nullptr;
    }
    // The pointer stays good while other textures come and go, because std::map does not move its
    // nodes; erasing this id ends it.
    return &it->second;
}

// The texture is not entered in `textures`: the caller must either store it or delete its name. It
// is left bound, and boundTexture is kept in step.
GlesRenderer::Impl::Texture GlesRenderer::Impl::makeTexture(int width, int height, const uint8_t* rgba) {
    Texture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    boundTexture = t.name;
    // The default minifying filter expects mipmaps, and there are none here. ES 2 also samples
    // textures whose sides are not powers of two only with clamped edges and a filter without
    // mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

size_t GlesRenderer::liveTextures() const { return impl_->textures.size(); }
size_t GlesRenderer::liveTargets() const { return impl_->targets.size(); }

// Returns 0 on failure without creating a GL object or using up an id.
eng::TextureId GlesRenderer::createTexture(const eng::Image& image) {
    Impl& m = *impl_;
    if (!m.ok) return 0;
    std::string reason;
    if (!isWellFormed(image, reason)) {
        m.logOnce("createTexture: unusable picture (%s); nothing uploaded", reason.c_str());
        return 0;
    }
    if (image.width > m.maxTextureSize || image.height > m.maxTextureSize) {
        m.logOnce("createTexture: %d x %d is larger than this GL allows (%d); nothing uploaded", image.width,
                  image.height, m.maxTextureSize);
        return 0;
    }
    const std::vector<uint8_t> pixels = premultiplied(image);
    Impl::Texture t = m.makeTexture(image.width, image.height, pixels.data());
    // Worked out from the picture's pixels so that trimToVisible() can later skip its transparent
    // borders.
    t.visible = visibleTexels(image);
    checkGlErrors("createTexture");
    const eng::TextureId id = m.nextTexture++;
    m.textures[id] = t;
    return id;
}

// Replaces the pixels behind an existing id, possibly at another size, so holders of the id need
// not change. All refusals happen before anything is touched, so the old picture survives them.
void GlesRenderer::updateTexture(eng::TextureId id, const eng::Image& image) {
    Impl& m = *impl_;
    if (!m.ok) return;
    auto it = m.textures.find(id);
    if (it == m.textures.end()) {
        m.logOnce("updateTexture: no texture %u", id);
        return;
    }
    Impl::Texture& t = it->second;
    if (t.owner != 0) {
        m.logOnce("updateTexture: texture %u belongs to render target %u; left as it is", id, t.owner);
        return;
    }
    std::string reason;
    if (!isWellFormed(image, reason) || image.width > m.maxTextureSize || image.height > m.maxTextureSize) {
        // The size test gives no reason of its own, so one is supplied for the log.
        if (reason.empty()) reason = "larger than this GL allows";
        m.logOnce("updateTexture: unusable picture for texture %u (%s); old pixels kept", id, reason.c_str());
        return;
    }
    m.flush();  // queued quads show the old pixels
    // Bound after the flush, because flush() binds the textures of its own runs and would leave
    // another one current for the upload.
    glBindTexture(GL_TEXTURE_2D, t.name);
    m.boundTexture = t.name;
    const std::vector<uint8_t> pixels = premultiplied(image);
    t.visible = visibleTexels(image);
    // An equal size overwrites the storage in place; any other size needs new storage, and the
    // recorded size must follow because trimToVisible() measures texels with it.
    if (image.width == t.width && image.height == t.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        t.width = image.width;
        t.height = image.height;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    checkGlErrors("updateTexture");
}

void GlesRenderer::destroyTexture(eng::TextureId id) {
    Impl& m = *impl_;
    if (!m.ok || id == 0) return;
    auto it = m.textures.find(id);
    if (it == m.textures.end()) {
        m.logOnce("destroyTexture: no texture %u", id);
        return;
    }
    if (it->second.owner != 0) {
        m.logOnce("destroyTexture: texture %u belongs to render target %u; destroy the target instead", id,
                  it->second.owner);
        return;
    }
    // Queued runs hold the GL name rather than the id, so they must be drawn before that name is
    // deleted.
    m.flush();
    // GL unbinds a deleted texture and may hand its name to the next one created. With a stale
    // record, flush() would take that new texture for bound and skip the bind.
    if (m.boundTexture == it->second.name) m.boundTexture = 0;
    glDeleteTextures(1, &it->second.name);
    m.textures.erase(it);
}

// ---------------------------------------------------------------- 4. Frame --
void GlesRenderer::Impl::bindFramebuffer(GLuint fbo) {
    // The record holds only while framebuffer changes go through here; code outside that rebinds
    // is covered by invalidateState().
    if (boundFramebuffer == fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    boundFramebuffer = fbo;
}

void GlesRenderer::Impl::transformFor(const Surface& s, float out[4]) const {
    // A world of zero size is treated as size 1 to avoid dividing by zero.
    const float w = s.world.size.width != 0.f ? s.world.size.width : 1.f;
    const float h = s.world.size.height != 0.f ? s.world.size.height : 1.f;
    // out[0] and out[1] scale a position, out[2] and out[3] are then added, giving clip
    // coordinates from -1 to 1. For a world starting at x = 100 and 400 wide the scale is 0.005
    // and the offset -1.5, so x = 100 gives -1 and x = 500 gives 1.
    out[0] = 2.f / w;
    out[2] = -1.f - 2.f * s.world.origin.x / w;
    // Flips y for targets: with origin 0 and height 200 the scale is -0.01 and the offset 1, so y
    // = 200 lands on -1, the lowest row. cornersOf() and toPixels() make the same flip and must
    // stay in step with this one.
    if (s.topRowFirst) {
        // world top -> framebuffer row 0, which is texture row 0 (like a picture)
        out[1] = -2.f / h;
        out[3] = 1.f + 2.f * s.world.origin.y / h;
    } else {
        out[1] = 2.f / h;
        out[3] = -1.f - 2.f * s.world.origin.y / h;
    }
}

// Makes GL match a surface that has become the current one. flush() binds no framebuffer itself,
// so this has to run whenever the last entry of `surfaces` changes during drawing.
void GlesRenderer::Impl::bindSurface(const Surface& s) {
    bindFramebuffer(s.framebuffer);
    glViewport(s.viewport.x, s.viewport.y, s.viewport.w, s.viewport.h);
    transformKnown[0] = transformKnown[1] = false;
    applyScissor(s);
}

void GlesRenderer::beginFrame(eng::Rect viewportPixels, eng::Rect world, eng::Color4F clear) {
    Impl& m = *impl_;
    if (!m.ok) return;
    if (m.inFrame) {
        m.logOnce("beginFrame: the previous frame was not ended; ending it now");
        // Closing the old frame first keeps a second window surface from being put under the
        // first.
        endFrame();
    }
    // Flushed before the state is reset and the surfaces change, since quads may be waiting for a
    // target that was opened outside a frame.
    m.flush();
    m.invalidateState();

    Impl::Surface s;
    s.framebuffer = m.windowFramebuffer;
    const float k = m.placeScale;
    // The caller's viewport is scaled by the placement, moved and rounded to whole pixels. With
    // left 10 and scale 0.5, an origin of 20 and a width of 101 give x = 20 and w = 51 (50.5
    // rounded away from zero).
    s.viewport = {static_cast<int>(std::lround(m.placeLeft + viewportPixels.origin.x * k)),
                  static_cast<int>(std::lround(m.placeBottom + viewportPixels.origin.y * k)),
                  static_cast<int>(std::lround(viewportPixels.size.width * k)),
                  static_cast<int>(std::lround(viewportPixels.size.height * k))};
    s.world = world;
    // Only reported: the frame opens all the same, so that the caller's endFrame() still has its
    // partner.
    if (s.viewport.w <= 0 || s.viewport.h <= 0 || world.size.width <= 0.f || world.size.height <= 0.f) {
        m.logOnce("beginFrame: empty viewport %d x %d or world %.1f x %.1f", s.viewport.w, s.viewport.h,
                  static_cast<double>(world.size.width), static_cast<double>(world.size.height));
    }
    // Targets opened outside a frame stay open above the window.
    m.window = s;
    // The window goes in at the front. endFrame() relies on finding it there, and a target that
    // was already open remains the current surface at the back.
    m.surfaces.insert(m.surfaces.begin(), s);
    m.inFrame = true;

    // The clear is meant for the window even if a target is current, so the window is bound for it
    // and the current surface is bound again below.
    m.bindFramebuffer(s.framebuffer);
    // glClear respects the scissor but not the viewport. With the scissor off the whole
    // framebuffer is cleared, including any margin around the viewport.
    glDisable(GL_SCISSOR_TEST);
    // The framebuffer holds premultiplied colour, so the clear colour is multiplied by its alpha
    // too.
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    m.bindSurface(m.surfaces.back());
}

void GlesRenderer::endFrame() {
    Impl& m = *impl_;
    if (!m.ok) return;
    // Must come before `surfaces` is emptied, as flush() throws the queue away when there is no
    // surface.
    m.flush();
    if (!m.inFrame) {
        m.logOnce("endFrame without beginFrame");
        return;
    }
    // Anything the frame left open ends with it.
    if (m.surfaces.size() > 1) m.logOnce("endFrame: %zu render target(s) still open; ended", m.surfaces.size() - 1);
    if (!m.surfaces.front().scissors.empty()) m.logOnce("endFrame: scissor pushes without pops; dropped");
    // Open targets are dropped along with the window, so an endTarget() that arrives for one of
    // them later finds nothing to end.
    m.surfaces.clear();
    m.inFrame = false;
    glDisable(GL_SCISSOR_TEST);
    m.bindFramebuffer(m.windowFramebuffer);
    // Copied after the flush, so the frame's last batch is included.
    m.lastStats = m.counting;
    if (m.frameWait) m.fence.endOfFrame();  // no more than one frame queued ahead of the GPU
    m.counting = {};
    checkGlErrors("endFrame");
}

// ------------------------------------------------------------- 5. Batching --
void GlesRenderer::Impl::submit(bool wantTexture, eng::TextureId texture, eng::BlendFunc blend,
                                const eng::Vertex* v, size_t quads) {
    if (!ok || quads == 0) return;
    if (v == nullptr) {
        logOnce("drawQuads: %zu quads without vertices", quads);
        return;
    }
    if (surfaces.empty()) {
        logOnce("drawQuads outside a frame or target; nothing drawn");
        return;
    }
    BatchKey key;
    if (wantTexture && texture != 0) {
        const Texture* t = findTexture(texture, "drawQuads");
        // A missing texture skips the whole call. Id 0 is not an error: it leaves the key
        // untextured, and the quads are drawn in their vertex colours.
        if (t == nullptr) return;
        key.textured = true;
        key.texture = t->name;
        // Sampling a texture while drawing into it has no defined result in GL.
        if (t->owner != 0 && t->owner == surfaces.back().target) {
            logOnce("drawQuads: render target %u drawn into itself; skipped", t->owner);
            return;
        }
    }
    if (!knownFactor(blend.src) || !knownFactor(blend.dst)) {
        logOnce("blend function 0x%x, 0x%x is not a GL blend factor; the usual blend is used", blend.src, blend.dst);
        blend = eng::BlendFunc::alphaPremultiplied();
    }
    // Premultiplied data: a SrcAlpha source factor is already in the colour.
    if (blend.src == eng::blend::SrcAlpha) blend.src = eng::blend::One;
    key.blend = blend;

    Surface& s = surfaces.back();
    // Holds for the whole call, since only scissor and surface changes alter it.
    const ClipBox clip = clipOf(s);
    const bool clearIsNothing = blend.clearSourceKeepsDestination();
    const Texture* picture = key.textured ? findTexture(texture, "drawQuads") : nullptr;
    // Set only when drawing into a target, whose visible box must grow with each quad. The lookups
    // find existing entries because destroyTarget() ends an open target before erasing it.
    Texture* target = s.target != 0 ? &textures[targets[s.target].texture] : nullptr;
    for (size_t q = 0; q < quads; ++q, v += 4) {
        const QuadCorners corners = cornersOf(s, v);
        // Each quad starts from the full clip and the shared key; trimToVisible() may narrow both
        // for this quad alone.
        ClipBox reach = clip;
        BatchKey quadKey = key;
        // Where its picture is wholly transparent a quad changes nothing: it
        // is drawn only where it can sample a visible texel.
        if (culling && picture != nullptr && clearIsNothing) trimToVisible(*picture, corners, v, clip, reach, quadKey);
        const float area = coveredArea(corners, reach);
        // With alpha 0 at all four corners, queue() multiplies the colours to zero as well, so the
        // quad is clear from edge to edge.
        const bool clear = v[0].a == 0 && v[1].a == 0 && v[2].a == 0 && v[3].a == 0;
        // A quad that covers none of its reach, or whose clear source leaves the destination alone
        // under this blend, cannot change a pixel.
        if (culling && (area <= 0.f || (clear && clearIsNothing))) {
            counting.culledQuads++;
            continue;
        }
        // An opaque quad over the whole surface hides everything queued under it.
        if (culling && blend == eng::BlendFunc::opaque() && coversWhole(corners, clip)) dropQueued();
        queue(quadKey, v);
        queuedPixels += area;
        if (clear) queuedClearPixels += area;
        // A Zero source factor adds nothing, so it cannot make transparent texels visible. The box
        // is not shrunk for erasing either; it may be larger than what is visible, which costs
        // some pixels but loses none.
        if (target != nullptr && blend.src != eng::blend::Zero) grow(target->visible, corners, reach);
    }
}

// Cuts `reach` down to the pixels that can sample a visible texel of the
// picture, and gives the quad a scissor of its own when that saves enough to
// be worth a draw call of its own.
void GlesRenderer::Impl::trimToVisible(const Texture& picture, const QuadCorners& corners, const eng::Vertex* v,
                                       const ClipBox& clip, ClipBox& reach, BatchKey& key) const {
    constexpr float kLeastSaving = 4096.f;  // pixels
    // An empty visible box means a wholly transparent picture. The empty reach gives the quad no
    // area, and submit() then culls it.
    if (picture.visible.x1 <= picture.visible.x0) {
        reach = {};  // nothing visible at all
        return;
    }
    // Every texel may be visible, so there is nothing to cut off.
    if (picture.visible.x0 <= 0.f && picture.visible.y0 <= 0.f && picture.visible.x1 >= float(picture.width) &&
        picture.visible.y1 >= float(picture.height))
        return;
    ClipBox sampling;
    // When no sampling box can be worked out, the quad keeps the full clip and is drawn untrimmed.
    if (!pixelsSampling(corners, v, picture.width, picture.height, picture.visible, sampling)) return;
    reach = {std::max(clip.x0, sampling.x0), std::max(clip.y0, sampling.y0), std::min(clip.x1, sampling.x1),
             std::min(clip.y1, sampling.y1)};
    if (!(reach.x1 > reach.x0 && reach.y1 > reach.y0)) {
        reach = {};
        return;
    }
    // A scissor of its own usually splits the batch, so it must save at least 4096 pixels. A
    // rectangle covering 20000 pixels that could be cut to 19000 keeps the full clip; cut to
    // 10000, it is trimmed.
    if (coveredArea(corners, clip) - coveredArea(corners, reach) < kLeastSaving) {
        reach = clip;
        return;
    }
    key.trimmed = true;
    // The reach was cut by the clip above, so this rectangle already respects the surface's own
    // scissor and flush() can set it in that one's place.
    key.trim = {int(reach.x0), int(reach.y0), int(reach.x1 - reach.x0), int(reach.y1 - reach.y0)};
}

// A target's visible texels grow by the whole pixels a quad drawn into it reaches.
void GlesRenderer::Impl::grow(ClipBox& visible, const QuadCorners& c, const ClipBox& reach) {
    // Rounded outwards to whole pixels and then held inside the reach: corners from 10.3 to 20.6
    // mark 10 to 21. Rounding inwards could leave a partly covered edge outside the box, and it
    // would be trimmed away when the target is drawn.
    const float minX = std::max(reach.x0, std::floor(std::min({c.x[0], c.x[1], c.x[2], c.x[3]})));
    const float maxX = std::min(reach.x1, std::ceil(std::max({c.x[0], c.x[1], c.x[2], c.x[3]})));
    const float minY = std::max(reach.y0, std::floor(std::min({c.y[0], c.y[1], c.y[2], c.y[3]})));
    const float maxY = std::min(reach.y1, std::ceil(std::max({c.y[0], c.y[1], c.y[2], c.y[3]})));
    if (!(maxX > minX && maxY > minY)) return;
    // An empty box is replaced, not joined; joining would stretch the result towards the empty
    // box's own position.
    if (visible.x1 <= visible.x0) {
        visible = {minX, minY, maxX, maxY};
        return;
    }
    // One box around both, so a gap between two separate quads counts as visible too.
    visible = {std::min(visible.x0, minX), std::min(visible.y0, minY), std::max(visible.x1, maxX),
               std::max(visible.y1, maxY)};
}

void GlesRenderer::Impl::queue(const BatchKey& key, const eng::Vertex* in) {
    // Only the last run can be extended. Joining an earlier one would change the order in which
    // overlapping quads are blended.
    if (runs.empty() || !(runs.back().key == key)) runs.push_back({key, batch.size() / 4, 0});
    for (int i = 0; i < 4; ++i) {
        const unsigned a = in[i].a;
        // Premultiplies with rounding to nearest: red 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100, and alpha 255 leaves a colour unchanged. The shift to `unsigned` keeps the product
        // out of 8 bits.
        batch.push_back({in[i].x, in[i].y, in[i].u, in[i].v, static_cast<uint8_t>((in[i].r * a + 127) / 255),
                         static_cast<uint8_t>((in[i].g * a + 127) / 255),
                         static_cast<uint8_t>((in[i].b * a + 127) / 255), in[i].a});
    }
    runs.back().quads++;
    // One more quad would need vertex numbers past the reach of the index buffer.
    if (batch.size() / 4 >= kMaxQuadsPerBatch) flush();
}

void GlesRenderer::Impl::dropQueued() {
    // Dropped quads were queued but not drawn, so they are counted as culled, and their pixel sums
    // are cleared below.
    counting.culledQuads += static_cast<uint32_t>(batch.size() / 4);
    batch.clear();
    runs.clear();
    queuedPixels = queuedClearPixels = 0.0;
}

// Draws everything queued into the last entry of `surfaces`. Whatever changes state the queued
// quads depend on, such as surface, scissor or the texture they sample, must call this first.
void GlesRenderer::Impl::flush() {
    if (batch.empty() || surfaces.empty()) {
        batch.clear();
        runs.clear();
        queuedPixels = queuedClearPixels = 0.0;
        return;
    }
    const size_t bytes = batch.size() * sizeof(GpuVertex);
    // Grows to at least double, so a slowly rising load does not reallocate each time. A quad
    // takes 80 bytes: after 81920 bytes for 1024 quads, a batch of 1025 needs 82000 and gets
    // 163840.
    if (bytes > vertexBufferBytes) {
        vertexBufferBytes = std::max(bytes, vertexBufferBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.data());
    float transform[4];
    // One transform serves all runs, since they were all queued for the same surface.
    transformFor(surfaces.back(), transform);
    bool ownScissor = false;  // a trimmed run's scissor is set
    for (const Run& run : runs) {
        if (run.key.trimmed) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.key.trim.x, run.key.trim.y, run.key.trim.w, run.key.trim.h);
            ownScissor = true;
        } else if (ownScissor) {
            // An untrimmed run after a trimmed one must get the surface's scissor back, or it
            // would be cut to the other picture's box.
            applyScissor(surfaces.back());
            ownScissor = false;
        }
        const GlProgram& program = run.key.textured ? textured : color;
        const int which = run.key.textured ? 0 : 1;
        // The sampler uniform is sent with each program change and points at texture unit 0, the
        // unit invalidateState() makes active.
        if (boundProgram != program.id) {
            glUseProgram(program.id);
            boundProgram = program.id;
            if (program.sampler >= 0) glUniform1i(program.sampler, 0);
        }
        // Compared per program, so alternating between textured and coloured runs sends each
        // program its transform only once per surface.
        if (!transformKnown[which] || !std::equal(transform, transform + 4, boundTransform[which])) {
            glUniform4fv(program.transform, 1, transform);
            std::copy(transform, transform + 4, boundTransform[which]);
            transformKnown[which] = true;
        }
        if (run.key.textured && boundTexture != run.key.texture) {
            glBindTexture(GL_TEXTURE_2D, run.key.texture);
            boundTexture = run.key.texture;
        }
        // The opaque blend simply replaces the destination, so blending is switched off for it.
        // boundBlend is left as it was, because GL keeps the blend function while blending is
        // disabled.
        const bool blend = !(run.key.blend == eng::BlendFunc::opaque());
        if (blend != blending) {
            if (blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            blending = blend;
        }
        if (blend && !(boundBlend == run.key.blend)) {
            glBlendFunc(run.key.blend.src, run.key.blend.dst);
            boundBlend = run.key.blend;
        }
        // With an index buffer bound, the pointer argument is a byte offset into it: a run
        // starting at quad 10 begins at 10 * 6 * 2 = 120.
        const auto firstIndexByte = static_cast<uintptr_t>(run.firstQuad * 6 * sizeof(uint16_t));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(firstIndexByte));
        counting.drawCalls++;
        counting.quads += static_cast<uint32_t>(run.quads);
    }
    // The last run may have been trimmed; later drawing expects the surface's own scissor.
    if (ownScissor) applyScissor(surfaces.back());
    counting.pixels += queuedPixels;
    counting.clearPixels += queuedClearPixels;
    surfaces.back().drawnInto = true;
    batch.clear();
    runs.clear();
    queuedPixels = queuedClearPixels = 0.0;
    checkGlErrors("draw");
}

// The surface's pixels that drawing can reach: its viewport, cut by its scissor.
ClipBox GlesRenderer::Impl::clipOf(const Surface& s) const {
    PixelRect r = s.viewport;
    if (!s.scissors.empty()) r = intersect(r, s.scissors.back());
    return {float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h)};
}

// A quad's corners in the surface's pixels, as toPixels maps a rectangle.
QuadCorners GlesRenderer::Impl::cornersOf(const Surface& s, const eng::Vertex* quad) const {
    // Pixels per world unit. An 800 pixel viewport over a world 400 wide gives 2, so x = 150 lands
    // 300 pixels from the viewport's left edge. A world of zero size gives 0 and puts all corners
    // on one line.
    const float sx = s.world.size.width != 0.f ? s.viewport.w / s.world.size.width : 0.f;
    const float sy = s.world.size.height != 0.f ? s.viewport.h / s.world.size.height : 0.f;
    QuadCorners c;
    for (int i = 0; i < 4; ++i) {
        c.x[i] = s.viewport.x + (quad[i].x - s.world.minX()) * sx;
        // Results are not rounded, unlike those of toPixels(), because coverage and trimming work
        // on the quad's true edges.
        c.y[i] = s.topRowFirst ? s.viewport.y + (s.world.maxY() - quad[i].y) * sy
                               : s.viewport.y + (quad[i].y - s.world.minY()) * sy;
    }
    return c;
}

// Queues rather than draws, so the vertices need to live only for the call. Texture id 0 gives the
// same result as drawColorQuads().
void GlesRenderer::drawQuads(eng::TextureId texture, eng::BlendFunc blend, const eng::Vertex* vertices,
                             size_t quadCount) {
    impl_->submit(true, texture, blend, vertices, quadCount);
}

void GlesRenderer::drawColorQuads(eng::BlendFunc blend, const eng::Vertex* vertices, size_t quadCount) {
    impl_->submit(false, 0, blend, vertices, quadCount);
}

// -------------------------------------------------------------- 6. Scissor --
PixelRect GlesRenderer::Impl::toPixels(const Surface& s, const eng::Rect& r) const {
    const float sx = s.world.size.width != 0.f ? s.viewport.w / s.world.size.width : 0.f;
    const float sy = s.world.size.height != 0.f ? s.viewport.h / s.world.size.height : 0.f;
    float x0 = s.viewport.x + (r.minX() - s.world.minX()) * sx;
    float x1 = s.viewport.x + (r.maxX() - s.world.minX()) * sx;
    float y0, y1;
    if (s.topRowFirst) {
        y0 = s.viewport.y + (s.world.maxY() - r.maxY()) * sy;
        y1 = s.viewport.y + (s.world.maxY() - r.minY()) * sy;
    } else {
        y0 = s.viewport.y + (r.minY() - s.world.minY()) * sy;
        y1 = s.viewport.y + (r.maxY() - s.world.minY()) * sy;
    }
    // A rectangle or world with a negative size maps with its edges reversed; swapping them keeps
    // the width and height from collapsing to 0.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // Clamp far outside values before rounding to int.
    auto px = [](float f) { return static_cast<int>(std::lround(std::clamp(f, -1.0e6f, 1.0e6f))); };
    // Edges are rounded, not sizes, so neighbours that share an edge share a pixel boundary: 10.4
    // to 20.6 becomes 10 to 21, and a rectangle starting at 20.6 starts at 21.
    const int ix0 = px(x0), iy0 = px(y0);
    return {ix0, iy0, std::max(0, px(x1) - ix0), std::max(0, px(y1) - iy0)};
}

void GlesRenderer::Impl::applyScissor(const Surface& s) {
    // No entry means no clipping, which is different from an entry of zero size, where nothing is
    // drawn.
    if (s.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = s.scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.w, r.h);
}

void GlesRenderer::pushScissor(eng::Rect world) {
    Impl& m = *impl_;
    Impl::Surface* s = m.current();
    if (!m.ok) return;
    if (s == nullptr) {
        m.logOnce("pushScissor outside a frame or target; ignored");
        return;
    }
    // Quads queued so far belong to the old scissor, so they are drawn before it changes.
    m.flush();
    PixelRect r = m.toPixels(*s, world);
    // Cutting by the enclosing scissor keeps a nested one from letting drawing out of it. The
    // result may be empty; it is pushed all the same so that the matching pop stays balanced.
    if (!s->scissors.empty()) r = intersect(r, s->scissors.back());
    s->scissors.push_back(r);
    m.applyScissor(*s);
}

void GlesRenderer::popScissor() {
    Impl& m = *impl_;
    Impl::Surface* s = m.current();
    if (!m.ok) return;
    if (s == nullptr || s->scissors.empty()) {
        m.logOnce("popScissor without pushScissor; ignored");
        return;
    }
    // Must run before the entry is removed, as the queued quads were culled and trimmed against
    // it.
    m.flush();
    s->scissors.pop_back();
    m.applyScissor(*s);
}

// -------------------------------------------------------------- 7. Targets --
eng::TargetId GlesRenderer::createTarget(int width, int height, eng::TextureId* asTexture) {
    Impl& m = *impl_;
    // Cleared first, so the caller holds 0 after any of the failures below.
    if (asTexture) *asTexture = 0;
    if (!m.ok) return 0;
    if (width <= 0 || height <= 0 || width > m.maxTextureSize || height > m.maxTextureSize) {
        m.logOnce("createTarget: unusable size %d x %d (this GL allows up to %d); no target", width, height,
                  m.maxTextureSize);
        return 0;
    }
    m.flush();
    // Start transparent rather than undefined.
    const std::vector<uint8_t> zero(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Its visible box stays empty, which agrees with the transparent texels uploaded here; drawing
    // or clearing will enlarge it.
    Impl::Texture tex = m.makeTexture(width, height, zero.data());

    Impl::Target target;
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.framebuffer);
    m.bindFramebuffer(target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.name, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The target's framebuffer was bound only for the check. The current surface's must be back
    // before the next flush, which draws into whatever is bound.
    m.bindFramebuffer(m.surfaces.empty() ? m.windowFramebuffer : m.surfaces.back().framebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        m.logOnce("createTarget: framebuffer %d x %d incomplete (0x%04x); no target", width, height, status);
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &tex.name);
        // makeTexture() recorded this texture as bound, and its name has just been deleted.
        m.boundTexture = 0;
        return 0;
    }
    const eng::TargetId id = m.nextTarget++;
    const eng::TextureId texId = m.nextTexture++;
    // From here on the texture can be sampled like any other, but only destroyTarget() may remove
    // it.
    tex.owner = id;
    target.texture = texId;
    m.textures[texId] = tex;
    m.targets[id] = target;
    checkGlErrors("createTarget");
    if (asTexture) *asTexture = texId;
    return id;
}

void GlesRenderer::destroyTarget(eng::TargetId id) {
    Impl& m = *impl_;
    if (!m.ok || id == 0) return;
    auto it = m.targets.find(id);
    if (it == m.targets.end()) {
        m.logOnce("destroyTarget: no target %u", id);
        return;
    }
    const bool open = std::any_of(m.surfaces.begin(), m.surfaces.end(),
                                  [id](const Impl::Surface& s) { return s.target == id; });
    if (open) {
        m.logOnce("destroyTarget: target %u is being drawn into; ended first", id);
        // endTarget() closes only the innermost surface, so targets opened on top of this one are
        // ended as well. The window's surface has target 0 and cannot match, as id is not 0 here.
        while (!m.surfaces.empty() && std::any_of(m.surfaces.begin(), m.surfaces.end(),
                                                  [id](const Impl::Surface& s) { return s.target == id; })) {
            endTarget();
        }
    }
    // Runs queued for another surface may still sample this target's texture.
    m.flush();
    auto tex = m.textures.find(it->second.texture);
    if (tex != m.textures.end()) {
        if (m.boundTexture == tex->second.name) m.boundTexture = 0;
        glDeleteTextures(1, &tex->second.name);
        m.textures.erase(tex);
    }
    // Deleting the bound framebuffer makes GL fall back to framebuffer 0, so the record is voided
    // and the bind at the end really takes place.
    if (m.boundFramebuffer == it->second.framebuffer) m.boundFramebuffer = ~0u;
    glDeleteFramebuffers(1, &it->second.framebuffer);
    m.targets.erase(it);
    m.bindFramebuffer(m.surfaces.empty() ? m.windowFramebuffer : m.surfaces.back().framebuffer);
}

void GlesRenderer::beginTarget(eng::TargetId id, eng::Rect world, const eng::Color4F* clearOrNull) {
    Impl& m = *impl_;
    if (!m.ok) return;
    auto it = m.targets.find(id);
    if (it == m.targets.end()) {
        m.logOnce("beginTarget: no target %u; drawing goes nowhere until endTarget", id);
        // Keep begin/end balanced: an unbound surface whose draws are dropped.
        m.flush();
        Impl::Surface s;
        s.target = 0;
        s.framebuffer = m.surfaces.empty() ? m.windowFramebuffer : m.surfaces.back().framebuffer;
        // An empty viewport gives an empty clip, so submit() finds no area to draw, and GL would
        // put out no pixels either.
        s.viewport = {0, 0, 0, 0};
        s.world = world;
        m.surfaces.push_back(s);
        m.bindSurface(m.surfaces.back());
        return;
    }
    if (world.size.width <= 0.f || world.size.height <= 0.f) {
        m.logOnce("beginTarget: empty world rectangle for target %u", id);
    }
    m.flush();
    // Safe only after the flush, and only needed here: inside a frame beginFrame() has already set
    // the state.
    if (m.surfaces.empty()) m.invalidateState();  // outside a frame: GL may have been touched
    Impl::Surface s;
    s.target = id;
    s.framebuffer = it->second.framebuffer;
    s.viewport = {0, 0, it->second.width, it->second.height};
    s.world = world;
    // Sends row 0 of the texture the world's top edge, so a target can be drawn and read back like
    // an uploaded picture.
    s.topRowFirst = true;
    m.surfaces.push_back(s);
    m.bindSurface(m.surfaces.back());
    // Without a clear colour the target keeps its earlier pixels and its visible box, and new
    // drawing adds to both.
    if (clearOrNull) {
        const eng::Color4F& c = *clearOrNull;
        glDisable(GL_SCISSOR_TEST);
        glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
        m.surfaces.back().drawnInto = true;
        Impl::Texture& shown = m.textures[it->second.texture];
        const bool transparent = c.a <= 0.f;
        // A clear is the one step that can make the visible box smaller. Any alpha above 0 makes
        // every texel count as visible.
        shown.visible = transparent ? ClipBox{} : ClipBox{0.f, 0.f, float(it->second.width), float(it->second.height)};
    }
}

void GlesRenderer::endTarget() {
    Impl& m = *impl_;
    if (!m.ok) return;
    // During a frame the first surface is the window, which only endFrame() may close, so a second
    // one must exist. Outside a frame any surface is an open target.
    const bool targetOpen = m.surfaces.size() > (m.inFrame ? 1u : 0u);
    if (!targetOpen) {
        m.logOnce("endTarget without beginTarget; ignored");
        return;
    }
    // Must precede the pop, because flush() draws with the transform and scissor of the last
    // surface.
    m.flush();
    const Impl::Surface ended = m.surfaces.back();
    m.surfaces.pop_back();
    if (m.surfaces.empty()) {
        glDisable(GL_SCISSOR_TEST);
        m.bindFramebuffer(m.windowFramebuffer);
    } else {
        m.bindSurface(m.surfaces.back());
    }
    // Done after the outer surface is bound again: settle() samples the target's texture, which
    // must not be the one being drawn into.
    if (ended.drawnInto) m.settle(ended.target);
    checkGlErrors("endTarget");
}

// A texture drawn into is made ready to be sampled at once, while little else
// is queued: on llvmpipe the first draw that samples it afterwards waits for
// everything drawn before it in that frame (the window's background and all),
// on the calling thread. One draw of no area that samples it, into whatever
// surface is current (the window between frames), takes that wait now, when
// only the target's own drawing is left to finish.
void GlesRenderer::Impl::settle(eng::TargetId target) {
    auto it = targets.find(target);
    if (it == targets.end()) return;
    auto tex = textures.find(it->second.texture);
    if (tex == textures.end()) return;
    const bool between = surfaces.empty();
    // Between frames there is no surface, and flush() would discard the quad, so the last frame's
    // window is put in place for the one draw.
    if (between) {
        Surface w = window;
        w.scissors.clear();
        surfaces.push_back(w);
        bindSurface(surfaces.back());
    }
    BatchKey key;
    key.textured = true;
    key.texture = tex->second.name;
    key.blend = {eng::blend::Zero, eng::blend::One};  // keeps what is there, were anything covered
    const eng::Rect& world = surfaces.back().world;
    // All four corners are the same point, so both triangles have no area and touch no pixel.
    const eng::Vertex none{world.minX(), world.minY(), 0.f, 0.f, 0, 0, 0, 0};
    const eng::Vertex quad[4] = {none, none, none, none};
    const bool wasDrawn = surfaces.back().drawnInto;
    // Queued directly because submit() would cull a quad without area. It does count as one quad
    // and one draw call in the frame's figures.
    queue(key, quad);
    flush();
    // flush() marks the surface as drawn into. Undoing that keeps an outer target from being
    // settled just because an inner one was.
    surfaces.back().drawnInto = wasDrawn;
    if (between) {
        surfaces.pop_back();
        glDisable(GL_SCISSOR_TEST);
        bindFramebuffer(windowFramebuffer);
    }
}

// ------------------------------------------------------------ 8. Read-back --
bool GlesRenderer::Impl::readPixels(GLuint fbo, int width, int height, eng::Image& out) {
    if (width <= 0 || height <= 0) return false;
    // Without this the picture would lack the quads still waiting in the batch.
    flush();
    bindFramebuffer(fbo);
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // Later flushes draw into the bound framebuffer, so the current surface's is restored.
    bindFramebuffer(surfaces.empty() ? windowFramebuffer : surfaces.back().framebuffer);
    checkGlErrors("readPixels");
    // The framebuffer holds premultiplied colour, while eng::Image carries straight alpha, as
    // createTexture() also expects it.
    unpremultiply(out.rgba);
    return true;
}

bool GlesRenderer::readTarget(eng::TargetId id, eng::Image& out) {
    Impl& m = *impl_;
    if (!m.ok) return false;
    auto it = m.targets.find(id);
    if (it == m.targets.end()) {
        m.logOnce("readTarget: no target %u", id);
        return false;
    }
    // Rows are stored top first already.
    return m.readPixels(it->second.framebuffer, it->second.width, it->second.height, out);
}

bool GlesRenderer::readFrame(eng::Image& out) {
    Impl& m = *impl_;
    if (!m.ok) return false;
    int w = m.windowWidth, h = m.windowHeight;
    if (w <= 0 || h <= 0) {
        // No window size given: the extent of the last frame's viewport.
        w = m.window.viewport.x + m.window.viewport.w;
        h = m.window.viewport.y + m.window.viewport.h;
    }
    if (!m.readPixels(m.windowFramebuffer, w, h, out)) {
        m.logOnce("readFrame: no window size known yet");
        return false;
    }
    // glReadPixels delivers the bottom row first and the window is drawn with y upwards, so the
    // rows are reversed here, which readTarget() does not need.
    flipRows(out.rgba, out.width, out.height);
    return true;
}

}  // namespace tidy::gles2
