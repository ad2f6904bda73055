// Frame cost of drawing sprites: N sprites (N = 500, 2000, 8000) of four
// pictures, each turning, pulsing in scale and fading, drawn every frame into
// a 1136 x 640 window.
//
//   Ours      engine sprites in a scene, drawn by the director through the
//             GL ES 2 renderer on the headless EGL context (Mesa llvmpipe);
//             each frame waits for GL to finish.
//   Baselines the same motion and the same pictures drawn by SDL2's own
//             renderers with SDL_RenderGeometry: its software renderer into
//             an SDL surface, and its GL ES 2 renderer ("opengles2") on a
//             hidden window of SDL's off-screen video driver (EGL, the same
//             Mesa llvmpipe); each of its frames also waits for GL to finish.
//
// All draw the sprites in the same order (grouped by picture, as a game
// layer adds them). The run ends with ms per frame, us per sprite and the
// ratios ours / SDL software and ours / SDL GL ES 2 at each N.
//
//   bench_render [--benchmark_min_time=1]
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/egl/HeadlessGL.h"

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kPictures = 4;
constexpr int kPictureSize = 48;
constexpr float kFrame = 1.f / 60.f;
constexpr float kPi = 3.14159265f;

// ------------------------------------------------------------ workload --
struct Picture {
    int width = kPictureSize, height = kPictureSize;
    std::vector<uint8_t> rgba;  // straight alpha, top row first
};

// A soft-edged disc in one of four colours.
Picture makePicture(int kind) {
    constexpr uint8_t kColours[kPictures][3] = {{240, 80, 60}, {60, 200, 90}, {70, 120, 240}, {250, 210, 60}};
    Picture p;
    p.rgba.resize(kPictureSize * kPictureSize * 4);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            const float dx = x + 0.5f - kPictureSize / 2.f, dy = y + 0.5f - kPictureSize / 2.f;
            const float edge = kPictureSize / 2.f - std::sqrt(dx * dx + dy * dy);
            const float a = std::fmin(1.f, std::fmax(0.f, edge / 3.f));
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * kPictureSize + x) * 4];
            px[0] = kColours[kind][0], px[1] = kColours[kind][1], px[2] = kColours[kind][2];
            px[3] = static_cast<uint8_t>(a * 255.f + 0.5f);
        }
    return p;
}

// Where sprite i is and how it moves at time t: the same numbers for both.
struct Pose {
    float x, y, rotation, scale;
    uint8_t opacity;
};

Pose poseOf(int i, float t) {
    const float phase = static_cast<float>(i) * 0.37f;
    Pose p;
    p.x = static_cast<float>((i * 7919) % kWidth);
    p.y = static_cast<float>((i * 104729) % kHeight);
    p.rotation = std::fmod(t * 90.f + static_cast<float>(i % 360), 360.f);
    p.scale = 0.9f + 0.3f * std::sin(t * 2.f + phase);
    p.opacity = static_cast<uint8_t>(160.f + 95.f * std::sin(t * 3.f + phase));
    return p;
}

int pictureOf(int i, int n) { return i * kPictures / n; }

// ----------------------------------------------------------------- ours --
class PicturePack final : public eng::FileSystem, public eng::ImageDecoder {
public:
    std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) override {
        const size_t at = path.find("sprite");
        if (at == std::string::npos || at + 6 >= path.size()) {
            reason = "no such file";
            return std::nullopt;
        }
        return std::vector<uint8_t>{static_cast<uint8_t>(path[at + 6] - '0')};
    }
    bool writeFileAtomic(const std::string&, const std::vector<uint8_t>&, std::string& reason) override {
        reason = "read-only";
        return false;
    }
    std::string moveAside(const std::string& path) override { return path; }
    bool exists(const std::string& path) override { return path.find("sprite") != std::string::npos; }
    bool decode(const std::vector<uint8_t>& bytes, eng::Image& out, std::string& reason) override {
        if (bytes.size() != 1 || bytes[0] >= kPictures) {
            reason = "unknown picture";
            return false;
        }
        const Picture p = makePicture(bytes[0]);
        out.width = p.width;
        out.height = p.height;
        out.rgba = p.rgba;
        return true;
    }
};

