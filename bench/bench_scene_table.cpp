// Every scene's frames on the headless renderer (GL ES 2 on EGL, Mesa
// llvmpipe), settled and mid-play, at 1136 x 640 and 2160 x 1080, as one table.
//
//   settled    the scene started with --start, 3 s of its entry left to run,
//              then FRAMES frames drawn
//   mid-play   the level's playthrough (tests/scenarios/<level>/playthrough.scn,
//              its _wide twin on 2160 x 1080) played; FRAMES frames drawn from
//              its heaviest stretch (tests/frames/LevelPlays.h), else from its
//              halfway; the frames before and after are stepped undrawn
//
// A frame is drawn and then waited for (glFinish). Columns, means over the
// frames drawn:
//   fps        1000 / (cpu + gpu)
//   cpu ms     from the end of the last frame to the end of this frame's
//              commands: the touches, the game's step, building and submitting
//              the quads, and what the GL does on the calling thread
//   gpu ms     waiting for the GL to finish (llvmpipe's raster threads)
//   draws      GL draw calls;  quads: quads drawn
//   overdraw   area drawn (window and render targets, in their pixels) over
//              the screen's area
//   clear      of that, the area drawn by quads at opacity 0, in screens
// A row falling short of a goal is marked: fps under 60 (1136 x 640) or 45
// (2160 x 1080), overdraw over 2, any clear area, a toilet mid-play CPU of
// 1 ms or more.
//
//   bench_scene_table [--assets DIR] [--frames N] [--only SCENE] [--screen WxH]
//   (DIR defaults to the asset pack beside the bench folder: <build>/assets;
//   each row runs in a child process, so every play starts from fresh globals)
// On 2 cores, as a cheap tablet: LP_NUM_THREADS=2 taskset -c 0,1 bench_scene_table
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/headless/Session.h"
#include "scenes/SceneLists.h"
#include "tests/frames/LevelPlays.h"

#ifndef TIDY_SOURCE_DIR
#error "TIDY_SOURCE_DIR names the source tree (the playthroughs)"
#endif

