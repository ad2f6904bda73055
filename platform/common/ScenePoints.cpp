/*
 * Converts by way of the view's world coordinates: scene points gain the visible origin before the
 * view maps them, and pixels lose it afterwards, so each function undoes the other.
 */
#include "platform/common/ScenePoints.h"

#include "engine/Director.h"
#include "engine/GLView.h"

namespace tidy::common {

eng::Vec2 sceneToPixels(eng::Vec2 p) {
    eng::Director& director = eng::Director::instance();
    const eng::Vec2 world = director.visibleOrigin() + p;
    const eng::GLView* view = director.openGLView();
    // Without a view the mapping is skipped in both directions, leaving just the shift.
    return view ? view->glToView(world) : world;
}

eng::Vec2 pixelsToScene(eng::Vec2 pixels) {
    eng::Director& director = eng::Director::instance();
    const eng::GLView* view = director.openGLView();
    const eng::Vec2 world = view ? view->viewToGL(pixels) : pixels;
    return world - director.visibleOrigin();
}

}  // namespace tidy::common
