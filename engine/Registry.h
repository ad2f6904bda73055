// Registries the game fills at start-up so that tools (the scenario runner,
// the monkey) reach scenes and globals by name without knowing the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Scene;
class Inspector;

// Scene factories by the class name of the scene's layer ("ToiletClean").
class SceneRegistry {
public:
    using Factory = std::function<Scene*()>;
    static void add(const std::string& className, Factory factory);
    static Scene* create(const std::string& className);  // nullptr when unknown
    static std::vector<std::string> names();
};

// The game's global variables, dumped by name and set by name (`set NAME VALUE`).
class GlobalRegistry {
public:
    using Dump = std::function<void(Inspector&)>;
    using Setter = std::function<bool(const std::string& name, const std::string& value)>;
    static void install(Dump dump, Setter setter);
    static void dump(Inspector& out);
    static bool set(const std::string& name, const std::string& value);
};

}  // namespace eng