namespace {

using Clock = std::chrono::steady_clock;
using tidy::headless::Session;

struct Screen {
    int width, height;
    double leastFps;
};
constexpr Screen kScreens[] = {{1136, 640, 60.0}, {2160, 1080, 45.0}};
constexpr double kSettleSeconds = 3.0;
constexpr double kMostOverdraw = 2.0;
constexpr double kMostToiletCpuMs = 1.0;

struct Args {
    std::string assets;
    int frames = 120;
    std::string only;
    int width = 0, height = 0;  // 0: both screens
};

// Sums of the frames drawn.
struct Figures {
    int frames = 0;
    double cpuMs = 0, gpuMs = 0, draws = 0, quads = 0, pixels = 0, clearPixels = 0;
};

// Times the frames a session draws: from the end of the previous frame (or
// of start()) to the end of this one's commands, then the wait for the GL.
class FrameMeter {
public:
    explicit FrameMeter(Session& s) : session_(s) {}
    void start() { last_ = Clock::now(); }
    void measure() {
        tidy::gles2::GlesRenderer* r = session_.renderer();
        const Clock::time_point issued = Clock::now();
        r->finish();
        const Clock::time_point done = Clock::now();
        const auto stats = r->lastFrameStats();
        f_.frames++;
        f_.cpuMs += std::chrono::duration<double, std::milli>(issued - last_).count();
        f_.gpuMs += std::chrono::duration<double, std::milli>(done - issued).count();
        f_.draws += stats.drawCalls;
        f_.quads += stats.quads;
        f_.pixels += stats.pixels;
        f_.clearPixels += stats.clearPixels;
        last_ = done;
    }
    const Figures& figures() const { return f_; }

private:
    Session& session_;
    Clock::time_point last_;
    Figures f_;
};

std::string freshDataDir() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tidy-bench-scenes";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

bool settled(const Args& a, const Screen& screen, const std::string& scene, Figures& out, std::string& reason) {
    tidy::headless::Options options;
    options.seed = 1;
    options.start = scene;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    eng::seedRandom(*options.seed);
    Session session(options, freshDataDir(), a.assets);
    if (!session.start(reason)) return false;
    if (!session.hasRenderer()) {
        reason = "no EGL renderer";
        return false;
    }
    session.wait(kSettleSeconds);
    FrameMeter meter(session);
    eng::Director::instance().setDrawEachFrame(true);
    session.setFrameObserver([&meter] { meter.measure(); });
    meter.start();
    session.advance(uint64_t(a.frames));
    session.setFrameObserver({});
    eng::Director::instance().setDrawEachFrame(false);
    out = meter.figures();
    return true;
}

// Plays the whole playthrough; `observer` sees the frame count after each frame.
bool play(const Args& a, const Screen& screen, const tidy::frames::LevelPlay& level,
          const std::function<void(Session&, uint64_t)>& observer, std::string& reason) {
    tidy::headless::Options options;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    tidy::headless::Scenario scenario;
    const std::string file = tidy::frames::playthroughFile(TIDY_SOURCE_DIR, level, screen.width);
    if (!tidy::frames::loadScenario(file, scenario, options, reason)) return false;
    eng::seedRandom(options.seed.value_or(1));
    Session session(options, freshDataDir(), a.assets);
    if (!session.start(reason)) return false;
    if (!session.hasRenderer()) {
        reason = "no EGL renderer";
        return false;
    }
    uint64_t frame = 0;
    session.setFrameObserver([&] { observer(session, ++frame); });
    const tidy::headless::RunResult r = tidy::headless::runScenario(session, scenario, file);
    session.setFrameObserver({});
    eng::Director::instance().setDrawEachFrame(false);
    if (r.exitCode != 0) {
        reason = r.message;
        return false;
    }
    return true;
}

// The frames of the whole playthrough, counted in a child process (0 when it
// fails): the play that is measured then starts from fresh globals too.
uint64_t playthroughFrames(const Args& a, const Screen& screen, const tidy::frames::LevelPlay& level) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        uint64_t total = 0;
        std::string reason;
        if (!play(a, screen, level, [&total](Session&, uint64_t n) { total = n; }, reason)) total = 0;
        const ssize_t written = write(fds[1], &total, sizeof total);
        _exit(written == sizeof total ? 0 : 1);
    }
    close(fds[1]);
    uint64_t total = 0;
    if (pid < 0 || read(fds[0], &total, sizeof total) != sizeof total) total = 0;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return total;
}

bool midPlay(const Args& a, const Screen& screen, const tidy::frames::LevelPlay& level, Figures& out,
             std::string& reason) {
    uint64_t from = Session::framesFor(level.busiest);
    if (from == 0) from = playthroughFrames(a, screen, level) / 2;
    if (from == 0) {
        reason = "the playthrough did not run to its end";
        return false;
    }
    const uint64_t to = from + uint64_t(a.frames);
    std::unique_ptr<FrameMeter> meter;
    auto observer = [&](Session& s, uint64_t n) {
        if (meter && n > from && n <= to) meter->measure();
        if (n == from) {  // the next frame is the first drawn
            meter = std::make_unique<FrameMeter>(s);
            eng::Director::instance().setDrawEachFrame(true);
            meter->start();
        } else if (n == to) {
            eng::Director::instance().setDrawEachFrame(false);
            out = meter->figures();
        }
    };
    if (!play(a, screen, level, observer, reason)) return false;
    if (out.frames == 0) reason = "the playthrough ended before its stretch";
    return out.frames > 0;
}

