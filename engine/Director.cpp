// Director: the frame loop, scene changes and the engine's services.
//
//   1. state             scenes, the fade, the node pools
//   2. services and view
//   3. scenes            run, replace, replace with a fade
//   4. frame loop        step, draw
//   5. node pools        pending pool and the release list
//   6. outside world     URLs, hand-overs from other threads, reset
//
// A frame: posted work; timers, updates and actions of the running scene (a
// snapshot of its nodes: nodes added meanwhile start next frame, nodes removed
// meanwhile are skipped); the scene change asked for; drawing; release.
//
// The fade (replaceSceneWithFade): for the first half the old scene is drawn
// but frozen (no timers, actions or touches) under a colour that grows opaque;
// at the midpoint the old scene exits and the new one enters and runs; for the
// second half the colour clears. isTransitioning() holds from the call to the
// end, and touches are delivered to nobody meanwhile. A scene change asked for
// during a fade waits for its end (the latest request wins).
#include "engine/Director.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

#include "engine/Draw.h"
#include "engine/Internal.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Texture.h"

namespace eng {

// --- 1. state ------------------------------------------------------------------------

namespace {
constexpr Size kDefaultWinSize{1136, 640};

struct SceneRequest {
    std::unique_ptr<Scene> scene;
    bool fade = false;
    float duration = 1.f;
    Color3B color;
};

struct Fade {
    std::unique_ptr<Scene> incoming;  // null once swapped in
    float duration = 1.f;
    double elapsed = 0.0;
    Color3B color;
    bool swapped = false;
};
}  // namespace

struct Director::Impl {
    std::unique_ptr<Scene> running;
    std::optional<SceneRequest> request;
    std::optional<Fade> fade;
    std::unordered_map<Node*, std::unique_ptr<Node>> pending;
    std::vector<std::unique_ptr<Node>> released;
    // The frame's snapshot (buffers kept from frame to frame): the nodes with
    // timers or an update, and those with actions, in tree order.
    std::vector<Node*> timed, acting;
    TextureCache textures;

    // Only nodes with work at the start of the frame are stepped: timers and
    // actions started during the frame wait for the next one anyway.
    static void collect(Node* node, std::vector<Node*>& timed, std::vector<Node*>& acting) {
        if (!node->timers_.empty() || node->updateScheduled_) timed.push_back(node);
        if (!node->actions_.empty()) acting.push_back(node);
        for (const auto& c : node->children_) collect(c.get(), timed, acting);
    }

    ~Impl() {
        // Scenes go before the texture cache their sprites refer to.
        request.reset();
        fade.reset();
        running.reset();
        released.clear();
        pending.clear();
    }
};

Director& Director::instance() {
    // Never destroyed: nodes freed at exit may still reach the director.
    static Director* director = new Director();
    return *director;
}

Director::Director() : impl_(std::make_unique<Impl>()) {}

// --- 2. services and view ---------------------------------------------------------------

void Director::setServices(const Services& services) {
    const bool rendererChanged = services.renderer != services_.renderer;
    services_ = services;
    audio_.setDevice(services.audio);
    audio_.setAssetRoot(services.assetRoot);
    if (rendererChanged) impl_->textures.forgetGpuCopies();
    if (services.files) {
        const std::string manifest = assetPath("manifest.txt");
        if (services.files->exists(manifest)) impl_->textures.loadManifest(manifest);
    }
}

std::string Director::assetPath(const std::string& file) const {
    if (services_.assetRoot.empty()) return file;
    return services_.assetRoot + "/" + file;
}

void Director::setOpenGLView(std::unique_ptr<GLView> view) { view_ = std::move(view); }

Size Director::winSize() const { return view_ ? view_->winSize() : kDefaultWinSize; }

Size Director::visibleSize() const { return view_ ? view_->visibleSize() : kDefaultWinSize; }

Vec2 Director::visibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2{}; }

Vec2 Director::convertToGL(Vec2 viewPixels) const {
    if (view_) return view_->viewToGL(viewPixels);
    return {viewPixels.x, kDefaultWinSize.height - viewPixels.y};
}

TextureCache& Director::textureCache() { return impl_->textures; }

// --- 3. scenes ---------------------------------------------------------------------------------

