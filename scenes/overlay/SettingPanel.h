// SettingPanel: the overlay every level carries in its top-left corner.
//
// At rest it shows the settings button; a tap folds out the leave button and
// the sound button to its right, a second tap folds them away. The leave
// button ends the level (through the loading scene back to the level map); the
// sound button switches music and effects together. A finished level opens the
// panel itself and makes the leave button pulse.
//
// Flags and locks, as the level code reads them:
//   settingsButton opacity   255 closed, 254 open
//   inputLock                taps are ignored while it runs an action: 1.5 s
//                            after creation, 0.6 s after every button tap, and
//                            the 0.4 s leave sequence
//
// The panel's touch listener claims every touch but never swallows, so the
// level under it sees the same touches.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng { class Touch; }

class SettingPanel : public eng::Layer {
public:
    bool init() override;

    // Unfolds the panel; does nothing when it is already open.
    void OpenSettingPanel();
    // Folds it back (only the panel's own tap does this).
    void CloseSettingPanel();
    // Starts the endless pulse of the leave button.
    void HighLightButton();

    std::string_view className() const override { return "SettingPanel"; }
    // The panel's nodes as a level lends them to the state dump.
    void inspect(eng::Inspector& out) const override;

    eng::Vec2 touchPoint;                  // last touch, in the panel's space
    // Run when the leave button is tapped, before the level's actions stop
    // (the level frame stops its looped effects here).
    std::function<void()> onLeave;
    eng::Sprite* settingsButton = nullptr;
    eng::Sprite* leaveButton = nullptr;
    eng::Sprite* soundButton = nullptr;
    eng::Sprite* inputLock = nullptr;
    float panelRowY = 0.f;                 // design y of the button row

private:
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);
    void onKeyReleased();

    void UpdateTouchPoint(eng::Touch* touch);
    eng::Vec2 HomePosition() const;
    void LeaveLevel();
    void SwitchSound();
};

// The click of the levels' own buttons: "main panel tap.mp3", once.
void TapSound();
