// The web backend: the desktop's SDL2 window (a WebGL 1 context on the
// page's canvas), its input translation and its SDL2_mixer audio (Web Audio)
// compiled for the browser, with the browser's storage and outside world.
//
//   1. start-up: log sink, services, settings in the browser's storage, the
//      game's native entry, the canvas's GL context, renderer, launch
//   2. frame (once a display frame, from the browser): events, the canvas's
//      size, hidden / shown tab, one engine frame
//   3. the page's probe: the state as JSON (the state dump of the scenarios)
//      and the frame counters, for the browser tests and the benchmark
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "platform/common/Launch.h"
#include "platform/common/PngDecoder.h"
#include "platform/common/TtfRasterizer.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/SdlMixerAudio.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/StateDump.h"
#include "platform/web/BrowserLevelFiles.h"
#include "platform/web/BrowserOutside.h"
#include "platform/web/BrowserStorage.h"

namespace tidy::web {
namespace {

constexpr const char* kTitle = "Tidy Home";
constexpr const char* kAssetRoot = "/assets";           // where the page's loader puts the pack
constexpr const char* kStoredFolder = "/stored";        // kept in the browser's storage
constexpr const char* kSettingsFile = "/stored/settings";

// Everything the page keeps between frames. Made once and never destroyed:
// a tab's game ends with the tab.
struct Game {
    BrowserStorage files{kStoredFolder};
    common::PngDecoder images;
    common::TtfRasterizer fonts;
    std::unique_ptr<desktop::SdlMixerAudio> audio;
    BrowserUrls urls;
    BrowserHost host;
    BrowserLevelFiles levelFiles;  // the levels' bundles, fetched by the page
    eng::Director::Services services;
    desktop::GlWindow window;
    std::unique_ptr<gles2::GlesRenderer> renderer;
    desktop::InputTranslator input;
    eng::Application* app = nullptr;
    int pixelW = 0, pixelH = 0;  // the canvas's drawing buffer
    double launchAspect = 0;       // width / height of the frame the launch fitted (0 before it)
    int frameLeft = 0, frameTop = 0;  // the frame's place in the canvas, pixels from its top-left
    bool hidden = false;
    double last = 0.0;  // ms
    long frames = 0;    // frames drawn
    std::vector<desktop::InputEvent> events;
};
Game* game = nullptr;

void toConsole(eng::LogLevel level, const std::string& tag, const std::string& line) {
    const std::string text = tag.empty() ? line : "[" + tag + "] " + line;
    const int flags = level == eng::LogLevel::Error     ? EM_LOG_ERROR
                      : level == eng::LogLevel::Warning ? EM_LOG_WARN
                                                        : EM_LOG_CONSOLE;
    emscripten_log(flags, "%s", text.c_str());
}

// The canvas's drawing buffer follows its size on the page times the device
// pixel ratio (SDL resizes it); the renderer, the input and the view follow.
// The launch handler fitted the game to the canvas's shape at launch: a later
// shape (a resized window, a turned phone) shows the same frame, as large as
// fits and centred, with black bars beside or above it.
void followCanvas(Game& g) {
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    g.window.windowSize(windowW, windowH);
    g.window.drawableSize(pixelW, pixelH);
    if (pixelW <= 0 || pixelH <= 0 || (pixelW == g.pixelW && pixelH == g.pixelH)) return;
    g.pixelW = pixelW;
    g.pixelH = pixelH;
    g.input.setWindowSize(windowW, windowH, pixelW, pixelH);
    int frameW = pixelW, frameH = pixelH;
    if (g.launchAspect > 0) {
        if (pixelW > pixelH * g.launchAspect) frameW = std::max(1, static_cast<int>(std::lround(pixelH * g.launchAspect)));
        else frameH = std::max(1, static_cast<int>(std::lround(pixelW / g.launchAspect)));
    }
    g.frameLeft = (pixelW - frameW) / 2;
    g.frameTop = (pixelH - frameH) / 2;
    if (g.renderer && g.renderer->ok()) {
        g.renderer->setWindowSurface(0, pixelW, pixelH);
        g.renderer->setFramePlacement(float(g.frameLeft), float(pixelH - frameH - g.frameTop), 1.f);  // GL counts rows from the bottom
    }
    if (eng::GLView* view = eng::Director::instance().openGLView())
        view->setFrameSize(eng::Size(static_cast<float>(frameW), static_cast<float>(frameH)));
}

// A touch in the canvas's pixels, in the frame's.
desktop::InputEvent inFrame(const Game& g, desktop::InputEvent e) {
    e.pixels.x -= static_cast<float>(g.frameLeft);
    e.pixels.y -= static_cast<float>(g.frameTop);
    return e;
}

void setHidden(Game& g, bool hidden) {
    if (hidden == g.hidden) return;
    g.hidden = hidden;
    if (hidden) {
        std::vector<desktop::InputEvent> cancelled;
        g.input.cancelAll(cancelled);  // a finger down when the tab went away is gone
        for (const desktop::InputEvent& e : cancelled) deliver(inFrame(g, e), eng::Director::instance().eventDispatcher());
        g.app->applicationDidEnterBackground();
    } else {
        g.app->applicationWillEnterForeground();
    }
}

// --- 2. frame ---------------------------------------------------------------------
void frame(void* arg) {
    Game& g = *static_cast<Game*>(arg);
    eng::Director& director = eng::Director::instance();
    g.events.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) setHidden(g, true);
            if (e.window.event == SDL_WINDOWEVENT_SHOWN) setHidden(g, false);
            if (e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                followCanvas(g);
            continue;  // a tab's focus is not its visibility: only hidden / shown pause
        }
        g.input.translate(e, g.events);
    }
    for (const desktop::InputEvent& ev : g.events) {
        if (ev.kind == desktop::InputEvent::Kind::Quit || ev.kind == desktop::InputEvent::Kind::Background ||
            ev.kind == desktop::InputEvent::Kind::Foreground)
            continue;
        if (!g.hidden) deliver(inFrame(g, ev), director.eventDispatcher());
    }

