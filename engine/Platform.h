// What the engine needs from outside, as small interfaces the backends in
// platform/ implement. The engine itself includes no system header.
//
//   Renderer        draws batched quads (GL ES 2 in platform/gles2)
//   ImageDecoder    PNG bytes -> RGBA pixels
//   FontRasterizer  text -> RGBA pixels (TrueType)
//   FileSystem      reads assets and settings files; atomic writes
//   AudioDevice     plays music and effects
//   UrlOpener       opens a web page
//   HostActivity    static methods of the host activity (JNI on Android)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight (non-premultiplied) alpha, rows top to bottom
};

// --- rendering ------------------------------------------------------------
struct Vertex {
    float x, y;      // design points in world space
    float u, v;      // texture coordinates
    uint8_t r, g, b, a;  // tint and opacity, premultiplied by the renderer as needed
};

using TextureId = uint32_t;   // 0: none
using TargetId = uint32_t;    // 0: the window

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual TextureId createTexture(const Image& image) = 0;
    virtual void updateTexture(TextureId id, const Image& image) = 0;
    virtual void destroyTexture(TextureId id) = 0;

    // A frame: clear, then draw calls, then end (which presents / flushes).
    // The projection maps the design-space rectangle `world` onto the viewport.
    virtual void beginFrame(Rect viewportPixels, Rect world, Color4F clear) = 0;
    virtual void endFrame() = 0;

    // Quads: 4 vertices each (bottom-left, bottom-right, top-left, top-right).
    // Consecutive quads with the same texture and blend are batched.
    virtual void drawQuads(TextureId texture, BlendFunc blend, const Vertex* vertices, size_t quadCount) = 0;
    // Solid-colour quads (fade layers, placeholders for untextured nodes).
    virtual void drawColorQuads(BlendFunc blend, const Vertex* vertices, size_t quadCount) = 0;

    // Scissor in world design points; nested scissors intersect.
    virtual void pushScissor(Rect world) = 0;
    virtual void popScissor() = 0;

    // Render-to-texture (RGBA8888). A target is also a texture for drawQuads.
    // Its texture holds its rows like a picture (top row first), so a sprite's
    // usual texture coordinates draw it upright.
    virtual TargetId createTarget(int width, int height, TextureId* asTexture) = 0;
    virtual void destroyTarget(TargetId id) = 0;
    // Drawing goes to the target; `world` is the design-space rectangle it maps.
    virtual void beginTarget(TargetId id, Rect world, const Color4F* clearOrNull) = 0;
    virtual void endTarget() = 0;
    virtual bool readTarget(TargetId id, Image& out) = 0;

    // The window's current frame as pixels (for screenshots).
    virtual bool readFrame(Image& out) = 0;
};

// The largest picture side the game takes: every GL ES 2 device makes
// textures this large, and the pack's largest picture needs less. A decoder
// refuses a larger picture from its header (and a smaller renderer's limit
// lowers it further).
inline constexpr int kLargestPictureSide = 4096;

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // false with a reason when the bytes are not a readable picture.
    virtual bool decode(const std::vector<uint8_t>& bytes, Image& out, std::string& reason) = 0;
};

class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    // Renders text (lines separated by '\n') in white; false with a reason when
    // the font cannot be read.
    virtual bool render(const std::string& fontPath, float pointSize, const std::string& text,
                        int alignment /*0 left, 1 centre, 2 right*/, Image& out, std::string& reason) = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) = 0;
    // Write a temporary file beside `path`, sync it, rename it over `path`: a
    // crash at any instant leaves either the old or the new file whole.
    virtual bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) = 0;
    // Keep a broken file: move it aside (path + ".broken-<time>"); returns the new name.
    virtual std::string moveAside(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
};

// --- audio ------------------------------------------------------------------
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    // Plays an effect on a free channel; the engine chooses the id.
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    // Whether the effect is still sounding (for the list of effects playing now).
    virtual bool isEffectPlaying(unsigned id) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

// --- outside world ----------------------------------------------------------
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

// Static methods of the host activity, by name and JNI signature. A method the
// host lacks is skipped silently (hasMethod false; the call does nothing).
class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual bool hasMethod(const std::string& name, const std::string& signature) = 0;
    virtual void callVoid(const std::string& name) = 0;                 // "()V"
    virtual bool callBool(const std::string& name) = 0;                 // "()Z"; false when missing
    virtual void callVoidInt(const std::string& name, int value) = 0;   // "(I)V"
};

}  // namespace eng
