#include "platform/desktop/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(TIDY_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace tidy::desktop {

#if defined(TIDY_HAVE_X11)
namespace {

// A window id that is gone raises an X error; it only means "no manager".
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The window named by `on`'s _NET_SUPPORTING_WM_CHECK, or 0.
Window supportingWindow(Display* display, Window on, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return named;
}

}  // namespace
#endif

bool windowManagerTakesFullscreen(SDL_Window* window) {
#if defined(TIDY_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // An EWMH window manager names a window of its own on the root window, and
    // that window names itself (a stale name from a manager that quit does not).
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(&ignoreXError);
    const Window manager = supportingWindow(display, DefaultRootWindow(display), check);
    const bool running = manager != 0 && supportingWindow(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    return running;
#else
    (void)window;
    return true;
#endif
}

}  // namespace tidy::desktop