namespace {
std::unique_ptr<Scene> takeScene(Director& d, Scene* scene) {
    std::unique_ptr<Node> owned = d.claimPending(scene);
    if (owned) return std::unique_ptr<Scene>(static_cast<Scene*>(owned.release()));
    return std::unique_ptr<Scene>(scene);  // built with plain new
}
}  // namespace

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logTagged(LogLevel::Warning, "director", "runWithScene: null scene ignored");
        return;
    }
    if (impl_->running || impl_->fade || impl_->request) {
        logTagged(LogLevel::Warning, "director", "runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    impl_->running = takeScene(*this, scene);
    impl_->running->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logTagged(LogLevel::Warning, "director", "replaceScene: null scene ignored");
        return;
    }
    if (scene == impl_->running.get()) {
        logTagged(LogLevel::Warning, "director", "replaceScene: the scene already runs; ignored");
        return;
    }
    if (impl_->request && impl_->request->scene.get() == scene) {
        impl_->request->fade = false;
        return;
    }
    if (impl_->request) releaseLater(std::move(impl_->request->scene));
    impl_->request = SceneRequest{takeScene(*this, scene), false, 0.f, {}};
}

void Director::replaceSceneWithFade(Scene* scene, float duration, Color3B color) {
    if (!scene) {
        logTagged(LogLevel::Warning, "director", "replaceSceneWithFade: null scene ignored");
        return;
    }
    if (scene == impl_->running.get()) {
        logTagged(LogLevel::Warning, "director", "replaceSceneWithFade: the scene already runs; ignored");
        return;
    }
    if (impl_->request && impl_->request->scene.get() == scene) {
        impl_->request->fade = true;
        impl_->request->duration = duration;
        impl_->request->color = color;
        return;
    }
    if (impl_->request) releaseLater(std::move(impl_->request->scene));
    impl_->request = SceneRequest{takeScene(*this, scene), true, std::max(0.f, duration), color};
}

Scene* Director::runningScene() const { return impl_->running.get(); }

bool Director::isTransitioning() const { return impl_->fade.has_value() || (impl_->request && impl_->request->fade); }

// --- 4. frame loop ----------------------------------------------------------------------------

void Director::step(float dt) {
    Impl& s = *impl_;
    ++detail::currentFrame();
    // Hand-overs from other threads, in order; new ones wait for the next frame.
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted)
        if (fn) fn();

    if (!animating_) {  // in the background: nothing moves
        releaseNow();
        return;
    }

    // Timers and updates, then actions, of the nodes running at the start.
    const bool frozen = s.fade && !s.fade->swapped;
    if (s.running && !frozen) {
        // Local buffers for the frame, handed back at its end (no allocation
        // once they have grown).
        std::vector<Node*> timed = std::move(s.timed), acting = std::move(s.acting);
        timed.clear();
        acting.clear();
        Impl::collect(s.running.get(), timed, acting);
        for (Node* n : timed)
            if (n->isRunning()) n->stepSchedule(dt);
        for (Node* n : acting)
            if (n->isRunning()) n->stepActions(dt);
        s.timed = std::move(timed);
        s.acting = std::move(acting);
    }

    // The fade, then a scene change asked for.
    if (s.fade) {
        Fade& f = *s.fade;
        f.elapsed += dt;
        if (!f.swapped && f.elapsed >= f.duration * 0.5 - detail::kTimeEpsilon) {
            f.swapped = true;
            if (s.running) {
                s.running->onExit();
                releaseLater(std::move(s.running));
            }
            s.running = std::move(f.incoming);
            s.running->onEnter();
        }
        if (f.swapped && f.elapsed >= f.duration - detail::kTimeEpsilon) s.fade.reset();
    }
    if (!s.fade && s.request) {
        SceneRequest req = std::move(*s.request);
        s.request.reset();
        if (req.fade && s.running) {
            s.fade = Fade{std::move(req.scene), req.duration, 0.0, req.color, false};
            if (req.duration <= 0.f) {  // a fade of no length is a plain change
                s.running->onExit();
                releaseLater(std::move(s.running));
                s.running = std::move(s.fade->incoming);
                s.running->onEnter();
                s.fade.reset();
            }
        } else {
            if (s.running) {
                s.running->onExit();
                releaseLater(std::move(s.running));
            }
            s.running = std::move(req.scene);
            s.running->onEnter();
        }
    }

    time_ += dt;
    ++frames_;
    if (drawEachFrame_) drawScene();  // headless runs draw only for screenshots
    releaseNow();
}

