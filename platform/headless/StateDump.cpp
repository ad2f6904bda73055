// StateDump: gathering the state from the director, the registries and the
// recording devices.
//
//   1. nodes
//   2. the inspector that sorts a layer's members into nodes and members
//   3. the whole state
#include "platform/headless/StateDump.h"

#include <variant>

#include "engine/Director.h"
#include "engine/Inspector.h"
#include "engine/Node.h"
#include "engine/Platform.h"  // (Widgets.h uses its Image and TargetId)
#include "engine/Registry.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "platform/headless/RecordingHost.h"
#include "platform/headless/RecordingUrls.h"
#include "platform/headless/VirtualClock.h"
#include "platform/standin/Recorder.h"

namespace tidy::headless {

namespace {

// Builds one JSON object from the running game: captureState() reads the director, the global
// registry and whichever recorders the caller supplied, and adds one section after another. For
// the scene's own data, runningLayer() picks a layer and its inspect() calls back into
// JsonInspector, which sends nodes through nodeState() and writes other values straight into JSON
// objects it holds by reference. A source that is null leads to a substitute or an empty array, so
// the top-level keys stay the same from dump to dump.
Json pair(float a, float b) { return Json(Json::Array{Json(a), Json(b)}); }

// The game's values are mostly floats handed over as doubles: one that is a
// float exactly is shown as that float (1.775, not 1.774999976158142).
Json gameNumber(double v) {
    // The round trip decides: 1.775f handed over as a double survives the cast to float and is
    // shown short, while a true double such as 0.1 changes in the cast and keeps its full digits.
    const float f = static_cast<float>(v);
    return double(f) == v ? Json(f) : Json(v);
}

template <class T>
Json list(const std::vector<T>& values) {
    Json out = Json::array();
    for (const T& v : values) out.push(Json(v));
    return out;
}

}  // namespace

// --- 1. nodes -------------------------------------------------------------------------

Json nodeState(const eng::Node* node) {
    // A null member becomes JSON null, so its name still appears in the dump and a reader can tell
    // "not there" from "not inspected".
    if (!node) return Json(nullptr);
    Json out = Json::object();
    const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    // Null both for a node that is no sprite and for a sprite without a file name.
    out.set("picture", sprite && !sprite->file().empty() ? Json(sprite->file()) : Json(nullptr));
    const eng::Vec2 p = node->position();
    // A position is relative to the parent, so it is the parent that converts it; a node without a
    // parent already has its world position.
    const eng::Vec2 world = node->parent() ? node->parent()->convertToWorldSpace(p) : p;
    out.set("x", p.x);
    out.set("y", p.y);
    out.set("world_x", world.x);
    out.set("world_y", world.y);
    out.set("scale_x", node->scaleX());
    out.set("scale_y", node->scaleY());
    out.set("rotation", node->rotation());
    // The casts to int here and for the colour make sure that plain numbers are written.
    out.set("opacity", int(node->opacity()));
    const eng::Color3B c = node->color();
    out.set("color", Json(Json::Array{Json(int(c.r)), Json(int(c.g)), Json(int(c.b))}));
    out.set("visible", node->isVisible());
    out.set("tag", node->tag());
    out.set("z", node->localZOrder());
    out.set("actions", node->numberOfRunningActions());
    const eng::Rect box = node->boundingBox();
    out.set("box", Json(Json::Array{Json(box.origin.x), Json(box.origin.y), Json(box.size.width), Json(box.size.height)}));
    if (const auto* label = dynamic_cast<const eng::Label*>(node)) out.set("text", label->string());
    // Set for particle systems alone; other nodes lack the key altogether, as they lack `text`
    // unless they are labels.
    if (const auto* particles = dynamic_cast<const eng::ParticleSystem*>(node)) out.set("active", particles->isActive());
    return out;
}

// --- 2. the inspector -----------------------------------------------------------------

namespace {

// Holds references, not copies: both JSON objects must outlive the inspector, and they may be one
// and the same object, in which case nodes and values share one set of keys.
class JsonInspector final : public eng::Inspector {
public:
    JsonInspector(Json& nodes, Json& values) : nodes_(nodes), values_(values) {}

