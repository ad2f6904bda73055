// Director: runs the scenes and the frame loop, and is the hub of the engine's
// services (event dispatch, textures, audio, settings, the platform's outside
// world). One per process: Director::instance().
//
// A frame (step): hand-overs from other threads run; scheduled callbacks and
// actions of the running scene advance; a pending scene change happens; the
// scene is drawn when a renderer is present; nodes released during the frame
// are freed.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Events.h"
#include "engine/GLView.h"
#include "engine/Plugins.h"
#include "engine/Settings.h"
#include "engine/Types.h"

namespace eng {

class Node;
class Scene;
class TextureCache;
class Renderer;
class ImageDecoder;
class FontRasterizer;
class FileSystem;
class UrlOpener;
class HostActivity;

class Director {
public:
    static Director& instance();

    // --- platform wiring (set once by the backend before launch) ----------
    struct Services {
        Renderer* renderer = nullptr;          // null: logic only, nothing is drawn
        ImageDecoder* images = nullptr;
        FontRasterizer* fonts = nullptr;
        FileSystem* files = nullptr;
        AudioDevice* audio = nullptr;
        UrlOpener* urls = nullptr;
        HostActivity* host = nullptr;
        Plugins plugins;
        std::string assetRoot;                 // folder of the asset pack
    };
    void setServices(const Services& services);
    const Services& services() const { return services_; }
    std::string assetPath(const std::string& file) const;  // assetRoot + "/" + file

    // --- the view ---------------------------------------------------------
    GLView* openGLView() const { return view_.get(); }
    void setOpenGLView(std::unique_ptr<GLView> view);
    Size winSize() const;        // design resolution after the fitting policy
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float contentScaleFactor() const { return contentScale_; }
    Vec2 convertToGL(Vec2 viewPixels) const;

    // --- scenes -----------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);                           // at the end of this frame
    // The fade: for the first half the old scene is drawn but frozen (no timers,
    // actions or touches); at the midpoint it exits and the new scene enters and
    // runs; the colour clears over the second half. isTransitioning() holds from
    // the call to the end, and no touches are delivered meanwhile. A change asked
    // for during a fade happens when it ends.
    void replaceSceneWithFade(Scene* scene, float duration = 1.f, Color3B color = Color3B::black());
    Scene* runningScene() const;
    bool isTransitioning() const;

    // --- frame loop -------------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void step(float dt);                 // one frame
    // Whether step() draws the frame (on by default). Headless runs switch it
    // off and draw only for a screenshot, through drawScene().
    void setDrawEachFrame(bool on) { drawEachFrame_ = on; }
    bool drawsEachFrame() const { return drawEachFrame_; }
    void drawScene();                    // draws the running scene (if a renderer is present)
    // Drawing leaves out what cannot show and draws opaque pictures without
    // blending (on by default); off draws everything, to the same pixels.
    void setCulling(bool on) { culling_ = on; }
    bool culling() const { return culling_; }
    double time() const { return time_; }   // seconds of frames stepped since start
    uint64_t frameCount() const { return frames_; }

    // Work from another thread, run on the main thread at the next frame, in order.
    void postToMainThread(std::function<void()> fn);

    // --- services ---------------------------------------------------------
    EventDispatcher& eventDispatcher() { return dispatcher_; }
    void setInputEnabled(bool on) { dispatcher_.setEnabled(on); }
    bool isInputEnabled() const { return dispatcher_.isEnabled(); }
    TextureCache& textureCache();
    AudioEngine& audio() { return audio_; }
    Settings& settings() { return settings_; }
    bool openURL(const std::string& url);

    // Node release at the end of the frame (see Node ownership).
    void releaseLater(std::unique_ptr<Node> node);
    void adoptPending(std::unique_ptr<Node> node);
    std::unique_ptr<Node> claimPending(Node* node);   // null when not pending
    void releaseNow();                               // end of frame; also at shutdown

    void reset();  // drop every scene and service state (tests)

private:
    Director();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Services services_;
    std::unique_ptr<GLView> view_;
    EventDispatcher dispatcher_;
    AudioEngine audio_;
    Settings settings_;
    float contentScale_ = 1.f;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool drawEachFrame_ = true;
    bool culling_ = true;
    double time_ = 0.0;
    uint64_t frames_ = 0;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace eng