void Director::drawScene() {
    Renderer* r = services_.renderer;
    if (!r) return;
    const Size win = winSize();
    Rect viewport(0, 0, win.width, win.height);
    if (view_) {
        // The part of the viewport inside the window, and the design rectangle it shows.
        const Rect vp = view_->viewport();
        const Size frame = view_->frameSize();
        const float x0 = std::max(0.f, vp.minX()), y0 = std::max(0.f, vp.minY());
        const float x1 = std::min(frame.width, vp.maxX()), y1 = std::min(frame.height, vp.maxY());
        viewport = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    const Vec2 origin = visibleOrigin();
    const Size vis = visibleSize();
    const Rect world(origin.x, origin.y, vis.width, vis.height);
    r->beginFrame(viewport, world, Color4F{0.f, 0.f, 0.f, 1.f});
    DrawContext ctx;
    ctx.renderer = r;
    ctx.cull = culling_;
    if (impl_->running) impl_->running->visit(ctx, Affine::identity(), 255, Color3B::white());
    if (impl_->fade) {
        const Fade& f = *impl_->fade;
        const double half = std::max(1e-6, f.duration * 0.5);
        double alpha = f.swapped ? 1.0 - (f.elapsed - half) / half : f.elapsed / half;
        alpha = std::clamp(alpha, 0.0, 1.0);
        const auto a = static_cast<uint8_t>(alpha * 255.0 + 0.5);
        const Vertex quad[4] = {
            {world.minX(), world.minY(), 0, 0, f.color.r, f.color.g, f.color.b, a},
            {world.maxX(), world.minY(), 1, 0, f.color.r, f.color.g, f.color.b, a},
            {world.minX(), world.maxY(), 0, 1, f.color.r, f.color.g, f.color.b, a},
            {world.maxX(), world.maxY(), 1, 1, f.color.r, f.color.g, f.color.b, a},
        };
        r->drawColorQuads(BlendFunc{blend::SrcAlpha, blend::OneMinusSrcAlpha}, quad, 1);
    }
    r->endFrame();
}

// --- 5. node pools -------------------------------------------------------------------------------

void Director::releaseLater(std::unique_ptr<Node> node) {
    if (node) impl_->released.push_back(std::move(node));
}

void Director::adoptPending(std::unique_ptr<Node> node) {
    if (!node) return;
    Node* raw = node.get();
    impl_->pending[raw] = std::move(node);
}

std::unique_ptr<Node> Director::claimPending(Node* node) {
    auto it = impl_->pending.find(node);
    if (it != impl_->pending.end()) {
        std::unique_ptr<Node> owned = std::move(it->second);
        impl_->pending.erase(it);
        return owned;
    }
    // A node removed this frame may be added again before it is freed.
    auto& rel = impl_->released;
    for (auto r = rel.begin(); r != rel.end(); ++r) {
        if (r->get() == node) {
            std::unique_ptr<Node> owned = std::move(*r);
            rel.erase(r);
            return owned;
        }
    }
    return nullptr;
}

void Director::releaseNow() {
    // Destructors may release more: repeat until nothing is left.
    while (!impl_->released.empty() || !impl_->pending.empty()) {
        std::vector<std::unique_ptr<Node>> released = std::move(impl_->released);
        impl_->released.clear();
        std::unordered_map<Node*, std::unique_ptr<Node>> pending = std::move(impl_->pending);
        impl_->pending.clear();
    }
    detail::freeRetiredWork();
    impl_->textures.dropReleased();  // pictures the freed nodes were the last to show
}

// --- 6. outside world ------------------------------------------------------------------------------

void Director::postToMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

bool Director::openURL(const std::string& url) {
    std::string lower;
    for (char ch : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool web = (lower.rfind("http://", 0) == 0 && url.size() > 7) || (lower.rfind("https://", 0) == 0 && url.size() > 8);
    const bool clean = std::none_of(url.begin(), url.end(), [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return u <= 0x20 || u == 0x7f;
    });
    if (!web || !clean) {
        logTagged(LogLevel::Warning, "director", "openURL: refused (only plain http and https addresses are opened)");
        return false;
    }
    if (!services_.urls) {
        logTagged(LogLevel::Warning, "director", "openURL: no URL opener on this platform");
        return false;
    }
    return services_.urls->open(url);
}

void Director::reset() {
    impl_->request.reset();
    impl_->fade.reset();
    impl_->running.reset();
    releaseNow();
    impl_->textures.removeUnusedTextures();
    impl_->textures.forgetGpuCopies();
    dispatcher_.reset();
    services_ = Services{};
    view_.reset();
    audio_ = AudioEngine();
    settings_ = Settings();
    contentScale_ = 1.f;
    interval_ = 1.0 / 60.0;
    animating_ = true;
    drawEachFrame_ = true;
    time_ = 0.0;
    frames_ = 0;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted_.clear();
    }
}

}  // namespace eng