void printRow(const Screen& screen, const std::string& scene, const char* phase, const Figures& f) {
    const double n = f.frames, area = double(screen.width) * screen.height;
    const double cpu = f.cpuMs / n, gpu = f.gpuMs / n, fps = 1000.0 / (cpu + gpu);
    const double overdraw = f.pixels / n / area, clear = f.clearPixels / n / area;
    std::string shortOf;
    if (fps < screen.leastFps) shortOf += " fps";
    if (overdraw > kMostOverdraw) shortOf += " overdraw";
    if (clear > 0.0) shortOf += " clear";
    if (scene == "ToiletClean" && std::strcmp(phase, "mid-play") == 0 && cpu >= kMostToiletCpuMs) shortOf += " cpu";
    std::printf("%4dx%-4d  %-24s %-9s %7.1f %7.2f %7.2f %6.0f %7.0f %8.2f %6.2f %s\n", screen.width, screen.height,
                scene.c_str(), phase, fps, cpu, gpu, f.draws / n, f.quads / n, overdraw, clear,
                shortOf.empty() ? "" : ("short:" + shortOf).c_str());
    std::fflush(stdout);
}

void printFailure(const Screen& screen, const std::string& scene, const char* phase, const std::string& reason) {
    std::printf("%4dx%-4d  %-24s %-9s failed: %s\n", screen.width, screen.height, scene.c_str(), phase, reason.c_str());
    std::fflush(stdout);
}

// Runs one row in a child process: the game's globals start fresh for each
// play as they do in a new game. Returns 1 when the row failed.
int inChild(const std::function<bool()>& row) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return row() ? 0 : 1;
    if (pid == 0) _exit(row() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

bool parse(int argc, char** argv, Args& a) {
    a.assets = (std::filesystem::path(argv[0]).parent_path().parent_path() / "assets").string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--assets" && hasValue) a.assets = argv[++i];
        else if (arg == "--frames" && hasValue) a.frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--only" && hasValue) a.only = argv[++i];
        else if (arg == "--screen" && hasValue && std::sscanf(argv[++i], "%dx%d", &a.width, &a.height) == 2) continue;
        else {
            std::fprintf(stderr, "usage: bench_scene_table [--assets DIR] [--frames N] [--only SCENE] [--screen WxH]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) return 2;
    eng::setLogSink([](eng::LogLevel level, const std::string& tag, const std::string& line) {
        if (level >= eng::LogLevel::Error) std::fprintf(stderr, "[%s] %s\n", tag.c_str(), line.c_str());
    });
    std::printf("%-9s  %-24s %-9s %7s %7s %7s %6s %7s %8s %6s\n", "screen", "scene", "phase", "fps", "cpu ms",
                "gpu ms", "draws", "quads", "overdraw", "clear");
    registerAllScenes();  // as the native entry does
    // The playthroughs' `shot` lines write their pictures into the current
    // folder: a folder of the bench's own.
    args.assets = std::filesystem::absolute(args.assets).string();
    const std::filesystem::path shots = std::filesystem::temp_directory_path() / "tidy-bench-shots";
    std::filesystem::create_directories(shots);
    std::filesystem::current_path(shots);
    int failed = 0;
    for (const Screen& screen : kScreens) {
        if (args.width != 0 && (screen.width != args.width || screen.height != args.height)) continue;
        for (const std::string& scene : eng::SceneRegistry::names()) {
            if (scene == "FrameTestLevel" || (!args.only.empty() && scene != args.only)) continue;
            failed += inChild([&] {
                std::string reason;
                Figures f;
                if (settled(args, screen, scene, f, reason)) return printRow(screen, scene, "settled", f), true;
                return printFailure(screen, scene, "settled", reason), false;
            });
            for (const tidy::frames::LevelPlay& level : tidy::frames::kLevelPlays) {
                if (scene != level.scene) continue;
                failed += inChild([&] {
                    std::string reason;
                    Figures f;
                    if (midPlay(args, screen, level, f, reason)) return printRow(screen, scene, "mid-play", f), true;
                    return printFailure(screen, scene, "mid-play", reason), false;
                });
            }
        }
    }
    eng::setLogSink(nullptr);
    return failed == 0 ? 0 : 1;
}