    double interval = director.animationInterval();
    if (!(interval > 0.0) || interval > 1.0) interval = 1.0 / 60.0;
    const double now = emscripten_get_now();
    const double dt = std::clamp((now - g.last) / 1000.0, 0.0, 4 * interval);
    g.last = now;
    const bool animating = director.isAnimating();
    director.step(animating ? static_cast<float>(dt) : 0.f);
    if (!animating) return;
    if (++g.frames == 1) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    // The browser shows the canvas when this returns.
}

// --- 1. start-up ------------------------------------------------------------------
int start() {
    eng::setLogSink(&toConsole);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::logTagged(eng::LogLevel::Error, "web", "cannot start SDL's video: %s", SDL_GetError());
        return 1;
    }
    // The page, not SDL, decides the keys the browser keeps (reload, devtools).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    game = new Game;
    Game& g = *game;
    g.audio = std::make_unique<desktop::SdlMixerAudio>();

    eng::Director& director = eng::Director::instance();
    g.services.images = &g.images;
    g.services.fonts = &g.fonts;
    g.services.files = &g.files;
    g.services.audio = g.audio.get();
    g.services.urls = &g.urls;
    g.services.host = &g.host;
    g.services.assetRoot = kAssetRoot;  // no ad network in a browser: plug-ins stay absent
    director.setServices(g.services);
    LevelFiles::setSource(&g.levelFiles);

    g.app = common::openApplication(&g.files, kSettingsFile, &eng::appNativeInit);
    if (!g.app) return 1;

    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    if (!(cssW >= 1 && cssH >= 1)) {
        cssW = 1136;
        cssH = 640;
    }
    if (!g.window.create(kTitle, static_cast<int>(cssW), static_cast<int>(cssH), eng::GLView::glContextAttrs(),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)) {
        eng::logTagged(eng::LogLevel::Error, "web", "cannot make a WebGL context: %s", g.window.lastError().c_str());
        return 1;
    }
    g.renderer = std::make_unique<gles2::GlesRenderer>();
    if (g.renderer->ok()) {
        g.images.limitSide(g.renderer->maxTextureSide());
        g.services.renderer = g.renderer.get();
        director.setServices(g.services);
    } else {
        eng::logTagged(eng::LogLevel::Error, "web", "the renderer could not start; nothing will be drawn");
    }
    followCanvas(g);
    common::launch(*g.app, eng::Size(static_cast<float>(g.pixelW), static_cast<float>(g.pixelH)));
    if (g.pixelW > 0 && g.pixelH > 0) g.launchAspect = static_cast<double>(g.pixelW) / g.pixelH;
    g.hidden = false;
    g.last = emscripten_get_now();
    EM_ASM({ if (Module.onGameStarted) Module.onGameStarted(); });
    emscripten_set_main_loop_arg(&frame, game, 0, 1);
    return 0;
}

}  // namespace
}  // namespace tidy::web