tidy::egl::HeadlessGL* headless() {
    static std::unique_ptr<tidy::egl::HeadlessGL> gl = tidy::egl::HeadlessGL::create(kWidth, kHeight);
    return gl.get();
}

void BM_OursSprites(benchmark::State& state) {
    tidy::egl::HeadlessGL* gl = headless();
    if (gl == nullptr) {
        state.SkipWithError("no EGL device");
        return;
    }
    gl->makeCurrent();  // SDL's GL ES 2 baseline may have used its own context on this thread
    const int n = static_cast<int>(state.range(0));
    static PicturePack pack;
    eng::Director& d = eng::Director::instance();
    d.reset();
    eng::Director::Services services;
    services.renderer = &gl->renderer();
    services.files = &pack;
    services.images = &pack;
    services.assetRoot = "bench";
    d.setServices(services);
    auto view = std::make_unique<eng::GLView>("bench", eng::Size(kWidth, kHeight));
    view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ShowAll);
    d.setOpenGLView(std::move(view));
    eng::Scene* scene = eng::Scene::create();
    d.runWithScene(scene);
    d.step(0.f);
    std::vector<eng::Sprite*> sprites;
    sprites.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto* s = eng::Sprite::create("sprite" + std::to_string(pictureOf(i, n)) + ".png");
        s->setAnchorPoint({0.5f, 0.5f});
        scene->addChild(s);
        sprites.push_back(s);
    }

    float t = 0.f;
    for (auto _ : state) {
        t += kFrame;
        for (int i = 0; i < n; ++i) {
            const Pose p = poseOf(i, t);
            eng::Sprite* s = sprites[static_cast<size_t>(i)];
            s->setPosition(p.x, p.y);
            s->setRotation(p.rotation);
            s->setScale(p.scale);
            s->setOpacity(p.opacity);
        }
        d.drawScene();
        gl->renderer().finish();
    }
    state.counters["draw_calls"] = gl->renderer().lastFrameStats().drawCalls;
    d.reset();
}

