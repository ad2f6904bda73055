// The probe's scenes: ProbeScene records every touch, key and frame it sees
// in members the state shows; ProbeOther fades back to ProbeScene on a touch.
#pragma once

#include <set>

#include "engine/Events.h"
#include "engine/Node.h"

namespace probe {

void registerScenes();

class ProbeScene : public eng::Layer {
public:
    bool init() override;
    void update(float dt) override;
    void inspect(eng::Inspector& out) const override;
    std::string_view className() const override { return "ProbeScene"; }

private:
    void began(const eng::Touch& t);
    void moved(const eng::Touch& t);
    void ended(const eng::Touch& t);
    void backReleased();

    eng::Node* box = nullptr;
    eng::Node* hidden = nullptr;
    eng::Node* mover = nullptr;
    int frames = 0;
    double elapsed = 0;
    int beganCount = 0, movedCount = 0, endedCount = 0;
    int backPressed = 0, backReleasedCount = 0;
    int beganFrame = -1, lastMoveFrame = -1, endedFrame = -1;
    eng::Vec2 lastBegan, lastMoved, lastEnded, lastPixels;
    bool cornerHit = false;
    std::set<int> active;
    int maxActive = 0;
    bool online = false;
};

class ProbeOther : public eng::Layer {
public:
    bool init() override;
    std::string_view className() const override { return "ProbeOther"; }
};

}  // namespace probe
