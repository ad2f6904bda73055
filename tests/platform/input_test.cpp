// InputTranslator: synthetic SDL events become the game's touches, back key
// and background / foreground, in window pixels with the origin top-left.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/Input.h"

using tidy::desktop::InputEvent;
using tidy::desktop::InputTranslator;
using K = InputEvent::Kind;

namespace {

// The default device of 0 stands for a real mouse. SDL marks mouse events it makes from a finger
// with SDL_TOUCH_MOUSEID instead, and tests pass that where it matters.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The default
// device only has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than zero marks a key press generated while the key is held down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct Expected {
    K kind;
    int id;
    float x, y;
};

void expectEvents(const std::vector<InputEvent>& got, const std::vector<Expected>& want) {
    // A wrong count ends this helper before the loop indexes got, which could otherwise be shorter
    // than want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(got[i].kind, want[i].kind);
        // Keys and window changes carry no meaningful id or position, so the zeros in their
        // expected rows are placeholders that are not compared.
        if (!got[i].isTouch()) continue;
        EXPECT_EQ(got[i].id, want[i].id);
        EXPECT_FLOAT_EQ(got[i].pixels.x, want[i].x);
        EXPECT_FLOAT_EQ(got[i].pixels.y, want[i].y);
    }
}

TEST(DesktopInput, MouseIsTouchZeroInDrawablePixels) {
    InputTranslator input;
    // Mouse coordinates arrive in window units and leave multiplied by 1136 / 568 = 2, so the
    // press at 10, 20 is expected at 20, 40.
    input.setWindowSize(568, 320, 1136, 640);  // a high-density screen: 2 pixels per window unit
    std::vector<InputEvent> out;
    for (const SDL_Event& e : {
             mouseMotion(5, 5),                                   // not pressed: nothing
             mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
             mouseMotion(30, 40),
             mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),  // other buttons: nothing
             mouseMotion(31, 41, SDL_TOUCH_MOUSEID),              // made up from a finger: nothing
             mouseButton(SDL_MOUSEBUTTONUP, 50, 60),
             mouseMotion(70, 80),                                 // released: nothing
             mouseButton(SDL_MOUSEBUTTONUP, 50, 60),              // no second end
         })
        input.translate(e, out);
    expectEvents(out, {{K::TouchBegan, 0, 20, 40}, {K::TouchMoved, 0, 60, 80}, {K::TouchEnded, 0, 100, 120}});
}

TEST(DesktopInput, FingersHaveTheirOwnIdsReusedAfterLifting) {
    InputTranslator input;
    input.setWindowSize(1136, 640, 1136, 640);
    std::vector<InputEvent> out;
    // The translator has to remember which fingers are down: motion of an unknown finger gives
    // nothing, and a lifted finger frees its id for the next one.
    for (const SDL_Event& e : {
             finger(SDL_FINGERDOWN, 55, 0.5f, 0.25f),
             finger(SDL_FINGERDOWN, 56, 0.f, 1.f),
             finger(SDL_FINGERMOTION, 55, 0.25f, 0.5f),
             finger(SDL_FINGERUP, 55, 0.25f, 0.5f),
             finger(SDL_FINGERDOWN, 57, 1.f, 0.f),                // takes the lifted finger's id
             finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f),            // never went down: nothing
             finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID),  // made up from the mouse: nothing
         })
        input.translate(e, out);
    // Finger 55 takes the first id and 56 the next. Once 55 lifts, 57 gets the first id again
    // although 56 is still down. Fractions are scaled by the drawable size: 0.5 * 1136 = 568 and
    // 0.25 * 640 = 160.
    const int f = InputTranslator::kFirstFingerId;
    expectEvents(out, {{K::TouchBegan, f, 568, 160},
                       {K::TouchBegan, f + 1, 0, 640},
                       {K::TouchMoved, f, 284, 320},
                       {K::TouchEnded, f, 284, 320},
                       {K::TouchBegan, f, 1136, 0}});
}

TEST(DesktopInput, EscapeAndAndroidBackAreTheBackKey) {
    InputTranslator input;
    std::vector<InputEvent> out;
    // The held Escape and the letter key add nothing, so six events give two pairs of press and
    // release. No window size is set because keys have no position.
    for (const SDL_Event& e : {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE),
                               key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_a)})
        input.translate(e, out);
    expectEvents(out, {{K::BackPressed, 0, 0, 0},
                       {K::BackReleased, 0, 0, 0},
                       {K::BackPressed, 0, 0, 0},
                       {K::BackReleased, 0, 0, 0}});
}

TEST(DesktopInput, FocusAndMinimisingSwitchBackgroundOnceAndCancelHeldTouches) {
    InputTranslator input;
    input.setWindowSize(100, 100, 100, 100);
    std::vector<InputEvent> out;
    // Losing focus and minimising often come together, as do restoring and regaining focus, so
    // each pair may switch the state only once.
    for (const SDL_Event& e : {
             mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
             finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
             window(SDL_WINDOWEVENT_FOCUS_LOST),
             window(SDL_WINDOWEVENT_MINIMIZED),     // already in the background
             mouseButton(SDL_MOUSEBUTTONUP, 10, 10),  // the cancelled touch does not end again
             window(SDL_WINDOWEVENT_RESTORED),
             window(SDL_WINDOWEVENT_FOCUS_GAINED),  // already in the foreground
         })
        input.translate(e, out);
    const int f = InputTranslator::kFirstFingerId;
    // Held touches are cancelled before the background event, at their last positions, so no
    // listener is left with an open touch when the game pauses. The later mouse release finds
    // nothing held and adds no end.
    expectEvents(out, {{K::TouchBegan, 0, 10, 10},
                       {K::TouchBegan, f, 50, 50},
                       {K::TouchCancelled, 0, 10, 10},
                       {K::TouchCancelled, f, 50, 50},
                       {K::Background, 0, 0, 0},
                       {K::Foreground, 0, 0, 0}});

    // translate appends to the vector, so the earlier events must go before the quit event can be
    // checked alone.
    out.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.translate(quit, out);
    expectEvents(out, {{K::Quit, 0, 0, 0}});
}

}  // namespace
