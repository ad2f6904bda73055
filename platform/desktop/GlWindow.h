// The game's window: an SDL2 window with a GL ES 2.0 context. The context
// attributes the game asked for are requested; when the driver cannot give
// them, multisampling and then stencil and depth are dropped, and as a last
// resort a desktop GL context (which runs the ES 2 shading subset) is made.
// The window can be resized and put in desktop full screen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/GLView.h"

struct SDL_Window;

namespace tidy::desktop {

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Needs SDL's video subsystem. false when no context could be made;
    // lastError() then holds what SDL answered to the last try. `extraFlags`
    // are SDL window flags beside OpenGL and shown (the browser's canvas is
    // resizable and high-DPI).
    bool create(const std::string& title, int width, int height, const eng::GLContextAttrs& attrs,
                uint32_t extraFlags = 0);
    const std::string& lastError() const { return lastError_; }

    SDL_Window* window() const { return window_; }
    bool isGles() const { return gles_; }
    void windowSize(int& w, int& h) const;
    void drawableSize(int& w, int& h) const;
    void swap();
    // Desktop full screen (the display's own mode) on or off; false with a log line when refused.
    bool setFullscreen(bool on);
    bool isFullscreen() const;

private:
    bool tryCreate(const std::string& title, int width, int height, const eng::GLContextAttrs& attrs, bool gles,
                   uint32_t extraFlags);
    void destroy();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
    std::string lastError_;
};

}  // namespace tidy::desktop
