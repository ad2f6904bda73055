// Cost of one stage-2 move of the toilet level: a swipe of N points in one
// touch-moved event erases N "Sv_Brush.png" stamps (the pack's picture) out of
// the 1136 x 640 snapshot canvas, through the level's own ToiletClean::EraseAlong,
// on the headless renderer (GL ES 2 on EGL, Mesa llvmpipe); each iteration
// waits for GL to finish, so the figure is the whole cost of the move.
//
//   OnePass        the level's way: all stamps in one begin / end pass
//   PassPerStamp   for contrast: a begin / end pass around every stamp
//
// Target: a 300-point swipe under 2 ms.
//
//   bench_toilet_swipe [--assets DIR] [--benchmark_min_time=1]
//   (DIR defaults to the asset pack beside the bench folder: <build>/assets)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "platform/common/PngDecoder.h"
#include "platform/common/PosixFileSystem.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/egl/HeadlessGL.h"
#include "scenes/levels/toilet/ToiletClean.h"

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr eng::Vec2 kSpout{-65, -50};  // the bottle's working point from the finger

std::string gAssets;

struct Fixture {
    std::unique_ptr<tidy::egl::HeadlessGL> gl;
    tidy::common::PosixFileSystem files;
    tidy::common::PngDecoder images;
    eng::RenderTexture* canvas = nullptr;

    bool open() {
        gl = tidy::egl::HeadlessGL::create(kWidth, kHeight);
        if (!gl) return false;
        eng::Director& d = eng::Director::instance();
        d.reset();
        eng::Director::Services services;
        services.renderer = &gl->renderer();
        services.files = &files;
        services.images = &images;
        services.assetRoot = gAssets;
        d.setServices(services);
        auto view = std::make_unique<eng::GLView>("bench", eng::Size(kWidth, kHeight));
        view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FixedHeight);
        d.setOpenGLView(std::move(view));
        eng::Scene* scene = eng::Scene::create();
        d.runWithScene(scene);
        d.step(0.f);
        canvas = eng::RenderTexture::create(kWidth, kHeight);
        canvas->setPosition(kWidth / 2.f, kHeight / 2.f);
        scene->addChild(canvas);
        return true;
    }
    // An opaque snapshot, as after VisitMask().
    void fill() {
        canvas->beginWithClear(0.6f, 0.4f, 0.2f, 1.f);
        canvas->end();
        gl->renderer().finish();
    }
};

Fixture* fixture() {
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        return made->open() ? std::move(made) : nullptr;
    }();
    return f.get();
}

// A horizontal swipe of n points across the bowl, back and forth.
eng::Vec2 SwipeStart(bool back, float n) { return back ? eng::Vec2{640.f + n / 2, 400.f} : eng::Vec2{640.f - n / 2, 400.f}; }
eng::Vec2 SwipeEnd(bool back, float n) { return SwipeStart(!back, n); }

void BM_OnePass(benchmark::State& state) {
    Fixture* f = fixture();
    if (!f) {
        state.SkipWithError("no EGL device");
        return;
    }
    const float n = float(state.range(0));
    f->fill();
    bool back = false;
    int stamps = 0;
    for (auto _ : state) {
        stamps = ToiletClean::EraseAlong(f->canvas, SwipeStart(back, n), SwipeEnd(back, n), kSpout);
        f->gl->renderer().finish();
        back = !back;
    }
    state.counters["stamps"] = stamps;
    state.counters["draw_calls"] = f->gl->renderer().lastFrameStats().drawCalls;
}

void BM_PassPerStamp(benchmark::State& state) {
    Fixture* f = fixture();
    if (!f) {
        state.SkipWithError("no EGL device");
        return;
    }
    const int n = int(state.range(0));
    f->fill();
    bool back = false;
    for (auto _ : state) {
        const eng::Vec2 from = SwipeStart(back, float(n)), to = SwipeEnd(back, float(n));
        for (int i = 0; i < n; ++i) {
            const eng::Vec2 a = from + (to - from) * (float(i) / float(n));
            ToiletClean::EraseAlong(f->canvas, a, a + eng::Vec2{3.f, 0.f}, kSpout);  // 3 stamps a pass
        }
        f->gl->renderer().finish();
        back = !back;
    }
}

BENCHMARK(BM_OnePass)->Arg(3)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PassPerStamp)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string DefaultAssets(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    const std::filesystem::path base = ec ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
    return (base / ".." / "assets").lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    eng::setLogSink([](eng::LogLevel level, const std::string& tag, const std::string& line) {
        if (level >= eng::LogLevel::Warning) std::fprintf(stderr, "[%s] %s\n", tag.c_str(), line.c_str());
    });
    gAssets = DefaultAssets(argv[0]);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--assets") == 0) {
            gAssets = argv[i + 1];
            for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
