// Session: start-up, frames, input and the outside world of a headless run.
//
//   1. devices
//   2. start-up, in a device's order
//   3. frames
//   4. input
//   5. application, host and scenes
//   6. state and screenshots
#include "platform/headless/Session.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/HostCallbacks.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "platform/common/Launch.h"
#include "platform/common/PngDecoder.h"
#include "platform/common/PosixFileSystem.h"
#include "platform/common/ScenePoints.h"
#include "platform/common/TtfRasterizer.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/SessionRecorder.h"
#include "platform/headless/StateDump.h"
#include "platform/headless/Watchdog.h"
#include "platform/headless/egl/HeadlessGL.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/standin/Recorder.h"

namespace tidy::headless {

// --- 1. devices -------------------------------------------------------------------------

struct Session::Devices {
    // The audio device keeps a reference to `files`, so `files` must stay declared above it:
    // members are built in declaration order and destroyed in reverse.
    Devices(const VirtualClock& clock, const std::string& assets) : audio(clock, files, assets) {}
    common::PosixFileSystem files;
    common::PngDecoder pictures;
    common::TtfRasterizer fonts;
    RecordingAudio audio;
    std::unique_ptr<egl::HeadlessGL> gl;
};

// The devices are built from the members clock_ and assets_, not from the moved-from parameter, so
// the class must keep both declared before devices_. The watchdog limit is rounded to whole
// milliseconds: 2.5 s becomes 2500.
Session::Session(const Options& options, std::string dataDir, std::string assets)
    : options_(options), dataDir_(std::move(dataDir)), assets_(std::move(assets)),
      devices_(std::make_unique<Devices>(clock_, assets_)),
      watchdog_(std::make_unique<Watchdog>(
          std::chrono::milliseconds(std::llround(options.watchdogSeconds * 1000)))) {}

Session::~Session() {
    // Scenes and textures go while the devices and the GL context still exist;
    // then nothing in the engine points at them any more.
    eng::Director& director = eng::Director::instance();
    // GL deletes act on the current context, so this one is made current before the reset lets the
    // textures go.
    if (devices_->gl) devices_->gl->makeCurrent();
    director.reset();
    director.audio().setDevice(nullptr);
    director.setServices(eng::Director::Services{});
    // The ad recorder is reached through a free function and outlives this session, so destroying
    // the members would not clear it.
    standin::recorder().reset();
}

// --- 2. start-up --------------------------------------------------------------------------

bool Session::start(std::string& reason) {
    eng::Director& director = eng::Director::instance();
    eng::Application* app = nullptr;
    {
        // The braces end the watch with this one phase; 0 is passed as the frame number because no
        // frame has been stepped yet.
        WatchdogScope scope(watchdog_.get(), "the native entry", 0);
        app = common::openApplication(&devices_->files, dataDir_ + "/settings", &eng::appNativeInit);
    }
    if (!app) {
        reason = "the game's native entry created no application";
        return false;
    }
    {
        // The off-screen stand-in for the device window.
        WatchdogScope scope(watchdog_.get(), "creating the GL context", 0);
        // A null context is not a failure: start-up goes on without a renderer, and shot, draw and
        // gpuObjects each test `gl` before using it.
        if (!options_.noGl) devices_->gl = egl::HeadlessGL::create(options_.screenWidth, options_.screenHeight);
    }
    if (!devices_->gl) eng::log("headless: no GL renderer; running logic only (no screenshots)");

    // Set before the launch, so that a network query made while the game starts already gets the
    // run's answer.
    host_.setOnline(options_.online);
    eng::Director::Services services;
    // The picture limit comes from the GL context and must be in place before the launch can
    // decode a picture. Without a context no limit is set here.
    if (devices_->gl) devices_->pictures.limitSide(devices_->gl->renderer().maxTextureSide());
    services.renderer = devices_->gl ? &devices_->gl->renderer() : nullptr;
    services.images = &devices_->pictures;
    services.fonts = &devices_->fonts;
    services.files = &devices_->files;
    services.audio = &devices_->audio;
    services.urls = &urls_;
    services.host = &host_;
    services.plugins = standin::recorder().modules();
    services.assetRoot = assets_;
    // The services are plain pointers into this session, so they must be set before the launch
    // uses them and are cleared again in the destructor.
    director.setServices(services);
    director.setDrawEachFrame(false);  // llvmpipe is slow: draw only for `shot`
    // A scenario's state dump lists every effect since launch; the long runs
    // (monkey, soak) keep the last ones only, as the game does.
    if (!options_.scenario.empty()) director.audio().setPlayedLimit(0);

    {
        WatchdogScope scope(watchdog_.get(), "the launch", 0);
        common::launch(*app, eng::Size(float(options_.screenWidth), float(options_.screenHeight)));
    }

    // The launch has already run its own first scene by now; the start option then replaces it. An
    // empty option keeps the launch's scene.
    if (!options_.start.empty() && !replaceScene(options_.start)) {
        std::string known;
        for (const std::string& n : eng::SceneRegistry::names()) known += (known.empty() ? "" : ", ") + n;
        reason = "--start: unknown scene '" + options_.start + "' (known: " + known + ")";
        return false;
    }
    return true;
}

// --- 3. frames ------------------------------------------------------------------------------

uint64_t Session::framesFor(double seconds) {
    // Rounds to the nearest frame: 0.05 s gives 3 frames, 0.01 s (0.6) gives 1 and 0.008 s (0.48)
    // gives 0. Negative times are caught first, as they have no unsigned value.
    return seconds <= 0 ? 0 : uint64_t(std::llround(seconds * VirtualClock::kFramesPerSecond));
}

bool Session::inForeground() const { return eng::Director::instance().isAnimating(); }

// Only steps the director under the watchdog. The clock, the transcript and the observer belong to
// frame(), which lets replaceScene step without time passing for them.
void Session::stepFrame(float dt, const char* what) {
    eng::Director& director = eng::Director::instance();
    WatchdogScope scope(watchdog_.get(), what, director.frameCount());
    director.step(dt);
}

void Session::frame() {
    // The clock moves before the step, so whatever reads it during the frame sees the time at the
    // frame's end.
    clock_.advance(1);
    if (transcript_) transcript_->frame();
    // In the background the director only runs the work handed to it; nothing
    // of the game moves, while the clock goes on.
    stepFrame(VirtualClock::kFrame, inForeground() ? "a frame" : "a frame in the background");
    // Runs after stepFrame has returned, so the observer's own work is outside that watchdog
    // scope. It is called for background frames too.
    if (frameObserver_) frameObserver_();
}

void Session::advance(uint64_t frames) {
    // Frames are played one by one, never skipped over: 60 frames mean 60 steps and 60 observer
    // calls.
    for (uint64_t i = 0; i < frames; ++i) frame();
}

// --- 4. input -------------------------------------------------------------------------------

eng::Vec2 Session::sceneToPixels(eng::Vec2 p) const { return common::sceneToPixels(p); }

void Session::touch(int id, TouchEvent event, eng::Vec2 scenePoint) {
    if (transcript_) {
        using Phase = SessionRecorder::Phase;
        // The point is replaced before it is turned into pixels; converting first would give the
        // game a position that a replay does not reproduce.
        scenePoint = transcript_->touch(
            id, event == TouchEvent::Began ? Phase::Down : event == TouchEvent::Moved ? Phase::Move : Phase::Up,
            scenePoint);
    }
    eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
    const eng::Vec2 pixels = sceneToPixels(scenePoint);
    WatchdogScope scope(watchdog_.get(), "a touch", eng::Director::instance().frameCount());
    // The event is dispatched at once and no frame is stepped; the caller steps one when actions
    // and timers should see it.
    switch (event) {
        case TouchEvent::Began: dispatcher.touchBegan(id, pixels); break;
        case TouchEvent::Moved: dispatcher.touchMoved(id, pixels); break;
        case TouchEvent::Ended: dispatcher.touchEnded(id, pixels); break;
    }
}

void Session::keyBack() {
    if (transcript_) transcript_->keyBack();
    eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
    WatchdogScope scope(watchdog_.get(), "the back key", eng::Director::instance().frameCount());
    // Press and release go out with no frame between them, so no frame finds the key held down.
    dispatcher.keyPressed(eng::KeyCode::Back);
    dispatcher.keyReleased(eng::KeyCode::Back);
}

// --- 5. application, host and scenes ---------------------------------------------------------

void Session::background() {
    // Noted before the handler runs, so the transcript already has the line if the handler never
    // returns.
    if (transcript_) transcript_->background();
    WatchdogScope scope(watchdog_.get(), "the background handler", eng::Director::instance().frameCount());
    eng::Application::instance()->applicationDidEnterBackground();
}

void Session::foreground() {
    if (transcript_) transcript_->foreground();
    WatchdogScope scope(watchdog_.get(), "the foreground handler", eng::Director::instance().frameCount());
    eng::Application::instance()->applicationWillEnterForeground();
}

bool Session::knowsHostCallback(const std::string& name) {
    const std::vector<std::string>& names = hostcb::names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool Session::hostCallback(const std::string& name) {
    // Checked first, so that an unknown name posts nothing and takes no frame.
    if (!knowsHostCallback(name)) return false;
    // The name is captured by copy because the work runs later, inside the frame stepped below.
    // That also works in the background, where the director still runs posted work.
    eng::Director::instance().postToMainThread([name] { hostcb::call(name); });
    frame();
    return true;
}

bool Session::replaceScene(const std::string& className) {
    eng::Scene* scene = eng::SceneRegistry::create(className);
    // An unknown class leaves the running scene untouched.
    if (!scene) return false;
    eng::Director::instance().replaceScene(scene);
    // The change happens at the end of a frame; a frame of no time makes it
    // happen now without moving anything on.
    stepFrame(0.f, "a scene change");
    return true;
}

// --- 6. state and screenshots ------------------------------------------------------------------

Json Session::state() const {
    // The capture steps no frame: it reads the clock, host, URLs and ad records as they stand at
    // the call.
    StateSources sources;
    sources.clock = &clock_;
    sources.host = &host_;
    sources.urls = &urls_;
    sources.ads = &standin::recorder();
    return captureState(sources);
}

bool Session::hasRenderer() const { return devices_->gl != nullptr; }

gles2::GlesRenderer* Session::renderer() const { return devices_->gl ? &devices_->gl->renderer() : nullptr; }

bool Session::shot(const std::string& path, std::string& reason) {
    if (!devices_->gl) {
        reason = "no renderer in this build/machine";
        return false;
    }
    WatchdogScope scope(watchdog_.get(), "a screenshot", eng::Director::instance().frameCount());
    // The picture is rendered now, on request, since start turned off drawing with each frame; a
    // failure puts its cause in `reason`.
    return devices_->gl->renderFramePng(path, &reason);
}

void Session::draw() {
    // Without a renderer this quietly does nothing, so callers such as the soak need not ask
    // first.
    if (!devices_->gl) return;
    WatchdogScope scope(watchdog_.get(), "drawing a frame", eng::Director::instance().frameCount());
    eng::Director::instance().drawScene();
}

bool Session::gpuObjects(size_t& textures, size_t& targets) const {
    // On false the two outputs keep their old values, so the caller must initialise them, as the
    // soak does with 0.
    if (!devices_->gl) return false;
    textures = devices_->gl->renderer().liveTextures();
    targets = devices_->gl->renderer().liveTargets();
    return true;
}

bool Session::writeFile(const std::string& path, const std::string& text, std::string& reason) {
    // The text is copied byte for byte, embedded nulls included, into the vector the file system
    // takes.
    return devices_->files.writeFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()), reason);
}

}  // namespace tidy::headless
