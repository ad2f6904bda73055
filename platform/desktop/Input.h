// SDL events -> the game's input: the left mouse button is touch 0, each
// finger on a touch screen its own touch (ids from kFirstFingerId up, reused
// once lifted), Escape and the Android back key the back key; window focus
// and minimising become background and foreground; the quit request ends
// the run; F11 asks for full screen (on or off), F12 for a report, and a
// change of the window's size is passed on. Positions are pixels of the
// launch's device frame with the origin at the top-left, as
// eng::EventDispatcher takes them: window pixels through the frame's fit.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/Events.h"
#include "engine/Types.h"
#include "platform/desktop/FrameFit.h"

union SDL_Event;

namespace tidy::desktop {

struct InputEvent {
    enum class Kind {
        TouchBegan, TouchMoved, TouchEnded, TouchCancelled,
        BackPressed, BackReleased,
        Background, Foreground,
        Quit,
        Resized, ToggleFullscreen, Report,
    };
    Kind kind;
    int id = 0;         // touches
    eng::Vec2 pixels;   // touches: device frame pixels, origin top-left
    bool isTouch() const { return kind <= Kind::TouchCancelled; }
};

class InputTranslator {
public:
    static constexpr int kMouseId = 0;
    static constexpr int kFirstFingerId = 100;

    // Window size in SDL's window units and the drawable size in pixels
    // (they differ on high-density screens).
    void setWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Where the device frame sits in the drawable (identity until set).
    void setFit(const FrameFit& fit) { fit_ = fit; }

    // Appends what `e` means to the game (often nothing).
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);

    // Cancels every touch that is down (the game loses them).
    void cancelAll(std::vector<InputEvent>& out);

    bool inBackground() const { return background_; }

private:
    eng::Vec2 fromWindow(float x, float y) const;
    eng::Vec2 fromNormalized(float x, float y) const;
    int fingerId(int64_t touch, int64_t finger, bool create);

    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    FrameFit fit_;
    bool mouseDown_ = false;
    eng::Vec2 mouseAt_;
    std::map<std::pair<int64_t, int64_t>, int> fingers_;  // (device, finger) -> touch id
    std::map<int, eng::Vec2> fingerAt_;
    bool background_ = false;
};

// Hands a touch or back-key event to the engine's dispatcher (others are ignored).
void deliver(const InputEvent& e, eng::EventDispatcher& dispatcher);

}  // namespace tidy::desktop