// ------------------------------------------------------------- baselines --
struct SdlCanvas {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;  // the GL ES 2 renderer's, for glFinish
    SDL_Texture* textures[kPictures] = {};
    ~SdlCanvas() {
        for (SDL_Texture* t : textures)
            if (t) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
    bool makeTextures() {
        for (int k = 0; k < kPictures; ++k) {
            const Picture p = makePicture(k);
            // ABGR8888 as a 32-bit value is R, G, B, A in memory on little-endian machines.
            textures[k] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, p.width,
                                            p.height);
            if (!textures[k]) return false;
            SDL_UpdateTexture(textures[k], nullptr, p.rgba.data(), p.width * 4);
            SDL_SetTextureBlendMode(textures[k], SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(textures[k], SDL_ScaleModeLinear);
        }
        return true;
    }
};

// One frame of the workload through an SDL renderer: the quads of each picture
// as one SDL_RenderGeometry call.
void drawWithSdl(SdlCanvas& c, int n, float t, std::vector<SDL_Vertex> (&vertices)[kPictures],
                 std::vector<int> (&indices)[kPictures]) {
    for (int k = 0; k < kPictures; ++k) vertices[k].clear(), indices[k].clear();
    for (int i = 0; i < n; ++i) {
        const Pose p = poseOf(i, t);
        const int k = pictureOf(i, n);
        // Clockwise on screen, with y up as in the design frame.
        const float a = -p.rotation * kPi / 180.f, cs = std::cos(a), sn = std::sin(a);
        const float h = kPictureSize * 0.5f * p.scale;
        const SDL_Color col{255, 255, 255, p.opacity};
        const float corners[4][4] = {{-h, -h, 0.f, 1.f}, {h, -h, 1.f, 1.f}, {-h, h, 0.f, 0.f}, {h, h, 1.f, 0.f}};
        const int base = static_cast<int>(vertices[k].size());
        for (const auto& q : corners) {
            const float wx = p.x + q[0] * cs - q[1] * sn, wy = p.y + q[0] * sn + q[1] * cs;
            vertices[k].push_back({{wx, static_cast<float>(kHeight) - wy}, col, {q[2], q[3]}});
        }
        for (int idx : {0, 1, 2, 2, 1, 3}) indices[k].push_back(base + idx);
    }
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    for (int k = 0; k < kPictures; ++k) {
        if (vertices[k].empty()) continue;
        SDL_RenderGeometry(c.renderer, c.textures[k], vertices[k].data(), static_cast<int>(vertices[k].size()),
                           indices[k].data(), static_cast<int>(indices[k].size()));
    }
    SDL_RenderFlush(c.renderer);
}

void BM_SdlSprites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SdlCanvas c;
    c.surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    c.renderer = c.surface ? SDL_CreateSoftwareRenderer(c.surface) : nullptr;
    if (c.renderer == nullptr || !c.makeTextures()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<SDL_Vertex> vertices[kPictures];
    std::vector<int> indices[kPictures];
    float t = 0.f;
    for (auto _ : state) {
        t += kFrame;
        drawWithSdl(c, n, t, vertices, indices);
        benchmark::DoNotOptimize(c.surface->pixels);
    }
}

// SDL's video on its off-screen driver (EGL without a display), once.
bool offscreenVideo() {
    static const bool ready = [] {
        if (SDL_VideoInit("offscreen") != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        return true;
    }();
    return ready;
}

void BM_SdlGlesSprites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!offscreenVideo()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SdlCanvas c;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    c.window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    c.renderer = c.window ? SDL_CreateRenderer(c.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (c.renderer == nullptr || SDL_GetRendererInfo(c.renderer, &info) != 0 ||
        std::string(info.name) != "opengles2" || !c.makeTextures()) {
        state.SkipWithError(c.renderer ? "SDL chose another renderer than opengles2" : SDL_GetError());
        return;
    }
    using FinishFn = void (*)();
    auto glFinishFn = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    if (glFinishFn == nullptr) {
        state.SkipWithError("no glFinish");
        return;
    }
    std::vector<SDL_Vertex> vertices[kPictures];
    std::vector<int> indices[kPictures];
    float t = 0.f;
    for (auto _ : state) {
        t += kFrame;
        drawWithSdl(c, n, t, vertices, indices);
        SDL_RenderPresent(c.renderer);
        glFinishFn();  // the renderer's context is current after its calls
    }
}

BENCHMARK(BM_SdlSprites)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlGlesSprites)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OursSprites)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ------------------------------------------------------------- report --
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred) continue;
            const std::string& fn = r.run_name.function_name;
            const int n = std::stoi(r.run_name.args);
            (fn == "BM_OursSprites" ? ours_ : fn == "BM_SdlGlesSprites" ? gles_ : sdl_)[n] =
                r.GetAdjustedRealTime();  // ms
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%8s %10s %10s %10s %10s %10s %10s %9s %9s\n", "sprites", "ours ms", "SDL sw ms",
                    "SDL gl ms", "ours us/s", "sw us/s", "gl us/s", "/ SDL sw", "/ SDL gl");
        for (const auto& [n, oursMs] : ours_) {
            const double sw = sdl_.count(n) ? sdl_[n] : 0, gl = gles_.count(n) ? gles_[n] : 0;
            std::printf("%8d %10.3f %10.3f %10.3f %10.3f %10.3f %10.3f %9.2f %9.2f\n", n, oursMs, sw, gl,
                        oursMs * 1000.0 / n, sw * 1000.0 / n, gl * 1000.0 / n, sw > 0 ? oursMs / sw : 0.0,
                        gl > 0 ? oursMs / gl : 0.0);
        }
        std::printf("ratios = ours / SDL per frame, software and GL ES 2 renderers (target <= 1.0 at every N)\n");
    }

private:
    std::map<int, double> ours_, sdl_, gles_;
};

}  // namespace

int main(int argc, char** argv) {
    eng::setLogSink([](eng::LogLevel level, const std::string& tag, const std::string& line) {
        if (level >= eng::LogLevel::Warning) std::fprintf(stderr, "[%s] %s\n", tag.c_str(), line.c_str());
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
