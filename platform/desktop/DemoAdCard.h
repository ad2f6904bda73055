// The stand-in interstitial of --demo-ads: a card over the whole window with
// a big close button (an X in the top-right corner). While it shows it takes
// every touch; a touch that begins and ends on the close button closes it.
#pragma once

#include <functional>
#include <string>

#include "engine/Platform.h"
#include "platform/desktop/Input.h"

namespace tidy::desktop {

class DemoAdCard {
public:
    std::function<void()> onShown;   // the game is covered
    std::function<void()> onClosed;  // the close button was used

    void show();
    bool visible() const { return visible_; }

    // A touch while the card shows (window pixels, origin top-left).
    void handleTouch(const InputEvent& e, int width, int height);

    // Draws the card over the window of `width` × `height` pixels. The title
    // is drawn when `fonts` can render `fontPath`.
    void draw(eng::Renderer& renderer, int width, int height, eng::FontRasterizer* fonts,
              const std::string& fontPath);

    // The close button in window pixels, origin top-left.
    static eng::Rect closeButton(int width, int height);

private:
    bool visible_ = false;
    bool pressing_ = false;
    int pressId_ = -1;
    eng::TextureId title_ = 0;
    eng::Size titleSize_;
    bool titleTried_ = false;
};

}  // namespace tidy::desktop
