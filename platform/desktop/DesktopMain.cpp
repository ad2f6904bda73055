// The desktop backend: start-up, the frame loop and shut-down.
//
//   1. start-up: the data folder (a fresh one for a recording), services,
//      settings file, the game's native entry, GL context attributes, window
//      (its remembered size fitted to the screen, full screen) and renderer,
//      GL view, launch, the session's recording
//   2. frame loop: events (touches to the game or to the demo-ad card),
//      background / foreground, resizing, full screen, the report key; one
//      engine frame (1/60 s of game time when recording), the card, swap,
//      pacing
//   3. shut-down (on every way out): the state dump, the window's size (not
//      one --screen gave), the application, scenes and textures while the
//      context and the audio device live, then the backends, SDL, and last a
//      recording's fresh data folder (unless kept)
//
// A recording gives the game at most one touch (or back key) a frame, as a
// scenario run does, and the very point it writes: the replay meets the same
// input in the same frames.
#include "platform/desktop/DesktopMain.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HostCallbacks.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "platform/common/AssetFolder.h"
#include "platform/common/Launch.h"
#include "platform/common/PngDecoder.h"
#include "platform/common/PosixFileSystem.h"
#include "platform/common/ScenePoints.h"
#include "platform/common/TtfRasterizer.h"
#include "platform/common/WallClock.h"
#include "platform/desktop/ClockedAudio.h"
#include "platform/desktop/DemoAdCard.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/FrameFit.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/Report.h"
#include "platform/desktop/SdlMixerAudio.h"
#include "platform/desktop/WindowManager.h"
#include "platform/desktop/WindowMemory.h"
#include "platform/desktop/XdgUrlOpener.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/SessionRecorder.h"
#include "platform/headless/StateDump.h"
#include "platform/headless/VirtualClock.h"
#include "platform/standin/Recorder.h"

namespace tidy::desktop {
namespace {

constexpr const char* kTitle = "Tidy Home";
constexpr const char* kCardFont = "Quintara.ttf";  // the game's font, for the demo card's title

// The first lines of the usage: its forms, without the list of options.
void printShortUsage() {
    const std::string usage = usageText();
    std::fprintf(stderr, "%s  (tidyhome --help lists every option)\n", usage.substr(0, usage.find("\n\n") + 1).c_str());
}

// A window needs a display, unless SDL is told which driver to use.
bool haveDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && v[0];
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// Takes the game down before the backends it uses go: on every way out of
// runMain, the application (whose destructor ends the audio) and the scenes
// go first, while the audio device, the GL context and SDL still exist.
class GameTeardown {
public:
    GameTeardown() = default;
    GameTeardown(const GameTeardown&) = delete;
    GameTeardown& operator=(const GameTeardown&) = delete;
    ~GameTeardown() {
        eng::Director& director = eng::Director::instance();
        eng::appNativeExit();
        director.audio().end();
        director.reset();  // scenes and textures go while the GL context still exists
        director.audio().setDevice(nullptr);
        director.setServices(eng::Director::Services{});
    }
};

// The data folder: --data-dir, else a fresh one (kept: it holds the
// session's reports) for a recording, else the user's own. "" when none.
std::string dataFolder(const Options& o, std::string& reason) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (o.record.empty()) return settingsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tidyhome-session-XXXXXX").string();
    if (ec) pattern = "/tmp/tidyhome-session-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        reason = "cannot make a fresh data folder from " + pattern;
        return "";
    }
    return pattern;
}

// A touch id as a scenario names it: the mouse 0, fingers 1..63.
int scenarioTouchId(int id) {
    if (id < InputTranslator::kFirstFingerId) return id;
    return std::min(63, 1 + id - InputTranslator::kFirstFingerId);
}

