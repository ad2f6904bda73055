// From SDL events to the game's listeners: the translated touches reach a
// listener in the running scene at design coordinates, the back key reaches
// a key listener.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "platform/desktop/Input.h"

using tidy::desktop::InputEvent;
using tidy::desktop::InputTranslator;

namespace {

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union in which motion and button coordinates sit in different members, so the
    // type decides which member is filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(DesktopDispatch, TouchesReachListenersAtDesignPoints) {
    eng::Director& director = eng::Director::instance();
    // The director is shared through instance(), so it is reset before the test and again at its
    // end to keep the scene and view from reaching another test.
    director.reset();
    // A window of twice the design frame: 2 pixels per design point.
    auto view = std::make_unique<eng::GLView>("tumbleway", eng::Size(2272, 1280));
    // The window has the design frame's shape, so fixing the height keeps the full width: 640
    // points for 1280 pixels gives 2272 * 640 / 1280 = 1136 points.
    view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FixedHeight);
    director.setOpenGLView(std::move(view));

    eng::Scene* scene = eng::Scene::create();
    eng::Node* target = eng::Node::create();
    scene->addChild(target);
    // The listener lambdas capture these vectors by reference, so they must outlive every
    // delivery.
    std::vector<std::pair<char, eng::Vec2>> seen;
    std::vector<std::pair<char, eng::KeyCode>> keys;
    eng::TouchListener touches;
    touches.onTouchBegan = [&](eng::Touch* t) { seen.push_back({'b', t->location()}); return true; };
    touches.onTouchMoved = [&](eng::Touch* t) { seen.push_back({'m', t->location()}); };
    touches.onTouchEnded = [&](eng::Touch* t) { seen.push_back({'e', t->location()}); };
    director.eventDispatcher().addTouchListener(target, touches);
    eng::KeyListener back;
    back.onKeyPressed = [&](eng::KeyCode k) { keys.push_back({'p', k}); };
    back.onKeyReleased = [&](eng::KeyCode k) { keys.push_back({'r', k}); };
    director.eventDispatcher().addKeyListener(target, back);
    director.runWithScene(scene);
    director.step(0.f);

    InputTranslator input;
    // Window units and drawable pixels are equal here, so the 2 to 1 scale comes from the view
    // alone and not from the translator.
    input.setWindowSize(2272, 1280, 2272, 1280);
    std::vector<InputEvent> events;
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event escUp = esc;
    escUp.type = SDL_KEYUP;
    for (const SDL_Event& e : {mouse(SDL_MOUSEBUTTONDOWN, 200, 100), mouse(SDL_MOUSEMOTION, 400, 1280),
                               mouse(SDL_MOUSEBUTTONUP, 2272, 0), esc, escUp})
        input.translate(e, events);
    for (const InputEvent& e : events) tidy::desktop::deliver(e, director.eventDispatcher());

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, 'b');
    // The y axis turns over: x is 200 / 2 = 100 and y is (1280 - 100) / 2 = 590.
    EXPECT_EQ(seen[0].second, eng::Vec2(100, 590));  // top-left pixels -> bottom-left points
    EXPECT_EQ(seen[1].first, 'm');
    EXPECT_EQ(seen[1].second, eng::Vec2(200, 0));
    EXPECT_EQ(seen[2].first, 'e');
    // The top-right pixel corner becomes the far design corner: 2272 / 2 = 1136 and (1280 - 0) / 2
    // = 640.
    EXPECT_EQ(seen[2].second, eng::Vec2(1136, 640));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair('p', eng::KeyCode::Back));
    EXPECT_EQ(keys[1], std::make_pair('r', eng::KeyCode::Back));
    director.reset();
}

}  // namespace
