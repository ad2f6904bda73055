// The probe application: a stand-in for the game with which the runner's own
// scenarios test the runner. It starts like the game (native entry, launch
// handler, first scene), keeps a few globals and settings, answers the host
// callbacks and listens to the ad stand-ins, so every command has a visible effect.
//
//   1. globals (registry: dump and set)
//   2. host callbacks (tidy::hostcb, as the game defines them)
//   3. ad listeners
//   4. the application and the native entry
#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/HostCallbacks.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Inspector.h"
#include "engine/Plugins.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "tests/scenarios/runner/probe/ProbeScene.h"

namespace {

// --- 1. globals ------------------------------------------------------------------------

struct Globals {
    int probeCount = 0;
    bool probeFlag = false;
    int backgrounds = 0, foregrounds = 0;
    int hostCallbacks = 0;
    std::string lastHostCallback;
    std::string lastAd;
    // Starts true, so a false in the dump can only come from the isReady call at launch.
    bool unityReadyAtLaunch = true;
    eng::Size frame;
    // The -1 lies outside the bounds passed to randomInt and so marks a launch that has not drawn
    // yet.
    int firstRandom = -1;  // drawn at launch from the shared engine (--seed)
} globals;

// Installs two functions: the first writes the globals to an inspector, the second sets one by
// name from text and returns whether it accepted the value. Both work on the file's single globals
// object, so a dump shows the values of that moment.
void registerGlobals() {
    eng::GlobalRegistry::install(
        [](eng::Inspector& out) {
            out.number("probeCount", globals.probeCount);
            out.boolean("probeFlag", globals.probeFlag);
            out.number("backgrounds", globals.backgrounds);
            out.number("foregrounds", globals.foregrounds);
            out.number("hostCallbacks", globals.hostCallbacks);
            out.text("lastHostCallback", globals.lastHostCallback);
            out.text("lastAd", globals.lastAd);
            out.boolean("unityReadyAtLaunch", globals.unityReadyAtLaunch);
            out.size("frame", globals.frame);
            // Constant and tied to no global; it gives the dump a list value.
            out.numbers("pair", {1, 2});
            out.number("firstRandom", globals.firstRandom);
        },
        [](const std::string& name, const std::string& value) {
            if (name == "probeCount") {
                // Success needs a parsed number and no text left over: "12" is accepted, while
                // "12x" stops at the x and returns false.
                auto r = std::from_chars(value.data(), value.data() + value.size(), globals.probeCount);
                return r.ec == std::errc() && r.ptr == value.data() + value.size();
            }
            // The two words must match exactly. A value such as "1" falls through to the final
            // return and leaves the flag as it was.
            if (name == "probeFlag" && (value == "true" || value == "false")) {
                globals.probeFlag = value == "true";
                return true;
            }
            // Reached for unknown names and also for globals that are dumped but cannot be set,
            // such as backgrounds.
            return false;
        });
}

// --- 2. host callbacks -----------------------------------------------------------------

// "hang" never returns: the watchdog test's frame that does not end.
const std::vector<std::string> kCallbacks = {"applovinIdSet", "soundOn", "soundOff", "ViewScale", "hang"};

// --- 3. ad listeners ---------------------------------------------------------------------

class AdListener final : public eng::AdMobListener, public eng::UnityAdsListener {
public:
    // Every listener method overwrites lastAd with the network, the event and the parameter, so
    // the global holds just the latest event. A test that wants to see an earlier one has to dump
    // before the next arrives.
    void adMobReceived(const std::string& p) override { globals.lastAd = "admob received " + p; }
    void adMobFailed(const std::string& p) override { globals.lastAd = "admob failed " + p; }
    void adMobWillPresent(const std::string& p) override { globals.lastAd = "admob willPresent " + p; }
    void adMobReward(const std::string& p) override { globals.lastAd = "admob reward " + p; }
    void adMobWillDismiss(const std::string& p) override { globals.lastAd = "admob willDismiss " + p; }
    void adMobDidDismiss(const std::string& p) override { globals.lastAd = "admob didDismiss " + p; }
    void adMobWillLeave(const std::string& p) override { globals.lastAd = "admob willLeave " + p; }
    void unityAdsReady(const std::string& p) override { globals.lastAd = "unity ready " + p; }
    void unityAdsStart(const std::string& p) override { globals.lastAd = "unity start " + p; }
    void unityAdsFinish(const std::string& p, eng::UnityFinishState s) override {
        // Any state other than Completed or Skipped is recorded as "error".
        const char* state = s == eng::UnityFinishState::Completed ? "completed"
                            : s == eng::UnityFinishState::Skipped ? "skipped" : "error";
        globals.lastAd = "unity finish " + p + " " + state;
    }
    void unityAdsClick(const std::string& p) override { globals.lastAd = "unity click " + p; }
    void unityAdsError(const std::string& p) override { globals.lastAd = "unity error " + p; }
} adListener;

// --- 4. the application ---------------------------------------------------------------------

class ProbeApp final : public eng::Application {
public:
    // Runs the launch in a fixed order: frame size and first random number, design resolution,
    // plugins, settings, then music and the first scene. The scene comes last, so it is created
    // with all of the others already set up.
    bool applicationDidFinishLaunching() override {
        eng::Director& d = eng::Director::instance();
        eng::GLView* view = d.openGLView();
        globals.frame = view->frameSize();
        // Drawn before the first scene is created, so that nothing the scene does can take a
        // number ahead of it.
        globals.firstRandom = eng::randomInt(0, 1000000);
        // The design ratio is 1136 / 640 = 1.775. A 1280 x 720 frame gives about 1.778 and counts
        // as wide, so the height is fixed; 1024 x 768 gives about 1.333, so the width is.
        const bool wide = globals.frame.width / globals.frame.height > 1136.f / 640.f;
        view->setDesignResolutionSize(1136, 640, wide ? eng::ResolutionPolicy::FixedHeight
                                                      : eng::ResolutionPolicy::FixedWidth);

        const eng::Plugins& plugins = d.services().plugins;
        plugins.adMob->init();
        plugins.adMob->setListener(&adListener);
        plugins.unityAds->init();
        plugins.unityAds->setListener(&adListener);
        // Asked straight after init, within the same call, so it records readiness at launch.
        // Readiness reported later goes to the listener and appears in lastAd instead.
        globals.unityReadyAtLaunch = plugins.unityAds->isReady("video");
        plugins.analytics->init();
        plugins.analytics->logEvent("ProbeScene", {{"item_id", "1"}, {"item_name", "probe"}});
        plugins.adMob->cache("gameover");

        eng::Settings& s = d.settings();
        // Reads the stored count and raises it by one, so the number grows from run to run as long
        // as the settings are kept.
        s.setInt("launches", s.getInt("launches") + 1);
        s.setFloat("probeFloat", 0.5f);
        s.setBool("probeBool", true);
        s.setString("probeText", "hi");
        // Comes after the last of the four writes, so one flush covers them all.
        s.flush();

        d.audio().playBackgroundMusic("probe.mp3");
        // The scene is looked up by name, so registerScenes must have run before; appNativeInit
        // sees to that.
        d.runWithScene(eng::SceneRegistry::create("ProbeScene"));
        return true;
    }
    void applicationDidEnterBackground() override {
        // Counted here and in the foreground handler, so a dump shows how often each arrived. The
        // two also pair up: this one stops the animation and the other starts it again.
        ++globals.backgrounds;
        eng::Director::instance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++globals.foregrounds;
        eng::Director::instance().startAnimation();
    }
};

// Held at namespace scope so that the application outlives appNativeInit, which creates it.
std::unique_ptr<ProbeApp> app;

}  // namespace

namespace tidy::hostcb {

// Returns false for a name outside kCallbacks and counts nothing. For a known name the count and
// the name are recorded before any effect, so they are already set when "hang" starts to loop.
bool call(const std::string& name) {
    if (std::find(kCallbacks.begin(), kCallbacks.end(), name) == kCallbacks.end()) return false;
    ++globals.hostCallbacks;
    globals.lastHostCallback = name;
    // Of the names that return, this is the one with an effect beyond the record; "soundOn", for
    // instance, is just counted.
    if (name == "soundOff") eng::Director::instance().audio().setEffectsVolume(0.f);
    while (name == "hang") std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return true;
}

// Hands out the same list that call checks, so a name offered here is one it accepts.
const std::vector<std::string>& names() { return kCallbacks; }

}  // namespace tidy::hostcb

// Globals and scenes are registered before the application exists, because its launch handler
// creates "ProbeScene" by name.
void eng::appNativeInit() {
    registerGlobals();
    probe::registerScenes();
    app = std::make_unique<ProbeApp>();
}
