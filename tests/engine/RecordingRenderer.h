// A Renderer that records what it is asked to draw.
#pragma once

#include <vector>

#include "engine/Platform.h"

namespace enginetest {

// Stands in for a real renderer and writes down textures, draws and frames for tests to inspect.
// Draws and the two frame rectangles describe the latest frame, while uploads, destroyed ids and
// the frame count build up over the object's life. Scissor calls are ignored, and targets and
// read-back report nothing.
class RecordingRenderer : public eng::Renderer {
public:
    struct Quads {
        eng::TextureId texture;  // 0: solid colour
        eng::BlendFunc blend;
        std::vector<eng::Vertex> vertices;
    };
    std::vector<Quads> draws;
    std::vector<eng::Image> uploads;
    std::vector<eng::TextureId> destroyed;
    eng::Rect viewport, world;
    int frames = 0;

    eng::TextureId createTexture(const eng::Image& image) override {
        uploads.push_back(image);
        // The id is the number of uploads so far, so the first texture gets 1 and 0 stays free to
        // mark solid colour. Destroying a texture does not shorten the list, so ids are not handed
        // out twice.
        return static_cast<eng::TextureId>(uploads.size());
    }
    void updateTexture(eng::TextureId, const eng::Image&) override {}
    void destroyTexture(eng::TextureId id) override { destroyed.push_back(id); }
    void beginFrame(eng::Rect vp, eng::Rect w, eng::Color4F) override {
        viewport = vp;
        world = w;
        // Cleared at the start of a frame rather than the end, so a test can still read the draws
        // after endFrame().
        draws.clear();
    }
    void endFrame() override { ++frames; }
    void drawQuads(eng::TextureId t, eng::BlendFunc b, const eng::Vertex* v, size_t n) override {
        // n counts quads of four vertices, so n = 3 copies 12. They are copied because v is only a
        // pointer into the caller's memory.
        draws.push_back({t, b, std::vector<eng::Vertex>(v, v + 4 * n)});
    }
    void drawColorQuads(eng::BlendFunc b, const eng::Vertex* v, size_t n) override {
        draws.push_back({0, b, std::vector<eng::Vertex>(v, v + 4 * n)});
    }
    void pushScissor(eng::Rect) override {}
    void popScissor() override {}
    // Gives target 0 and leaves the texture output unwritten.
    eng::TargetId createTarget(int, int, eng::TextureId*) override { return 0; }
    void destroyTarget(eng::TargetId) override {}
    void beginTarget(eng::TargetId, eng::Rect, const eng::Color4F*) override {}
    void endTarget() override {}
    bool readTarget(eng::TargetId, eng::Image&) override { return false; }
    bool readFrame(eng::Image&) override { return false; }
};

}  // namespace enginetest
