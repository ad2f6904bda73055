// The front-end scenes, by the class name of their layer. One line per scene.
#include "scenes/front/FrontScenes.h"

#include "engine/Registry.h"
#include "scenes/front/LevelScreen.h"
#include "scenes/front/Loding_Screen.h"
#include "scenes/front/MainScreen.h"
#include "scenes/front/SplashScreen.h"

void registerFrontScenes() {
    eng::SceneRegistry::add("SplashScreen", SplashScreen::createScene);
    eng::SceneRegistry::add("MainScreen", MainScreen::createScene);
    eng::SceneRegistry::add("Loding_Screen", Loding_Screen::createScene);
    eng::SceneRegistry::add("LevelScreen", LevelScreen::createScene);
}
