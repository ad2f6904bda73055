// HeadlessGL::renderFramePng: the running scene drawn into the headless
// window and written as a PNG.
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/gles2/GlesRenderer.h"
#include "platform/headless/egl/HeadlessGL.h"

namespace tidy::egl {

// Draws one frame on demand, reads it back through the renderer and hands it to writePng();
// whichever step fails, its reason is logged and passed to the caller.
bool HeadlessGL::renderFramePng(const std::string& path, std::string* reason) {
    auto fail = [&](const std::string& why) {
        eng::logTagged(eng::LogLevel::Error, "egl", "screenshot %s not written: %s", path.c_str(), why.c_str());
        if (reason) *reason = why;
        return false;
    };
    if (!makeCurrent()) return fail("the GL context cannot be made current");
    eng::Director& director = eng::Director::instance();
    // The director draws with the renderer in its services. If that is another one, the picture
    // read back here would not show the scene.
    if (director.services().renderer != renderer_.get()) {
        return fail("the director does not draw with this context's renderer");
    }
    director.drawScene();
    eng::Image frame;
    if (!renderer_->readFrame(frame)) return fail("the frame cannot be read back");
    std::string why;
    if (!writePng(path, frame, &why)) return fail(why);
    return true;
}

}  // namespace tidy::egl