// A recording's fresh data folder, removed when the run ends (after the game
// has written its last settings into it) unless it is to be kept: asked for,
// or holding a report. Its path is printed either way.
struct SessionFolder {
    std::string path;  // "" when the run uses a folder of its own choosing
    bool keep = false;
    bool reportWritten = false;
    SessionFolder() = default;
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;
    ~SessionFolder() {
        if (path.empty()) return;
        if (keep || reportWritten) {
            std::printf("kept the session's data folder %s%s\n", path.c_str(),
                        keep ? "" : " (it holds a report)");
            std::fflush(stdout);
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        if (ec) std::printf("could not remove the session's data folder %s: %s\n", path.c_str(), ec.message().c_str());
        else std::printf("removed the session's data folder %s (--keep-data keeps it)\n", path.c_str());
        std::fflush(stdout);
    }
};

// In a recording: a touch or the back key (pressed and released in one go) takes a frame.
bool takesFrame(const InputEvent& e) { return e.isTouch() || e.kind == InputEvent::Kind::BackPressed; }

}  // namespace

int runMain(int argc, char** argv) {
    // --- 1. start-up ----------------------------------------------------------
    Options options = parseOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "tidyhome: %s\n", options.error.c_str());
        printShortUsage();
        return 2;
    }
    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "tidyhome: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); --headless runs without "
                     "a screen\n");
        return 1;
    }
    const bool recording = !options.record.empty();
    std::string reason;
    const std::string data = dataFolder(options, reason);
    if (recording && data.empty()) {
        std::fprintf(stderr, "tidyhome: --record: %s\n", reason.c_str());
        return 1;
    }
    SessionFolder sessionFolder;  // declared before every backend: it goes last
    if (recording && options.dataDir.empty()) {
        sessionFolder.path = data;
        sessionFolder.keep = options.keepData;
    }
    common::PosixFileSystem files;
    const bool freshData = !files.exists(data + "/settings");
    if (recording && !freshData)
        eng::logTagged(eng::LogLevel::Warning, "desktop",
                       "--record: %s already holds settings; a replay starts from none and may differ",
                       data.c_str());
    // A recording's frame is the one asked for; otherwise the last window's size.
    const bool sizeRemembered = !options.screenGiven && !recording &&
                                rememberedWindowSize(files, data, options.screenWidth, options.screenHeight);
    // A recording always has a seed (the replay's); a plain run keeps the
    // game's clock seeds unless --seed asks for one.
    const bool seeded = options.seeded || recording;
    const uint32_t seed = options.seeded ? options.seed : common::clockSeed();
    if (seeded) eng::seedRandom(seed);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tidyhome: cannot start SDL's video: %s; --headless runs without a screen\n",
                     SDL_GetError());
        return 1;
    }
    // Declared after the backends, so destroyed before them.
    struct SdlQuit {
        ~SdlQuit() { SDL_Quit(); }
    } sdlQuit;
    // A remembered size opens inside the screen it opens on (the last window
    // may have been on a larger one).
    if (sizeRemembered) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            const int keptW = options.screenWidth, keptH = options.screenHeight;
            fitToScreen(options.screenWidth, options.screenHeight, usable.w, usable.h);
            if (options.screenWidth != keptW || options.screenHeight != keptH)
                eng::logTagged(eng::LogLevel::Info, "desktop", "the last window (%dx%d) opens at %dx%d to fit the screen",
                               keptW, keptH, options.screenWidth, options.screenHeight);
        }
    }

    common::PngDecoder images;
    common::TtfRasterizer fonts;
    auto audio = std::make_unique<SdlMixerAudio>();
    XdgUrlOpener urls;
    DesktopHost host(options.demoAds, TIDY_STORE_URL);
    // A recording fixes the network answer of its whole run (the replay's --online).
    const bool online = DesktopHost::networkUp();
    if (recording) host.setOnline(online);

    headless::VirtualClock clock;  // a recording's time, in frames as the replay counts them
    const std::string assetRoot = options.assetDir.empty()
                                      ? common::defaultAssetFolder(common::binaryFolder(argc > 0 ? argv[0] : nullptr))
                                      : options.assetDir;
    ClockedAudio clockedAudio(*audio, clock, files, assetRoot);

    eng::Director& director = eng::Director::instance();
    eng::Director::Services services;
    services.images = &images;
    services.fonts = &fonts;
    services.files = &files;
    services.audio = recording ? static_cast<eng::AudioDevice*>(&clockedAudio) : audio.get();
    services.urls = &urls;
    services.host = &host;
    services.plugins = standin::recorder().modules();
    services.assetRoot = assetRoot;
    director.setServices(services);

    auto window = std::make_unique<GlWindow>();
    auto renderer = std::unique_ptr<gles2::GlesRenderer>();
    const GameTeardown teardown;  // declared after the backends: the game goes first
    eng::Application* app =
        common::openApplication(&files, data.empty() ? std::string() : data + "/settings", &eng::appNativeInit);
    if (!app) return 1;
    if (!options.start.empty()) {
        const std::vector<std::string> names = eng::SceneRegistry::names();
        if (std::find(names.begin(), names.end(), options.start) == names.end()) {
            std::string known;
            for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
            eng::logTagged(eng::LogLevel::Error, "desktop", "--start: unknown scene '%s' (known: %s)",
                           options.start.c_str(), known.c_str());
            return 2;
        }
    }

    headless::SessionRecorder recorder;
    if (recording) {
        if (!recorder.openFile(options.record, reason)) {
            std::fprintf(stderr, "tidyhome: --record: %s\n", reason.c_str());
            return 1;
        }
        std::printf("recording the session into %s (data folder %s)\n", options.record.c_str(), data.c_str());
        std::fflush(stdout);
    }

    // The size to come back to out of full screen, and the one kept for the next start.
    const int windowedW = options.screenWidth, windowedH = options.screenHeight;
    if (options.fullscreen && !options.screenGiven) {
        // Launched in full screen, the game is laid out for the screen, as on a device.
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w >= 64 && mode.h >= 64) {
            options.screenWidth = mode.w;
            options.screenHeight = mode.h;
        }
    }
    if (!window->create(kTitle, options.screenWidth, options.screenHeight, eng::GLView::glContextAttrs())) {
        std::fprintf(stderr, "tidyhome: cannot open a GL window: %s; --headless runs without a screen\n",
                     window->lastError().c_str());
        return 1;
    }
    // The launch's device frame: the window as it opened. Its layout stays;
    // a later size shows it scaled, with bars (FrameFit).
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    window->windowSize(windowW, windowH);
    window->drawableSize(pixelW, pixelH);
    int keptW = options.fullscreen ? windowedW : windowW;  // the last size out of full screen
    int keptH = options.fullscreen ? windowedH : windowH;

    renderer = std::make_unique<gles2::GlesRenderer>();
    if (renderer->ok()) {
        renderer->setWindowSurface(0, pixelW, pixelH);
        images.limitSide(renderer->maxTextureSide());
        services.renderer = renderer.get();
        director.setServices(services);
    } else {
        eng::logTagged(eng::LogLevel::Error, "desktop", "the renderer could not start; nothing will be drawn");
    }
    InputTranslator input;
    input.setWindowSize(windowW, windowH, pixelW, pixelH);
    const eng::Size frame(static_cast<float>(pixelW), static_cast<float>(pixelH));
    auto refit = [&] {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        window->windowSize(ww, wh);
        window->drawableSize(dw, dh);
        const FrameFit fit = fitFrame(frame, eng::Size(static_cast<float>(dw), static_cast<float>(dh)));
        input.setWindowSize(ww, wh, dw, dh);
        input.setFit(fit);
        if (renderer->ok()) {
            renderer->setWindowSurface(0, dw, dh);
            renderer->setFramePlacement(fit.left, fit.bottom(frame.height), fit.scale);
        }
        if (!window->isFullscreen() && ww > 0 && wh > 0) {
            keptW = ww;
            keptH = wh;
        }
    };
    if (options.fullscreen) window->setFullscreen(true);
    refit();

    DemoAdCard card;
    card.onShown = [] { hostcb::soundOff(); };  // an activity's interstitial silences the game
    card.onClosed = [] { hostcb::fulladCloseAnroid(); };
    host.showFullAd = [&card, &input] {
        std::vector<InputEvent> cancelled;
        input.cancelAll(cancelled);  // the game loses the touches the card covers
        for (const InputEvent& e : cancelled) deliver(e, eng::Director::instance().eventDispatcher());
        card.show();
    };

    common::launch(*app, frame);
    if (!options.start.empty()) {
        director.replaceScene(eng::SceneRegistry::create(options.start));
        director.step(0.f);  // the change happens at the end of a frame; this one moves nothing on
    }

    headless::RecordingSetup setup;
    setup.madeBy = recording ? "tidyhome --record" : "tidyhome, the report key";
    setup.screenWidth = pixelW;
    setup.screenHeight = pixelH;
    setup.seed = seed;
    setup.seeded = seeded;
    setup.online = recording ? online : DesktopHost::networkUp();
    setup.start = options.start;
    setup.fixedStep = recording;
    setup.freshData = freshData;
    recorder.begin(setup, common::utcNow());

    auto state = [&] {
        headless::StateSources sources;
        sources.clock = recording ? &clock : nullptr;
        sources.hostCalls = &host.calls();
        sources.urlList = &urls.asked();
        sources.ads = &standin::recorder();
        return headless::captureState(sources).write(true) + "\n";
    };

    // The game's side of an event: delivered, and written to the recording
    // (in a recording, the very point the line holds).
    auto play = [&](const InputEvent& ev) {
        using K = InputEvent::Kind;
        eng::EventDispatcher& dispatcher = director.eventDispatcher();
        switch (ev.kind) {
            case K::Background:
                recorder.background();
                app->applicationDidEnterBackground();
                return;
            case K::Foreground:
                recorder.foreground();
                app->applicationWillEnterForeground();
                return;
            case K::BackPressed:
                recorder.keyBack();
                if (recording) {  // the replay's `key back`: pressed and released in one go
                    dispatcher.keyPressed(eng::KeyCode::Back);
                    dispatcher.keyReleased(eng::KeyCode::Back);
                    return;
                }
                break;
            case K::BackReleased:
                if (recording) return;
                break;
            default:
                if (!ev.isTouch()) return;
                {
                    // A cancelled touch is written (and, recording, given) as lifted:
                    // the scenario language has no cancel.
                    using Phase = headless::SessionRecorder::Phase;
                    const Phase phase = ev.kind == K::TouchBegan   ? Phase::Down
                                        : ev.kind == K::TouchMoved ? Phase::Move
                                                                   : Phase::Up;
                    const int id = scenarioTouchId(ev.id);
                    const eng::Vec2 written = recorder.touch(id, phase, common::pixelsToScene(ev.pixels));
                    if (recording) {
                        const eng::Vec2 at = common::sceneToPixels(written);
                        if (phase == Phase::Down) dispatcher.touchBegan(id, at);
                        else if (phase == Phase::Move) dispatcher.touchMoved(id, at);
                        else dispatcher.touchEnded(id, at);
                        return;
                    }
                }
                break;
        }
        deliver(ev, dispatcher);
    };

    // --- 2. frame loop ----------------------------------------------------------
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    std::vector<InputEvent> events;
    std::deque<InputEvent> queued;  // a recording's game events, at most one touch a frame
    const Uint64 loopStart = last;
    long frames = 0;
    double lostTime = 0.0;  // real time the game's clock did not follow (frames slower than the clamp)
    bool running = true;
    bool reportWanted = false;
    while (running) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        double interval = director.animationInterval();
        if (!(interval > 0.0) || interval > 1.0) interval = 1.0 / 60.0;

        events.clear();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.translate(e, events);
        for (const InputEvent& ev : events) {
            switch (ev.kind) {
                case InputEvent::Kind::Quit: running = false; break;
                case InputEvent::Kind::Resized: refit(); break;
                case InputEvent::Kind::ToggleFullscreen:
                    // With no window manager to take it there the window would stay
                    // as it is while the picture took the screen's size: it stays windowed.
                    if (!window->isFullscreen() && !windowManagerTakesFullscreen(window->window())) {
                        eng::logTagged(eng::LogLevel::Warning, "desktop",
                                       "full screen needs a window manager; none runs, so the window stays as it is");
                        break;
                    }
                    window->setFullscreen(!window->isFullscreen());
                    refit();
                    break;
                case InputEvent::Kind::Report: reportWanted = true; break;
                default: {
                    // While the demo card shows, touches are its own and the back key goes nowhere.
                    const bool appEvent =
                        ev.kind == InputEvent::Kind::Background || ev.kind == InputEvent::Kind::Foreground;
                    if (!appEvent && card.visible()) {
                        if (ev.isTouch()) card.handleTouch(ev, pixelW, pixelH);
                    } else if (recording) {
                        queued.push_back(ev);
                    } else {
                        play(ev);
                    }
                    break;
                }
            }
        }
        if (!running) break;
        if (recording) {
            // Background and foreground take no frame; a touch or the back key takes this one.
            while (!queued.empty()) {
                const InputEvent ev = queued.front();
                queued.pop_front();
                play(ev);
                if (takesFrame(ev)) break;
            }
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = (now - last) / frequency;
        const double dt = recording ? double(headless::VirtualClock::kFrame) : std::clamp(elapsed, 0.0, 4 * interval);
        last = now;
        lostTime += elapsed - dt;
        ++frames;
        // A stopped director only runs its hand-overs; nothing moves or is drawn.
        const bool animating = director.isAnimating();
        if (recording) {
            clock.advance(1);
            director.step(headless::VirtualClock::kFrame);  // as a scenario run's frame, in the background too
        } else {
            director.step(animating ? static_cast<float>(dt) : 0.f);
        }
        recorder.frame(recording ? 1.0 : dt * headless::VirtualClock::kFramesPerSecond);
        if (reportWanted) {
            reportWanted = false;
            eng::Image shot;
            const bool haveShot = animating && renderer->ok() && renderer->readFrame(shot);
            ReportParts parts;
            parts.scenario = recorder.text();
            parts.screen = haveShot ? &shot : nullptr;
            parts.state = state();
            const std::string folder = writeReport(files, data, parts);
            if (!folder.empty()) {
                sessionFolder.reportWritten = true;
                std::printf("report written to %s\n", folder.c_str());
            }
            std::fflush(stdout);
        }
        if (!animating) {
            if (recording) SDL_Delay(static_cast<Uint32>(interval * 1000));
            else SDL_WaitEventTimeout(nullptr, static_cast<int>(interval * 1000));
            continue;
        }
        if (card.visible() && renderer->ok()) {
            card.draw(*renderer, pixelW, pixelH, &fonts, director.assetPath(kCardFont));
        }
        window->swap();

        const double spent = (SDL_GetPerformanceCounter() - frameStart) / frequency;
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }

    // --- 3. shut-down -----------------------------------------------------------
    recorder.finish();
    if (!options.dumpAtExit.empty()) {
        const std::string text = state();
        if (!files.writeFileAtomic(options.dumpAtExit, std::vector<uint8_t>(text.begin(), text.end()), reason))
            eng::logTagged(eng::LogLevel::Error, "desktop", "--dump-at-exit: %s", reason.c_str());
    }
    if (!recording && !options.screenGiven) rememberWindowSize(files, data, keptW, keptH);
    const double ran = (SDL_GetPerformanceCounter() - loopStart) / frequency;
    eng::logTagged(eng::LogLevel::Info, "desktop", "%ld frames in %.1f s (%.1f a second); game clock behind by %.2f s",
                   frames, ran, ran > 0 ? frames / ran : 0.0, lostTime);
    return 0;  // the game, then the renderer, window, audio and SDL, in that order
}

}  // namespace tidy::desktop
