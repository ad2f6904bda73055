// The first scene is the splash screen.
#include "app/FirstScene.h"

#include "scenes/front/SplashScreen.h"

eng::Scene* createFirstScene() { return SplashScreen::createScene(); }
