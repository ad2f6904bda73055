// Input: touches and the back key, dispatched to listeners.
//
// Touch listeners are one-by-one with scene-graph priority: the node drawn
// front-most gets the touch first. A listener whose began handler returns true
// claims the touch and then receives its moves and its end. A swallowing
// listener that claims a touch hides it from the listeners behind it; the game
// never swallows, so a touch reaches the panel and the level both.
// The whole dispatch can be switched off (Director::setInputEnabled).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Types.h"

namespace eng {

class Node;

class Touch {
public:
    int id() const { return id_; }
    // In the engine's drawing coordinates (design points, origin bottom-left).
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    // In device pixels with the origin at the top-left, as the view reports it.
    Vec2 locationInView() const { return locationInView_; }

private:
    friend class EventDispatcher;
    int id_ = 0;
    Vec2 location_, previous_, start_, locationInView_;
};

struct TouchListener {
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    bool swallowTouches = false;
};

enum class KeyCode { Back, Escape, Other };

struct KeyListener {
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    // The listener lives as long as the node: it is dropped when the node is
    // released, and it is skipped while the node is not in the running scene.
    void addTouchListener(Node* node, TouchListener listener);
    void addKeyListener(Node* node, KeyListener listener);
    void removeListenersFor(Node* node);
    void reset();  // drop every listener and touch (Director::reset)

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Fed by the platform, in device pixels (origin top-left).
    void touchBegan(int id, Vec2 viewPixels);
    void touchMoved(int id, Vec2 viewPixels);
    void touchEnded(int id, Vec2 viewPixels);
    void touchCancelled(int id, Vec2 viewPixels);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

}  // namespace eng
