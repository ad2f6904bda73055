// The one application object.
#include "engine/Application.h"

namespace eng {
namespace {
Application* gInstance = nullptr;
}

Application::Application() { gInstance = this; }

Application::~Application() {
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::instance() { return gInstance; }

}  // namespace eng
