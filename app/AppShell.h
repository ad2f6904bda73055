// AppShell: the game's application object, created once by the native
// start-up entry. Its launch handler fits the design frame to the device,
// writes the first-run defaults, restores the two audio switches and starts
// the first scene.
#pragma once

#include "engine/Application.h"

class AppShell : public eng::Application {
public:
    AppShell();
    ~AppShell() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The only place where the music and sound switches are applied and stored.
    static void setMusicStatus(float on);
    static void setSoundStatus(float on);
};
