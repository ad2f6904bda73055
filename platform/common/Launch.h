// Start-up as a device makes it, shared by every backend:
//   1. openApplication  the settings store, the game's native entry, the GL
//                       context attributes the application asks for
//   2. (the backend)    its window or off-screen GL, made with those
//                       attributes, and its services
//   3. launch           the "tumbleway" view of the device frame, the launch
//                       handler
#pragma once

#include <string>

#include "engine/Types.h"

namespace eng {
class Application;
class FileSystem;
}  // namespace eng

namespace tidy::common {

// Opens the settings store on `settingsFile` ("" : kept in memory only, with a
// log line), runs the game's native entry (the backend passes
// eng::appNativeInit, so that the game is linked in from the backend's own
// objects) and asks the application for its GL context attributes. Null, with
// a log line, when the entry made no application.
eng::Application* openApplication(eng::FileSystem* files, const std::string& settingsFile, void (*nativeEntry)());

// Installs the "tumbleway" view of `devicePixels` and runs the launch handler.
void launch(eng::Application& app, eng::Size devicePixels);

}  // namespace tidy::common
