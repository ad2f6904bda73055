// Registers every scene class of the game with the engine's scene registry,
// by the class name of its layer (the scenario runner's --start and `scene`).
#pragma once

void registerAllScenes();
