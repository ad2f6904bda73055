// The game's scene classes, by name. Each folder adds its scenes here.
#include "scenes/SceneLists.h"

#include "engine/Registry.h"
#include "scenes/front/FrontScenes.h"
#include "scenes/levels/frame/LevelScenes.h"

void registerAllScenes() {
    registerLevelScenes();
    registerFrontScenes();
}
