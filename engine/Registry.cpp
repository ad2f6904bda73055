// Scene factories and the game's globals, by name.
#include "engine/Registry.h"

#include <map>

#include "engine/Log.h"

namespace eng {
namespace {

// Holds two process-wide stores: scene factories keyed by class name, and one pair of callbacks
// through which globals are dumped and set. Both are function-local statics built on first use, so
// a registration made during another file's static initialisation still finds them constructed.
// Lookups before registration fail softly.
std::map<std::string, SceneRegistry::Factory>& factories() {
    static std::map<std::string, SceneRegistry::Factory> f;
    return f;
}

struct Globals {
    GlobalRegistry::Dump dump;
    GlobalRegistry::Setter setter;
};

Globals& globals() {
    static Globals g;
    return g;
}

}  // namespace

void SceneRegistry::add(const std::string& className, Factory factory) {
    // Adding a name again replaces its earlier factory.
    factories()[className] = std::move(factory);
}

Scene* SceneRegistry::create(const std::string& className) {
    auto it = factories().find(className);
    // An empty std::function counts as unknown, since calling it would throw.
    if (it == factories().end() || !it->second) return nullptr;
    return it->second();
}

std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories()) out.push_back(name);
    return out;
}

void GlobalRegistry::install(Dump dump, Setter setter) {
    globals().dump = std::move(dump);
    globals().setter = std::move(setter);
}

void GlobalRegistry::dump(Inspector& out) {
    // Does nothing until a dump callback is installed.
    if (globals().dump) globals().dump(out);
}

bool GlobalRegistry::set(const std::string& name, const std::string& value) {
    if (!globals().setter) {
        logTagged(LogLevel::Warning, "registry", "no globals installed; cannot set %s", name.c_str());
        return false;
    }
    return globals().setter(name, value);
}

}  // namespace eng
