// The headless runner's pace with the renderer's end-of-frame wait (each
// frame finished by GL before the next: no frame queued ahead of the GPU)
// against the same run without it, in one run, on the level map at 1136 x 640
// (EGL, Mesa llvmpipe):
//
//   Idle600s     600 s of game time on the map, nothing drawn (a scenario's
//                waits: the headless runner draws only for `shot`)
//   MonkeyDrawn  1000 frames of the map with every 8th drawn, as the monkey
//                draws while it plays
//
// Each runs with the wait (/wait) and without it (/nowait, the baseline); the
// run ends with the ratios wait / nowait.
//
//   bench_headless_pace [--assets DIR] [--benchmark_min_time=1]
//   (DIR defaults to the asset pack beside the bench folder: <build>/assets)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/Session.h"

namespace {

std::string gAssets;

// Runs `body` once per iteration on the map of a fresh session, with the
// renderer's frame wait as `wait` says.
template <class Body>
void onTheMap(benchmark::State& st, bool wait, Body body) {
    const std::string data = (std::filesystem::temp_directory_path() / "tidy-bench-pace").string();
    std::filesystem::remove_all(data);
    tidy::headless::Options options;
    options.seed = 1;
    options.start = "LevelScreen";
    tidy::headless::Session session(options, data, gAssets);
    std::string reason;
    if (!session.start(reason) || !session.hasRenderer()) {
        st.SkipWithError(reason.empty() ? "no EGL renderer" : reason.c_str());
        return;
    }
    auto* renderer = dynamic_cast<tidy::gles2::GlesRenderer*>(eng::Director::instance().services().renderer);
    if (!renderer) {
        st.SkipWithError("the session's renderer is not the GL ES 2 one");
        return;
    }
    renderer->setFrameWait(wait);
    session.wait(3.0);  // past the map's entry scroll
    for (auto _ : st) body(session);
    renderer->setFrameWait(true);
}

void Idle600s(benchmark::State& st, bool wait) {
    onTheMap(st, wait, [](tidy::headless::Session& s) { s.wait(600.0); });
}

void MonkeyDrawn(benchmark::State& st, bool wait) {
    onTheMap(st, wait, [](tidy::headless::Session& s) {
        for (int f = 1; f <= 1000; ++f) {
            s.frame();
            if (f % 8 == 0) s.draw();
        }
    });
}

// Console output, then the ratio of each pair.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred)
                ms_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* name : {"Idle600s", "MonkeyDrawn"}) {
            auto w = ms_.find(std::string(name) + "/wait/real_time");
            auto n = ms_.find(std::string(name) + "/nowait/real_time");
            if (w != ms_.end() && n != ms_.end() && n->second > 0)
                std::printf("ratio %s wait / nowait: %.2f (%.1f ms against %.1f ms)\n", name, w->second / n->second,
                            w->second, n->second);
        }
    }

private:
    std::map<std::string, double> ms_;
};

}  // namespace

BENCHMARK_CAPTURE(Idle600s, nowait, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Idle600s, wait, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MonkeyDrawn, nowait, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MonkeyDrawn, wait, true)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    gAssets = (std::filesystem::path(argv[0]).parent_path().parent_path() / "assets").string();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--assets") == 0) gAssets = argv[i + 1];
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    eng::setLogSink(nullptr);
    return 0;
}
