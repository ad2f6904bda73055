// The launch's device frame in a window of another size: scaled to fit with
// its shape kept, centred between bars, and touches mapped back through the
// same fit (FrameFit, InputTranslator), F11 / F12 and a size change passed on.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/FrameFit.h"
#include "platform/desktop/Input.h"

using tidy::desktop::FrameFit;
using tidy::desktop::fitFrame;
using tidy::desktop::InputEvent;
using tidy::desktop::InputTranslator;

TEST(FrameFit, ScalesToFitAndCentresBetweenBars) {
    struct Case {
        float frameW, frameH, windowW, windowH;
        float scale, left, top;
    };
    const Case cases[] = {
        {1136, 640, 1136, 640, 1, 0, 0},          // the launch's own size
        {1136, 640, 1600, 640, 1, 232, 0},        // wider: bars left and right
        {1136, 640, 1136, 1000, 1, 0, 180},       // taller: bars above and below
        {1136, 640, 1600, 1000, 1600.f / 1136, 0, 49},  // larger: scaled up, bars above and below
        {1136, 640, 568, 320, 0.5f, 0, 0},        // smaller, the same shape
        {640, 1136, 1920, 1200, 1200.f / 1136, 622, 0},  // a portrait frame on a wide screen
        {1001, 600, 1000, 600, 1000.f / 1001, 0, 0},     // corners on whole pixels
        {1136, 640, 0, 0, 1, 0, 0},               // minimised: the identity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        const FrameFit fit = fitFrame({c.frameW, c.frameH}, {c.windowW, c.windowH});
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_FLOAT_EQ(fit.left, c.left);
        EXPECT_FLOAT_EQ(fit.top, c.top);
        if (c.windowW == 0) continue;
        // the frame inside the window, bars equal within a pixel
        const float right = c.windowW - (fit.left + c.frameW * fit.scale);
        const float below = fit.bottom(c.frameH);
        EXPECT_GE(right, -0.01f);
        EXPECT_GE(below, -0.01f);
        EXPECT_LE(std::abs(right - fit.left), 1.f);
        EXPECT_LE(std::abs(below - fit.top), 1.f);
    }
}

TEST(FrameFit, TouchesMapBackToFramePixels) {
    const FrameFit fit = fitFrame({1136, 640}, {1600, 1000});
    // the frame's corners and centre, shown in the window, come back as they were
    for (const eng::Vec2 p : {eng::Vec2{0, 0}, eng::Vec2{1136, 640}, eng::Vec2{568, 320}, eng::Vec2{56, 57}}) {
        const eng::Vec2 shown{fit.left + p.x * fit.scale, fit.top + p.y * fit.scale};
        const eng::Vec2 back = fit.toFrame(shown);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // a point in the bar above the frame lies above it
    EXPECT_LT(fit.toFrame({800, 10}).y, 0.f);
}

namespace {
SDL_Event event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
}  // namespace

TEST(FrameFit, InputGoesThroughTheFit) {
    InputTranslator input;
    input.setWindowSize(800, 500, 1600, 1000);  // 2 pixels per window unit
    input.setFit(fitFrame({1136, 640}, {1600, 1000}));
    SDL_Event down = event(SDL_MOUSEBUTTONDOWN);
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 400;  // the window's centre
    down.button.y = 250;
    std::vector<InputEvent> out;
    input.translate(down, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].pixels.x, 568, 0.5);
    EXPECT_NEAR(out[0].pixels.y, 320, 0.5);
}

TEST(FrameFit, WindowKeysAndSizeChangesArePassedOn) {
    using K = InputEvent::Kind;
    InputTranslator input;
    std::vector<InputEvent> out;
    auto key = [](Uint32 type, SDL_Keycode sym, Uint8 repeat) {
        SDL_Event e = event(type);
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    SDL_Event resized = event(SDL_WINDOWEVENT);
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    for (const SDL_Event& e : {key(SDL_KEYDOWN, SDLK_F11, 0), key(SDL_KEYUP, SDLK_F11, 0),
                               key(SDL_KEYDOWN, SDLK_F12, 0), key(SDL_KEYDOWN, SDLK_F12, 1),  // held: once
                               key(SDL_KEYUP, SDLK_F12, 0), resized})
        input.translate(e, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, K::ToggleFullscreen);
    EXPECT_EQ(out[1].kind, K::Report);
    EXPECT_EQ(out[2].kind, K::Resized);
}
