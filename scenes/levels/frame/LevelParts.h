// Small steps every level's set-up and handlers share: a sprite placed on a
// parent, a picture name with a number in it, the "runs an action" lock test
// and a sound as a step of an action sequence.
#pragma once

#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "scenes/levels/frame/LevelFrame.h"

// A sprite of `picture` at `at` on `parent`, at local z `z`.
inline eng::Sprite* AddSprite(eng::Node* parent, const std::string& picture, eng::Vec2 at, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// A picture name from a printf format of the level and its number(s).
inline std::string Numbered(const char* format, int a) {
    char name[96];
    std::snprintf(name, sizeof name, format, a);
    return name;
}
inline std::string Numbered(const char* format, int a, int b) {
    char name[96];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// A node running an action is a lock: input or a sound waits until it is idle.
inline bool Busy(const eng::Node* node) { return node->numberOfRunningActions() > 0; }

// A one-shot effect as a step of a sequence.
inline eng::ActionPtr PlaySoundAction(const char* file) {
    return eng::callFunc([file] { LevelFrame::PlayEffect(file); });
}