    void node(std::string_view name, const eng::Node* n) override { nodes_.set(name, nodeState(n)); }
    void number(std::string_view name, double v) override { values_.set(name, gameNumber(v)); }
    void boolean(std::string_view name, bool v) override { values_.set(name, Json(v)); }
    void text(std::string_view name, std::string_view v) override { values_.set(name, Json(v)); }
    void point(std::string_view name, eng::Vec2 v) override { values_.set(name, pair(v.x, v.y)); }
    void size(std::string_view name, eng::Size v) override { values_.set(name, pair(v.width, v.height)); }
    void numbers(std::string_view name, const std::vector<double>& v) override {
        Json out = Json::array();
        // Goes through gameNumber() element by element, so a number in a list is shown the same
        // way as a single one.
        for (double d : v) out.push(gameNumber(d));
        values_.set(name, std::move(out));
    }
    void booleans(std::string_view name, const std::vector<bool>& v) override {
        Json out = Json::array();
        for (bool b : v) out.asArray().emplace_back(b);
        values_.set(name, std::move(out));
    }

private:
    Json& nodes_;
    Json& values_;
};

Json settingValue(const eng::Settings::Value& v) {
    // The generic lambda is compiled for each alternative of the variant, so a new setting type
    // that Json cannot be built from stops the build here.
    return std::visit([](const auto& x) { return Json(x); }, v);
}

}  // namespace

const eng::Layer* runningLayer() {
    const eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    // Looks at the first child alone. The cast gives null when that child is not a layer, so
    // callers must handle null even while a scene is running.
    return dynamic_cast<const eng::Layer*>(scene->children().front().get());
}

// --- 3. the whole state ---------------------------------------------------------------

Json captureState(const StateSources& src) {
    eng::Director& director = eng::Director::instance();
    Json state = Json::object();
    // The virtual clock wins when there is one: after 90 ticks it gives 90 / 60 = 1.5 s, whatever
    // the director's own time says.
    state.set("time", src.clock ? src.clock->seconds() : director.time());

    const eng::Layer* layer = runningLayer();
    if (layer) {
        // The layer's class names the scene; the scene's own class is used when there is no layer,
        // and null when nothing runs.
        state.set("scene", Json(layer->className()));
    } else if (const eng::Scene* scene = director.runningScene()) {
        state.set("scene", Json(scene->className()));
    } else {
        state.set("scene", Json(nullptr));
    }
    state.set("transitioning", director.isTransitioning());
    state.set("input_enabled", director.isInputEnabled());

    Json globals = Json::object();
    {
        // Globals are not split into nodes and members, so both targets are the same object. The
        // inner block ends the inspector before the object it refers to is moved away.
        JsonInspector out(globals, globals);
        eng::GlobalRegistry::dump(out);
    }
    state.set("globals", std::move(globals));

    Json settings = Json::object();
    for (const auto& [key, value] : director.settings().all()) settings.set(key, settingValue(value));
    state.set("settings", std::move(settings));

    eng::AudioEngine& audio = director.audio();
    Json sound = Json::object();
    sound.set("music", audio.backgroundMusic().empty() ? Json(nullptr) : Json(audio.backgroundMusic()));
    sound.set("music_volume", audio.backgroundMusicVolume());
    sound.set("effects_volume", audio.effectsVolume());
    Json effects = Json::array();
    for (const eng::AudioEngine::Playing& e : audio.playingEffects()) {
        Json effect = Json::object();
        effect.set("id", e.id);
        effect.set("file", e.file);
        effect.set("loop", e.loop);
        effects.push(std::move(effect));
    }
    sound.set("effects", std::move(effects));
    sound.set("played", list(audio.played()));
    state.set("audio", std::move(sound));

    // The recording host comes first, then the plain list, then an empty array, so the value is an
    // array in all three cases. `urls` below is chosen in the same order.
    state.set("host", src.host        ? list(src.host->calls())
                      : src.hostCalls ? list(*src.hostCalls)
                                      : Json::array());
    Json analytics = Json::array();
    Json ads = Json::array();
    // Without a recorder both arrays stay empty but are still written.
    if (src.ads) {
        for (const standin::AnalyticsEvent& e : src.ads->analytics()) {
            Json event = Json::object();
            event.set("event", e.event);
            event.set("item_id", e.itemId);
            event.set("item_name", e.itemName);
            analytics.push(std::move(event));
        }
        ads = list(src.ads->ads());
    }
    state.set("analytics", std::move(analytics));
    state.set("ads", std::move(ads));
    state.set("urls", src.urls ? list(src.urls->urls()) : src.urlList ? list(*src.urlList) : Json::array());

    Json nodes = Json::object();
    Json members = Json::object();
    // With no layer, `nodes` and `members` stay empty objects. As with the globals, the inspector
    // is gone before they are moved.
    if (layer) {
        JsonInspector out(nodes, members);
        layer->inspect(out);
    }
    state.set("nodes", std::move(nodes));
    state.set("members", std::move(members));
    return state;
}

}  // namespace tidy::headless
