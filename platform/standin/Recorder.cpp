// The recording AdMob, Unity Ads and Analytics modules, and the recorder
// that keeps their calls and fires the networks' listener events.
//
//   AdMobStandin / UnityStandin / AnalyticsStandin   the three modules
//   Recorder                                          records, readiness, events
#include "platform/standin/Recorder.h"

#include "engine/Log.h"

namespace tidy::standin {

namespace {

// Each method records its call before it checks initialised, so a call that has no effect still
// shows in the order the game made it.
class AdMobStandin : public eng::AdMobModule {
public:
    explicit AdMobStandin(Recorder& r) : rec_(r) {}
    void init() override {
        rec_.record("admob.init");
        initialised = true;
    }
    void setListener(eng::AdMobListener* l) override {
        rec_.record("admob.listener");
        // A listener offered before init() is dropped, not kept for later: the game has to set it
        // again after init() before fireAdMob can reach it.
        if (initialised) listener = l;
    }
    // Neither cache nor show leads to an event by itself; the outcome comes when something calls
    // fireAdMob.
    void cache(const std::string& placement) override { rec_.record("admob.cache " + placement); }
    void show(const std::string& placement) override { rec_.record("admob.show " + placement); }

    bool initialised = false;
    eng::AdMobListener* listener = nullptr;

private:
    Recorder& rec_;
};

class UnityStandin : public eng::UnityAdsModule {
public:
    explicit UnityStandin(Recorder& r) : rec_(r) {}
    void init() override {
        rec_.record("unity.init");
        initialised = true;
    }
    void setListener(eng::UnityAdsListener* l) override {
        rec_.record("unity.listener");
        if (initialised) listener = l;
    }
    bool isReady(const std::string& placement) override {
        rec_.record("unity.ready " + placement);
        // Readiness set before init() is kept by the recorder, so the answer can turn true as soon
        // as init() runs, with no second setUnityReady.
        return initialised && rec_.unityReady(placement);
    }
    void show(const std::string& placement) override { rec_.record("unity.show " + placement); }

    bool initialised = false;
    eng::UnityAdsListener* listener = nullptr;

private:
    Recorder& rec_;
};

class AnalyticsStandin : public eng::AnalyticsModule {
public:
    explicit AnalyticsStandin(Recorder& r) : rec_(r) {}
    void init() override {
        rec_.record("analytics.init");
        initialised = true;
    }
    void setAnalyticsCollectionEnabled(bool on) override {
        rec_.record(on ? "analytics.enable" : "analytics.disable");
        // This flag feeds analyticsEnabled(); logEvent goes by initialised alone.
        if (initialised) enabled = on;
    }
    void logEvent(const std::string& event, const std::map<std::string, std::string>& params) override {
        rec_.record("analytics.log " + event);
        if (!initialised) return;  // lost, as on a device before the module starts
        // A missing key gives an empty string, so absent and empty look the same in the log. Keys
        // other than the two read below are not kept.
        auto param = [&](const char* key) {
            auto it = params.find(key);
            return it == params.end() ? std::string() : it->second;
        };
        // The braces fill AnalyticsEvent by position, so this order must match the order of its
        // fields.
        rec_.logAnalytics({event, param("item_id"), param("item_name")});
    }

