/*
 * Turns SDL events into the game's input events and feeds the touches and back keys among them to
 * the engine. translate() appends to the caller's vector and remembers whether the mouse button
 * and which fingers are down, so moves and releases without a known press are dropped and
 * cancelAll() can end whatever is still held. Positions use the sizes from setWindowSize() and
 * then the fit from setFit(), so both must be current before an event is translated. deliver() is
 * the second step, run on the events that come out.
 */
#include "platform/desktop/Input.h"

#include <SDL.h>

namespace tidy::desktop {

void InputTranslator::setWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // The window sides are divisors in fromWindow(), so they must not be 0. Without a drawable
    // size the window's is used, which makes the ratio 1.
    windowW_ = windowWidth > 0 ? windowWidth : 1;
    windowH_ = windowHeight > 0 ? windowHeight : 1;
    drawableW_ = drawableWidth > 0 ? drawableWidth : windowW_;
    drawableH_ = drawableHeight > 0 ? drawableHeight : windowH_;
}

// Mouse positions come in window units: with a window 800 wide and a drawable of 1600, x 100
// becomes pixel 200, and a fit of scale 2 and left 0 brings it to frame pixel 100.
eng::Vec2 InputTranslator::fromWindow(float x, float y) const {
    return fit_.toFrame({x * static_cast<float>(drawableW_) / windowW_, y * static_cast<float>(drawableH_) / windowH_});
}

// SDL gives finger positions as fractions of the window, so the drawable size alone turns them
// into pixels.
eng::Vec2 InputTranslator::fromNormalized(float x, float y) const {
    return fit_.toFrame({x * static_cast<float>(drawableW_), y * static_cast<float>(drawableH_)});
}

// A motion or lift of a finger not in fingers_, such as one still resting on the screen after
// cancelAll(), gets -1 and is ignored.
int InputTranslator::fingerId(int64_t touch, int64_t finger, bool create) {
    const auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = kFirstFingerId;
    while (fingerAt_.count(id)) ++id;  // the lowest id not held by a finger
    fingers_[key] = id;
    // The empty position reserves the id at once. Both maps must gain and lose entries together,
    // or an id would stay taken; with 100 and 101 down, lifting 100 hands 100 to the next finger.
    fingerAt_[id] = {};
    return id;
}

// Each touch is cancelled at its last known position. Forgetting it here means its later release
// produces nothing, so a cancelled touch is not ended as well.
void InputTranslator::cancelAll(std::vector<InputEvent>& out) {
    if (mouseDown_) out.push_back({InputEvent::Kind::TouchCancelled, kMouseId, mouseAt_});
    mouseDown_ = false;
    for (const auto& [id, at] : fingerAt_) out.push_back({InputEvent::Kind::TouchCancelled, id, at});
    fingers_.clear();
    fingerAt_.clear();
}

void InputTranslator::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from fingers are already touches.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            mouseAt_ = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back({K::TouchBegan, kMouseId, mouseAt_});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouseAt_ = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back({K::TouchMoved, kMouseId, mouseAt_});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            mouseAt_ = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back({K::TouchEnded, kMouseId, mouseAt_});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers that SDL makes up from the mouse are already touch 0.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            const eng::Vec2 at = fromNormalized(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                fingerAt_[id] = at;
                out.push_back({K::TouchBegan, id, at});
            } else if (e.type == SDL_FINGERMOTION) {
                fingerAt_[id] = at;
                out.push_back({K::TouchMoved, id, at});
            } else {
                fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
                fingerAt_.erase(id);
                out.push_back({K::TouchEnded, id, at});
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            // A held key makes SDL repeat the down event; dropping the repeats leaves one press
            // for each release.
            if (e.type == SDL_KEYDOWN && e.key.repeat) break;
            if (key == SDLK_F11 || key == SDLK_F12) {
                if (e.type == SDL_KEYDOWN) out.push_back({key == SDLK_F11 ? K::ToggleFullscreen : K::Report, 0, {}});
                break;
            }
            if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) break;
            out.push_back({e.type == SDL_KEYDOWN ? K::BackPressed : K::BackReleased, 0, {}});
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Minimising can bring a focus loss too, and background_ lets just the first
                    // of the two through.
                    if (background_) break;
                    background_ = true;
                    // The cancels go out before Background, so no touch is still open when the
                    // game is told of it.
                    cancelAll(out);
                    out.push_back({K::Background, 0, {}});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The event carries no size, and the sizes kept here stay as they were until
                    // setWindowSize() is called.
                    out.push_back({K::Resized, 0, {}});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!background_) break;
                    background_ = false;
                    out.push_back({K::Foreground, 0, {}});
                    break;
                default:
                    break;
            }
            break;
        case SDL_QUIT:
            out.push_back({K::Quit, 0, {}});
            break;
        default:
            break;
    }
}

void deliver(const InputEvent& e, eng::EventDispatcher& dispatcher) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchBegan: dispatcher.touchBegan(e.id, e.pixels); break;
        case K::TouchMoved: dispatcher.touchMoved(e.id, e.pixels); break;
        case K::TouchEnded: dispatcher.touchEnded(e.id, e.pixels); break;
        case K::TouchCancelled: dispatcher.touchCancelled(e.id, e.pixels); break;
        case K::BackPressed: dispatcher.keyPressed(eng::KeyCode::Back); break;
        case K::BackReleased: dispatcher.keyReleased(eng::KeyCode::Back); break;
        // Background, foreground, quit, resize, full screen and report reach no dispatcher; the
        // caller has to act on them itself.
        default: break;
    }
}

}  // namespace tidy::desktop
