// Test support for the widget nodes: a running scene driven frame by frame,
// asset files read from tests/widgets/fixtures, captured log lines, and a
// renderer that records what it is asked to do.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Random.h"

namespace widgets_test {

class DiskFiles final : public eng::FileSystem {
public:
    std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            reason = "no such file";
            return std::nullopt;
        }
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    bool writeFileAtomic(const std::string&, const std::vector<uint8_t>&, std::string& reason) override {
        reason = "read-only";
        return false;
    }
    std::string moveAside(const std::string& path) override { return path; }
    bool exists(const std::string& path) override { return std::ifstream(path).good(); }
};

// Records the calls the widgets make; targets and textures get fresh ids.
class RecordingRenderer final : public eng::Renderer {
public:
    struct Draw {
        eng::TextureId texture;
        eng::BlendFunc blend;
        std::vector<eng::Vertex> vertices;
        eng::TargetId target;  // what was being drawn into (0: the window)
    };
    std::vector<Draw> draws;
    std::vector<std::string> calls;  // "beginTarget 1 clear", "endTarget", "pushScissor", ...
    std::vector<eng::Rect> scissors, targetWorlds;
    std::vector<eng::TextureId> destroyedTextures;
    std::vector<eng::TargetId> destroyedTargets;
    int scissorDepth = 0;
    eng::TargetId openTarget = 0;

    eng::TextureId createTexture(const eng::Image&) override { return ++lastId_; }
    void updateTexture(eng::TextureId, const eng::Image&) override {}
    void destroyTexture(eng::TextureId id) override { destroyedTextures.push_back(id); }
    void beginFrame(eng::Rect, eng::Rect, eng::Color4F) override {}
    void endFrame() override {}
    void drawQuads(eng::TextureId texture, eng::BlendFunc blend, const eng::Vertex* v, size_t quads) override {
        draws.push_back({texture, blend, std::vector<eng::Vertex>(v, v + quads * 4), openTarget});
    }
    void drawColorQuads(eng::BlendFunc blend, const eng::Vertex* v, size_t quads) override {
        draws.push_back({0, blend, std::vector<eng::Vertex>(v, v + quads * 4), openTarget});
    }
    void pushScissor(eng::Rect world) override {
        scissors.push_back(world);
        ++scissorDepth;
        calls.push_back("pushScissor");
    }
    void popScissor() override {
        --scissorDepth;
        calls.push_back("popScissor");
    }
    eng::TargetId createTarget(int, int, eng::TextureId* asTexture) override {
        *asTexture = ++lastId_;
        return ++lastId_;
    }
    void destroyTarget(eng::TargetId id) override { destroyedTargets.push_back(id); }
    void beginTarget(eng::TargetId id, eng::Rect world, const eng::Color4F* clear) override {
        openTarget = id;
        targetWorlds.push_back(world);
        calls.push_back(std::string("beginTarget") + (clear ? " clear" : ""));
    }
    void endTarget() override {
        openTarget = 0;
        calls.push_back("endTarget");
    }
    bool readTarget(eng::TargetId, eng::Image& out) override {
        out.width = out.height = 1;
        out.rgba = {1, 2, 3, 4};
        return true;
    }
    bool readFrame(eng::Image&) override { return false; }

private:
    eng::TextureId lastId_ = 0;
};

// A fresh director with the fixture folder as the asset pack, a running scene,
// and the log lines of the test.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        eng::setLogSink([this](eng::LogLevel, const std::string&, const std::string& line) { logs.push_back(line); });
        services.files = &files;
        services.assetRoot = TIDY_WIDGETS_FIXTURES;
        eng::Director::instance().setServices(services);
        eng::seedRandom(1234);
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        eng::Director::instance().step(0.f);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::setLogSink(nullptr);
    }
    // Draws through `renderer` from now on (it outlives every node of the test).
    void useRenderer() {
        services.renderer = &renderer;
        eng::Director::instance().setServices(services);
    }
    // Runs frames of 1/60 s for `seconds`.
    static void run(float seconds) {
        const int frames = int(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) eng::Director::instance().step(1.f / 60.f);
    }
    int countLogs(const std::string& part) const {
        int n = 0;
        for (const auto& l : logs) n += l.find(part) != std::string::npos;
        return n;
    }

    DiskFiles files;
    RecordingRenderer renderer;
    eng::Director::Services services;
    eng::Scene* scene = nullptr;
    std::vector<std::string> logs;
};

}  // namespace widgets_test
