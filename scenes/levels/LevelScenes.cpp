// The level scenes, by the class name of their layer. One line per level.
#include "scenes/levels/LevelScenes.h"

#include "engine/Registry.h"
#include "scenes/levels/FrameTestLevel.h"
#include "scenes/levels/KitchenClean_View.h"
#include "scenes/levels/LevelFrame.h"
#include "scenes/levels/ToiletClean.h"

void registerLevelScenes() {
    // Test fixture of the frame's scenarios (tests/scenarios/frame/).
    eng::SceneRegistry::add("FrameTestLevel", createLevelScene<FrameTestLevel>);
    eng::SceneRegistry::add("KitchenClean_View", createLevelScene<KitchenClean_View>);
    eng::SceneRegistry::add("ToiletClean", createLevelScene<ToiletClean>);
}
