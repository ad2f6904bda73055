// Small helpers the cotton-candy stage files share.
#pragma once

#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "scenes/levels/frame/LevelFrame.h"

namespace cotton {

inline constexpr const char* kEntrySound = "Tool Entry & Exit 1.mp3";

inline eng::Sprite* AddSprite(eng::Node* parent, const std::string& picture, eng::Vec2 at, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// A picture name with one or two numbers ("CottonCandy_UseItems_%d_%d.png").
inline std::string Numbered(const char* format, int a, int b = 0) {
    char name[96];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

inline bool Busy(const eng::Node* node) { return node->numberOfRunningActions() > 0; }

inline eng::ActionPtr PlaySoundAction(const char* file) {
    return eng::callFunc([file] { LevelFrame::PlayEffect(file); });
}

// Frames "format" 1, 2, 3, each shown `seconds`.
inline eng::Animation ThreeFrames(const char* format, float seconds) {
    eng::Animation animation;
    for (int k = 1; k <= 3; ++k) animation.frames.push_back(Numbered(format, k));
    animation.delayPerUnit = seconds;
    return animation;
}

}  // namespace cotton
