// The desktop backend: start-up, the frame loop and shut-down.
//
//   1. start-up: services, settings file, the game's native entry, GL context
//      attributes, window and renderer, GL view, launch
//   2. frame loop: events (touches to the game or to the demo-ad card),
//      background / foreground, one engine frame, the card, swap, pacing
//   3. shut-down (on every way out): the application, scenes and textures
//      while the context and the audio device live, then the backends, SDL
#include "platform/desktop/DesktopMain.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
#include "platform/common/TtfRasterizer.h"
#include "platform/desktop/DemoAdCard.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/SdlMixerAudio.h"
#include "platform/desktop/XdgUrlOpener.h"
#include "platform/gles2/GlesRenderer.h"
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

std::string settingsPath(const Options& o) {
    const std::string folder =
        o.dataDir.empty() ? settingsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : o.dataDir;
    if (folder.empty()) return "";
    return folder + "/settings";
}

}  // namespace

int runMain(int argc, char** argv) {
    // --- 1. start-up ----------------------------------------------------------
    const Options options = parseOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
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
    if (options.seeded) eng::seedRandom(options.seed);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tidyhome: cannot start SDL's video: %s; --headless runs without a screen\n",
                     SDL_GetError());
        return 1;
    }
    // Declared after the backends, so destroyed before them.
    struct SdlQuit {
        ~SdlQuit() { SDL_Quit(); }
    } sdlQuit;

    common::PosixFileSystem files;
    common::PngDecoder images;
    common::TtfRasterizer fonts;
    auto audio = std::make_unique<SdlMixerAudio>();
    XdgUrlOpener urls;
    DesktopHost host(options.demoAds, TIDY_STORE_URL);

    eng::Director& director = eng::Director::instance();
    eng::Director::Services services;
    services.images = &images;
    services.fonts = &fonts;
    services.files = &files;
    services.audio = audio.get();
    services.urls = &urls;
    services.host = &host;
    services.plugins = standin::recorder().modules();
    services.assetRoot = options.assetDir.empty()
                             ? common::defaultAssetFolder(common::binaryFolder(argc > 0 ? argv[0] : nullptr))
                             : options.assetDir;
    director.setServices(services);

    auto window = std::make_unique<GlWindow>();
    auto renderer = std::unique_ptr<gles2::GlesRenderer>();
    const GameTeardown teardown;  // declared after the backends: the game goes first
    eng::Application* app = common::openApplication(&files, settingsPath(options), &eng::appNativeInit);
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

    if (!window->create(kTitle, options.screenWidth, options.screenHeight, eng::GLView::glContextAttrs())) {
        std::fprintf(stderr, "tidyhome: cannot open a GL window: %s; --headless runs without a screen\n",
                     window->lastError().c_str());
        return 1;
    }
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    window->windowSize(windowW, windowH);
    window->drawableSize(pixelW, pixelH);

    renderer = std::make_unique<gles2::GlesRenderer>();
    if (renderer->ok()) {
        renderer->setWindowSurface(0, pixelW, pixelH);
        services.renderer = renderer.get();
        director.setServices(services);
    } else {
        eng::logTagged(eng::LogLevel::Error, "desktop", "the renderer could not start; nothing will be drawn");
    }
    InputTranslator input;
    input.setWindowSize(windowW, windowH, pixelW, pixelH);

    DemoAdCard card;
    card.onShown = [] { hostcb::soundOff(); };  // an activity's interstitial silences the game
    card.onClosed = [] { hostcb::fulladCloseAnroid(); };
    host.showFullAd = [&card, &input] {
        std::vector<InputEvent> cancelled;
        input.cancelAll(cancelled);  // the game loses the touches the card covers
        for (const InputEvent& e : cancelled) deliver(e, eng::Director::instance().eventDispatcher());
        card.show();
    };

    common::launch(*app, eng::Size(static_cast<float>(pixelW), static_cast<float>(pixelH)));
    if (!options.start.empty()) {
        director.replaceScene(eng::SceneRegistry::create(options.start));
        director.step(0.f);  // the change happens at the end of a frame; this one moves nothing on
    }

    // --- 2. frame loop ----------------------------------------------------------
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    std::vector<InputEvent> events;
    const Uint64 loopStart = last;
    long frames = 0;
    double lostTime = 0.0;  // real time the game's clock did not follow (frames slower than the clamp)
    bool running = true;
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
                case InputEvent::Kind::Background: app->applicationDidEnterBackground(); break;
                case InputEvent::Kind::Foreground: app->applicationWillEnterForeground(); break;
                default:
                    if (card.visible() && ev.isTouch()) card.handleTouch(ev, pixelW, pixelH);
                    else if (!card.visible()) deliver(ev, director.eventDispatcher());
                    break;
            }
        }
        if (!running) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = (now - last) / frequency;
        const double dt = std::clamp(elapsed, 0.0, 4 * interval);
        last = now;
        lostTime += elapsed - dt;
        ++frames;
        // A stopped director only runs its hand-overs; nothing moves or is drawn.
        const bool animating = director.isAnimating();
        director.step(animating ? static_cast<float>(dt) : 0.f);
        if (!animating) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(interval * 1000));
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
    const double ran = (SDL_GetPerformanceCounter() - loopStart) / frequency;
    eng::logTagged(eng::LogLevel::Info, "desktop", "%ld frames in %.1f s (%.1f a second); game clock behind by %.2f s",
                   frames, ran, ran > 0 ? frames / ran : 0.0, lostTime);
    return 0;  // the game, then the renderer, window, audio and SDL, in that order
}

}  // namespace tidy::desktop
