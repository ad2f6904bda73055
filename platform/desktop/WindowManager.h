// Whether a window manager runs that can take the window to full screen. On
// X11 with none (a bare X server), asking for full screen changes nothing on
// the screen while SDL reports the screen's size: the game would draw the
// full-screen picture into the unchanged window, magnified and cut.
#pragma once

struct SDL_Window;

namespace tidy::desktop {

// False only where it is known that no window manager would do it: an X11
// display without an EWMH window manager. Elsewhere (Wayland, other systems)
// true: there the system itself shows full screen.
bool windowManagerTakesFullscreen(SDL_Window* window);

}  // namespace tidy::desktop
