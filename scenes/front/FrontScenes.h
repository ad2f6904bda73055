// Registers the front-end scenes (splash, main menu, loading screen, level
// map) with the engine's scene registry by class name.
#pragma once

void registerFrontScenes();
