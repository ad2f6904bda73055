/*
 * Splits start-up in two around the backend's creation of its GL context: the first half ends with
 * the context attributes chosen, and the second needs the finished frame size.
 */
#include "platform/common/Launch.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"

namespace tidy::common {

eng::Application* openApplication(eng::FileSystem* files, const std::string& settingsFile, void (*nativeEntry)()) {
    eng::Director& director = eng::Director::instance();
    if (settingsFile.empty())
        eng::logTagged(eng::LogLevel::Warning, "platform", "no settings folder: settings are kept in memory only");
    else
        director.settings().open(files, settingsFile);

    // Runs after the store is opened, so the entry can already read saved settings, and before
    // instance(), which picks up the object it creates.
    nativeEntry();
    eng::Application* app = eng::Application::instance();
    if (!app) {
        eng::logTagged(eng::LogLevel::Error, "platform", "the game's native entry made no application object");
        return nullptr;
    }
    app->initGLContextAttrs();
    return app;
}

void launch(eng::Application& app, eng::Size devicePixels) {
    eng::Director::instance().setOpenGLView(std::make_unique<eng::GLView>("tumbleway", devicePixels));
    app.applicationDidFinishLaunching();
}

}  // namespace tidy::common
