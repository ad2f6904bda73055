// The native start-up entry: called once when the library is loaded, before
// the engine launches. It makes the game known to the engine's tools and
// creates the one AppShell.
#include <memory>

#include "app/AppShell.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "game/Globals.h"
#include "scenes/SceneLists.h"

namespace {
std::unique_ptr<AppShell> appShell;  // lives until the process ends
}

void eng::appNativeInit() {
    eng::logTagged(eng::LogLevel::Debug, "main", "native start-up: creating the application");
    registerGlobals();
    registerAllScenes();
    // A second call replaces the shell: the new one is made before the old one goes.
    auto shell = std::make_unique<AppShell>();
    appShell = std::move(shell);
}

void eng::appNativeExit() { appShell.reset(); }
