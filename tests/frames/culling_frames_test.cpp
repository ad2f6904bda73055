// Drawing what can be seen and nothing else changes no pixel: every level's
// playthrough (tests/scenarios/<level>/playthrough.scn) is played, and at its
// start, after its first step, at its heaviest stretch and at its halfway the
// frame is drawn twice in the same state, once as the game draws it (quads
// that cannot show left out, opaque pictures without blending, what an
// opaque full-screen picture hides dropped) and once with all of that off,
// and the two are compared pixel for pixel. A frame that differs is written
// beside the test as <level>_<moment>_{culled,full}.png.
//
// One level per process (its own CTest entry): the game's globals start fresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/headless/Session.h"
#include "platform/headless/egl/HeadlessGL.h"
#include "scenes/SceneLists.h"
#include "tests/frames/LevelPlays.h"

namespace {

using tidy::frames::LevelPlay;
using tidy::headless::Session;

struct Drawn {
    eng::Image pixels;
    tidy::gles2::GlesRenderer::FrameStats stats;
};

// A level on a screen: the default one, or the wide one its _wide playthrough is for.
struct Case {
    LevelPlay level;
    int width, height;
};

std::vector<Case> everyCase() {
    std::vector<Case> out;
    for (const LevelPlay& level : tidy::frames::kLevelPlays) {
        out.push_back({level, 1136, 640});
        out.push_back({level, 2160, 1080});
    }
    return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.level.folder) + (info.param.width == 2160 ? "_wide" : "");
}

Drawn drawFrame(tidy::gles2::GlesRenderer& renderer, bool culling) {
    eng::Director::instance().setCulling(culling);
    renderer.setCulling(culling);
    eng::Director::instance().drawScene();
    Drawn d;
    d.stats = renderer.lastFrameStats();
    EXPECT_TRUE(renderer.readFrame(d.pixels));
    return d;
}

class CullingFrames : public ::testing::TestWithParam<Case> {
protected:
    // Draws the session's frame both ways and compares them.
    void compare(Session& session, const std::string& moment) {
        tidy::gles2::GlesRenderer& renderer = *session.renderer();
        const Drawn culled = drawFrame(renderer, true);
        const Drawn full = drawFrame(renderer, false);
        eng::Director::instance().setCulling(true);
        renderer.setCulling(true);
        ++moments_;
        left_ += culled.stats.culledQuads;
        ASSERT_EQ(culled.pixels.rgba.size(), full.pixels.rgba.size());
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < full.pixels.rgba.size(); ++i)
            if (culled.pixels.rgba[i] != full.pixels.rgba[i] && differ++ == 0) first = i / 4;
        if (differ == 0) return;
        const std::string stem = caseName({GetParam(), 0}) + "_" + moment;
        tidy::egl::writePng(stem + "_culled.png", culled.pixels);
        tidy::egl::writePng(stem + "_full.png", full.pixels);
        ADD_FAILURE() << GetParam().level.scene << " at " << moment << ": " << differ << " channel values differ, the first at ("
                      << first % size_t(full.pixels.width) << ", " << first / size_t(full.pixels.width)
                      << ") from the top left; see " << stem << "_{culled,full}.png";
    }

    int moments_ = 0;
    long left_ = 0;  // quads the culled frames left out, over every moment
};

TEST_P(CullingFrames, SamePixelsWithAndWithoutCulling) {
    eng::setLogSink([](eng::LogLevel level, const std::string& tag, const std::string& line) {
        if (level >= eng::LogLevel::Error) std::fprintf(stderr, "[%s] %s\n", tag.c_str(), line.c_str());
    });
    registerAllScenes();
    const LevelPlay& level = GetParam().level;
    tidy::headless::Options options;
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    tidy::headless::Scenario scenario;
    const std::string file = tidy::frames::playthroughFile(TIDY_SOURCE_DIR, level, options.screenWidth);
    std::string reason;
    ASSERT_TRUE(tidy::frames::loadScenario(file, scenario, options, reason)) << reason;
    eng::seedRandom(options.seed.value_or(1));
    Session session(options, ::testing::TempDir() + "/culling-" + caseName({GetParam(), 0}), TIDY_TEST_ASSETS);
    ASSERT_TRUE(session.start(reason)) << reason;
    if (!session.hasRenderer()) GTEST_SKIP() << "no EGL device (surfaceless Mesa): pixel checks skipped";

    compare(session, "start");
    // The heaviest stretch is looked at in its midst, between two frames.
    const uint64_t busiestFrame = Session::framesFor(level.busiest);
    uint64_t frames = 0;
    session.setFrameObserver([&] {
        if (++frames == busiestFrame) compare(session, "busiest");
    });
    const size_t halfway = scenario.commands.size() / 2;
    tidy::headless::Scenario part;
    for (size_t i = 0; i < halfway; ++i) {
        part.commands.assign(1, scenario.commands[i]);
        const tidy::headless::RunResult r = tidy::headless::runScenario(session, part, file);
        ASSERT_EQ(r.exitCode, 0) << r.message;
        if (i == 0) compare(session, "first_step");
    }
    session.setFrameObserver({});
    compare(session, "halfway");
    EXPECT_EQ(moments_, busiestFrame > 0 ? 4 : 3);
    EXPECT_GT(left_, 0) << "the frames compared left nothing out: the comparison proves nothing";
    eng::setLogSink(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, CullingFrames, ::testing::ValuesIn(everyCase()), caseName);

}  // namespace