    bool initialised = false;
    bool enabled = false;

private:
    Recorder& rec_;
};

}  // namespace

// Each module holds a reference back to the recorder that owns it, which ties them to that one
// object.
struct Recorder::Modules {
    explicit Modules(Recorder& r) : adMob(r), unity(r), analytics(r) {}
    AdMobStandin adMob;
    UnityStandin unity;
    AnalyticsStandin analytics;
};

// The recorder is still being built here and ads_ does not exist yet, so a module's constructor
// may store the reference but must not call record().
Recorder::Recorder() : modules_(std::make_unique<Modules>(*this)) {}
// Defined here because unique_ptr needs the full Modules type to delete it, and the header only
// declares it.
Recorder::~Recorder() = default;

// The pointers are borrowed: they stay valid as long as this recorder, and repeated calls return
// the same ones.
eng::Plugins Recorder::modules() {
    eng::Plugins p;
    p.adMob = &modules_->adMob;
    p.unityAds = &modules_->unity;
    p.analytics = &modules_->analytics;
    return p;
}

bool Recorder::adMobInitialised() const { return modules_->adMob.initialised; }
bool Recorder::unityInitialised() const { return modules_->unity.initialised; }
bool Recorder::analyticsInitialised() const { return modules_->analytics.initialised; }
bool Recorder::analyticsEnabled() const { return modules_->analytics.enabled; }

bool Recorder::unityReady(const std::string& placement) const {
    // find, unlike [], adds no entry for a placement that was never set; such a placement counts
    // as not ready.
    auto it = unityReady_.find(placement);
    return it != unityReady_.end() && it->second;
}

void Recorder::setUnityReady(const std::string& placement, bool ready) {
    // Read before the write below, so that only a change from not ready to ready is announced:
    // false then true calls the listener once, a second true calls nobody.
    const bool was = unityReady(placement);
    unityReady_[placement] = ready;
    // The map is already updated, so a listener that asks isReady from inside unityAdsReady gets
    // true. A listener registered later is not told of placements that are ready by then.
    if (ready && !was && modules_->unity.listener) modules_->unity.listener->unityAdsReady(placement);
}

bool Recorder::fireAdMob(const std::string& event, const std::string& placement) {
    using Fn = void (eng::AdMobListener::*)(const std::string&);
    static const std::map<std::string, Fn> events = {
        {"received", &eng::AdMobListener::adMobReceived},
        {"failed", &eng::AdMobListener::adMobFailed},
        {"willPresent", &eng::AdMobListener::adMobWillPresent},
        {"reward", &eng::AdMobListener::adMobReward},
        {"willDismiss", &eng::AdMobListener::adMobWillDismiss},
        {"didDismiss", &eng::AdMobListener::adMobDidDismiss},
        {"willLeave", &eng::AdMobListener::adMobWillLeave},
    };
    auto it = events.find(event);
    // The name is checked before the listener, so a misspelt event returns false even when nobody
    // is listening.
    if (it == events.end()) {
        eng::log("standin: unknown AdMob event '%s'", event.c_str());
        return false;
    }
    if (eng::AdMobListener* l = modules_->adMob.listener) (l->*(it->second))(placement);
    return true;
}

bool Recorder::fireUnity(const std::string& event, const std::string& placement, const std::string& state) {
    eng::UnityAdsListener* l = modules_->unity.listener;
    // finish stands apart from the table below because its handler also takes a state. For the
    // other events the state argument is ignored.
    if (event == "finish") {
        static const std::map<std::string, eng::UnityFinishState> states = {
            {"completed", eng::UnityFinishState::Completed},
            {"skipped", eng::UnityFinishState::Skipped},
            {"error", eng::UnityFinishState::Error},
        };
        auto it = states.find(state);
        if (it == states.end()) {
            eng::log("standin: unknown Unity Ads finish state '%s'", state.c_str());
            return false;
        }
        if (l) l->unityAdsFinish(placement, it->second);
        return true;
    }
    using Fn = void (eng::UnityAdsListener::*)(const std::string&);
    // "error" here calls unityAdsError, while "finish" with state "error" calls unityAdsFinish.
    static const std::map<std::string, Fn> events = {
        {"start", &eng::UnityAdsListener::unityAdsStart},
        {"click", &eng::UnityAdsListener::unityAdsClick},
        {"error", &eng::UnityAdsListener::unityAdsError},
    };
    auto it = events.find(event);
    if (it == events.end()) {
        eng::log("standin: unknown Unity Ads event '%s'", event.c_str());
        return false;
    }
    if (l) (l->*(it->second))(placement);
    return true;
}

void Recorder::reset() {
    // In place: the modules' addresses may already sit in the Director's services.
    modules_->adMob.initialised = false;
    // Dropping the listeners keeps later events from reaching an object of the previous run. The
    // game must call init() and then setListener again to hear any.
    modules_->adMob.listener = nullptr;
    modules_->unity.initialised = false;
    modules_->unity.listener = nullptr;
    modules_->analytics.initialised = false;
    modules_->analytics.enabled = false;
    ads_.clear();
    analytics_.clear();
    // Placements fall back to not ready without a listener call, so the next
    // setUnityReady(placement, true) counts as a change again.
    unityReady_.clear();
}

// The first call builds it, and all callers share its records, so one run's calls remain for the
// next until reset().
Recorder& recorder() {
    static Recorder* r = new Recorder();  // never destroyed: modules outlive every caller
    return *r;
}

}  // namespace tidy::standin
