// Application: the game's application object. The game defines the native
// start-up entry (appNativeInit) that creates it; the platform then calls the
// handlers: GL context attributes, launch, background, foreground.
#pragma once

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Defined by the game: the native start-up entry, called once when the
// library is loaded (before the window and the launch handler).
void appNativeInit();
// Defined by the game: drops the application object. A backend calls it
// before it takes down the services the application uses (audio, GL), so
// that nothing of the game outlives them.
void appNativeExit();

}  // namespace eng
