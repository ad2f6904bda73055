// Session: the game started as a device starts it, with the headless
// devices, on the virtual clock. The scenario runner and the monkey drive it.
//
//   start      the settings store, the native entry and its GL context
//              attributes; the off-screen GL standing in for the window; the
//              services (files, pictures, text, recording audio, host and URL
//              opener, the ad stand-ins, the GL ES renderer when EGL can be
//              had); the "tumbleway" view, the launch handler, then --start
//              SCENE (the desktop's order, through platform/common/Launch.h)
//   frames     exactly 1/60 s each; while the application is in the background
//              (the director not animating) time passes but the game does not
//              move: the director's step then only runs work handed to the main
//              thread (host callbacks), as on the desktop
//   input      points in the running scene's space (design units of the visible
//              view, origin bottom-left) are turned into device pixels and fed
//              to the event dispatcher, the path a real touch takes
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "platform/headless/Json.h"
#include "platform/headless/Options.h"
#include "platform/headless/RecordingHost.h"
#include "platform/headless/RecordingUrls.h"
#include "platform/headless/VirtualClock.h"

namespace tidy::gles2 {
class GlesRenderer;
}

namespace tidy::headless {

class RecordingAudio;
class SessionRecorder;
class Watchdog;

enum class TouchEvent { Began, Moved, Ended };

class Session {
public:
    // `dataDir` and `assets` are already resolved by the caller.
    Session(const Options& options, std::string dataDir, std::string assets);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False with a reason when the run cannot start (an unknown --start scene).
    bool start(std::string& reason);

    // From now on every frame, touch, back key and trip to the background is
    // also written to `transcript` as a scenario (null: no longer); a touch is
    // given the point as the transcript reads back, so a replay meets the same.
    void setTranscript(SessionRecorder* transcript) { transcript_ = transcript; }

    // --- time --------------------------------------------------------------
    void frame();                       // one frame of 1/60 s
    void advance(uint64_t frames);
    void wait(double seconds) { advance(framesFor(seconds)); }
    static uint64_t framesFor(double seconds);
    const VirtualClock& clock() const { return clock_; }
    // Called at the end of every frame (benchmarks time and draw frames
    // through it); an empty function: no longer.
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    bool inForeground() const;

    // --- input -------------------------------------------------------------
    void touch(int id, TouchEvent event, eng::Vec2 scenePoint);
    void keyBack();
    eng::Vec2 sceneToPixels(eng::Vec2 scenePoint) const;

    // --- the application and the outside world ------------------------------
    void background();
    void foreground();
    // The host activity calls the exported native NAME: handed to the main
    // thread like the JNI bridge does, so it acts in the next frame (stepped here).
    bool hostCallback(const std::string& name);
    static bool knowsHostCallback(const std::string& name);
    RecordingHost& host() { return host_; }
    const RecordingUrls& urls() const { return urls_; }

    // Replaces the running scene at once (no fade); false for an unknown class.
    bool replaceScene(const std::string& className);

    // --- looking --------------------------------------------------------------
    Json state() const;
    bool hasRenderer() const;
    gles2::GlesRenderer* renderer() const;  // null when there is none
    bool shot(const std::string& path, std::string& reason);
    // Draws the running scene off-screen, keeping nothing (the drawing code
    // exercised between frames that are otherwise not drawn).
    void draw();
    // GL textures and render targets alive now; false when there is no renderer.
    bool gpuObjects(size_t& textures, size_t& targets) const;
    // Writes a file atomically (missing folders are made); false with a reason.
    bool writeFile(const std::string& path, const std::string& text, std::string& reason);

private:
    void stepFrame(float dt, const char* what);

    Options options_;
    std::string dataDir_, assets_;
    VirtualClock clock_;
    RecordingHost host_;
    RecordingUrls urls_;
    struct Devices;
    std::unique_ptr<Devices> devices_;
    std::unique_ptr<Watchdog> watchdog_;
    SessionRecorder* transcript_ = nullptr;
    std::function<void()> frameObserver_;
};

}  // namespace tidy::headless
