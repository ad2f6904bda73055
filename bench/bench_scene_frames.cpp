// Frames of the game's own scenes on the headless renderer (GL ES 2 on EGL,
// Mesa llvmpipe) at 1136 x 640: each iteration steps one 1/60 s frame of the
// running scene and draws it, waiting for GL to finish. The figure beside the
// web build's frames in headless Chromium (bench/web_frames.mjs runs both).
//
//   LevelMap      the level map (LevelScreen), after its entry scroll
//   ToiletLevel   the toilet level (ToiletClean), its tools in
//
//   bench_scene_frames [--assets DIR] [--benchmark_min_time=2]
//   (DIR defaults to the asset pack beside the bench folder: <build>/assets)
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/headless/Session.h"

namespace {

std::string gAssets;

void sceneFrames(benchmark::State& st, const char* scene) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    const std::string data = (std::filesystem::temp_directory_path() / "tidy-bench-frames").string();
    std::filesystem::remove_all(data);
    tidy::headless::Options options;
    options.seed = 1;
    options.start = scene;
    tidy::headless::Session session(options, data, gAssets);
    std::string reason;
    if (!session.start(reason) || !session.hasRenderer()) {
        st.SkipWithError(reason.empty() ? "no EGL renderer" : reason.c_str());
        return;
    }
    session.wait(3.0);  // past the entry animations
    eng::Director::instance().setDrawEachFrame(true);
    for (auto _ : st) {
        session.frame();
        glFinish();
    }
    st.counters["fps"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
    eng::Director::instance().setDrawEachFrame(false);
    eng::setLogSink(nullptr);
}

}  // namespace

BENCHMARK_CAPTURE(sceneFrames, LevelMap, "LevelScreen")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(sceneFrames, ToiletLevel, "ToiletClean")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    gAssets = (std::filesystem::path(argv[0]).parent_path().parent_path() / "assets").string();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--assets") == 0) gAssets = argv[i + 1];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
