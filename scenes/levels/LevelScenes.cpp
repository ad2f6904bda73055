// The level scenes, by the class name of their layer. One line per level.
#include "scenes/levels/LevelScenes.h"

#include "engine/Registry.h"
#include "scenes/levels/FrameTestLevel.h"
#include "scenes/levels/LevelFrame.h"
#include "scenes/levels/ToiletClean.h"
#include "scenes/levels/phase_4_plates_cleaning.h"

void registerLevelScenes() {
    // Test fixture of the frame's scenarios (tests/scenarios/frame/).
    eng::SceneRegistry::add("FrameTestLevel", createLevelScene<FrameTestLevel>);
    eng::SceneRegistry::add("ToiletClean", createLevelScene<ToiletClean>);
    eng::SceneRegistry::add("phase_4_plates_cleaning", createLevelScene<phase_4_plates_cleaning>);
}
