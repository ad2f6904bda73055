// Registers the level scenes with the engine's scene registry by class name.
#pragma once

void registerLevelScenes();
