/*
 * Opens an SDL window and its GL context by trying requests from the richest to the plainest until
 * one yields a current context. create() builds the requests and hands them one by one to
 * tryCreate(), which on failure leaves window_ and context_ null, so the next try starts from
 * nothing. The other public calls work on the window that a successful create() left behind. SDL's
 * text for the latest failed try stays in lastError_, even after a later try succeeds.
 */
#include "platform/desktop/GlWindow.h"

#include <SDL.h>

#include "engine/Log.h"

namespace tidy::desktop {

GlWindow::~GlWindow() { destroy(); }

// The context goes before the window it was made for. Clearing both pointers lets this run after a
// failed try and again in the destructor.
void GlWindow::destroy() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

bool GlWindow::tryCreate(const std::string& title, int width, int height, const eng::GLContextAttrs& attrs,
                         bool gles, uint32_t extraFlags) {
    // SDL keeps GL attributes between windows, so without this reset one try's settings would
    // carry over into the next. They have to be set before SDL_CreateWindow, because the window's
    // pixel format is picked from them.
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount > 0 ? attrs.multisamplingCount : 0);

    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | extraFlags);
    if (!window_) {
        lastError_ = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The text is read before destroy(), whose SDL calls could replace it.
        lastError_ = SDL_GetError();
        destroy();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        lastError_ = SDL_GetError();
        destroy();
        return false;
    }
    gles_ = gles;
    return true;
}

bool GlWindow::create(const std::string& title, int width, int height, const eng::GLContextAttrs& attrs,
                      uint32_t extraFlags) {
    // From what the game asked for down to what any driver gives.
    eng::GLContextAttrs noMultisample = attrs;
    // Each request copies the one before and gives up more. With 4 samples, stencil 8, depth 24
    // and alpha 8 the steps are 4/8/24/8, 0/8/24/8, 0/0/24/8 and 0/0/0/0; the colour bits stay as
    // asked.
    noMultisample.multisamplingCount = 0;
    eng::GLContextAttrs noStencil = noMultisample;
    noStencil.stencilBits = 0;
    eng::GLContextAttrs plain = noStencil;
    plain.depthBits = 0;
    plain.alphaBits = 0;
    const eng::GLContextAttrs ladder[] = {attrs, noMultisample, noStencil, plain};

    // The ES requests all come first, so an ES context with fewer buffers wins over a desktop one
    // with everything asked for.
    for (bool gles : {true, false}) {
        for (size_t i = 0; i < std::size(ladder); ++i) {
            // When no multisampling was asked for, steps 0 and 1 are equal and the second is
            // skipped. Red, green and blue are not compared because no step changes them.
            if (i > 0 && ladder[i].multisamplingCount == ladder[i - 1].multisamplingCount &&
                ladder[i].stencilBits == ladder[i - 1].stencilBits && ladder[i].depthBits == ladder[i - 1].depthBits &&
                ladder[i].alphaBits == ladder[i - 1].alphaBits)
                continue;  // same request as the last one
            if (!tryCreate(title, width, height, ladder[i], gles, extraFlags)) continue;
            if (!gles)
                eng::logTagged(eng::LogLevel::Warning, "desktop",
                               "no GL ES 2 context available (%s); using a desktop GL context with the ES 2 subset",
                               lastError_.c_str());
            if (i > 0)
                eng::logTagged(eng::LogLevel::Warning, "desktop",
                               "the driver lacks some requested buffers; running with multisampling %d, stencil %d, "
                               "depth %d",
                               ladder[i].multisamplingCount, ladder[i].stencilBits, ladder[i].depthBits);
            // The sizes set before were requests and the driver may give others, so the real ones
            // are read back from the current context.
            int r = 0, g = 0, b = 0, a = 0, depth = 0, stencil = 0, samples = 0;
            SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
            SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
            SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b);
            SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
            SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
            SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
            SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
            eng::logTagged(eng::LogLevel::Info, "desktop", "%s context: RGBA %d/%d/%d/%d, depth %d, stencil %d, samples %d",
                           gles ? "GL ES 2" : "desktop GL", r, g, b, a, depth, stencil, samples);
            // Interval 1 makes swap() wait for the display's refresh; where that is refused, 0
            // swaps at once.
            if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
            return true;
        }
    }
    return false;
}

void GlWindow::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void GlWindow::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

bool GlWindow::setFullscreen(bool on) {
    if (!window_) return false;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        eng::logTagged(eng::LogLevel::Warning, "desktop", "full screen %s refused: %s", on ? "on" : "off",
                       SDL_GetError());
        return false;
    }
    return true;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of plain SDL_WINDOW_FULLSCREEN, so a nonzero test
// would also accept exclusive full screen; the comparison asks for the whole mask.
bool GlWindow::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace tidy::desktop