// --- 3. the page's probe ------------------------------------------------------------
extern "C" {

// The state dump (scene, globals, settings, audio, nodes, members) as JSON.
EMSCRIPTEN_KEEPALIVE const char* tidy_web_state() {
    static std::string text;
    text = tidy::headless::captureState(tidy::headless::StateSources{}).write();
    return text.c_str();
}

// The host methods the game looked for (all missing in a browser), as a JSON list.
EMSCRIPTEN_KEEPALIVE const char* tidy_web_host_asked() {
    static std::string text;
    tidy::headless::Json list = tidy::headless::Json::array();
    if (tidy::web::game)
        for (const std::string& name : tidy::web::game->host.asked()) list.push(tidy::headless::Json(name));
    text = list.write();
    return text.c_str();
}

// The game's clock: seconds of frames stepped (the tests' waits follow it).
EMSCRIPTEN_KEEPALIVE double tidy_web_time() { return eng::Director::instance().time(); }

// The tab was hidden or shown. The page calls this from the browser's own
// event: a hidden tab gets no display frames, so SDL's window event would wait
// in the queue until the tab came back while the game played on unheard of.
EMSCRIPTEN_KEEPALIVE void tidy_web_visibility(int hidden) {
    if (tidy::web::game && tidy::web::game->app) tidy::web::setHidden(*tidy::web::game, hidden != 0);
}

// The browser cancelled the page's touches (a system gesture, a dialog): every
// finger down is cancelled in the game, as a touch the OS takes away.
EMSCRIPTEN_KEEPALIVE void tidy_web_cancel_touches() {
    if (!tidy::web::game) return;
    std::vector<tidy::desktop::InputEvent> cancelled;
    tidy::web::game->input.cancelAll(cancelled);
    for (const tidy::desktop::InputEvent& e : cancelled)
        deliver(tidy::web::inFrame(*tidy::web::game, e), eng::Director::instance().eventDispatcher());
}

// Frames drawn since start-up (the benchmark counts them over a span).
EMSCRIPTEN_KEEPALIVE int tidy_web_frames() { return tidy::web::game ? static_cast<int>(tidy::web::game->frames) : 0; }

// Replaces the running scene (the benchmark's way straight into a level); 0 when
// unknown, 2 (and the level's files fetched) when its files are not there
// yet: Module.tidyLevelFiles.ready(scene) waits for them.
EMSCRIPTEN_KEEPALIVE int tidy_web_start(const char* scene) {
    const std::vector<std::string> names = eng::SceneRegistry::names();
    if (std::find(names.begin(), names.end(), scene) == names.end()) return 0;
    if (LevelFiles::want(scene) != LevelFiles::State::Ready) return 2;  // not yet: fetching
    eng::Director::instance().replaceScene(eng::SceneRegistry::create(scene));
    return 1;
}
}

int main() { return tidy::web::start(); }
