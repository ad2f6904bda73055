// NativeBridge: settings access that flushes after every write, the view-scale
// squeeze, and the audio switches around advertisements.
#include "game/NativeBridge.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "game/Globals.h"

NativeBridge* NativeBridge::getInstance() {
    // Created on first use and never destroyed; it is never added to a scene.
    static NativeBridge* instance = [] {
        auto* bridge = new NativeBridge();
        bridge->init();
        return bridge;
    }();
    return instance;
}

bool NativeBridge::init() { return eng::Layer::init(); }

// --- settings store -------------------------------------------------------------
static eng::Settings& store() { return eng::Director::instance().settings(); }

// How many WriteTogether objects are alive, on whichever instance the setters are called; a plain
// int, so batches and setters belong on one thread.
int NativeBridge::openBatches_ = 0;

void NativeBridge::flushUnlessBatched() {
    if (openBatches_ == 0) store().flush();
}

NativeBridge::WriteTogether::WriteTogether() { ++openBatches_; }

NativeBridge::WriteTogether::~WriteTogether() {
    // With nested batches the count goes 2, 1, 0 and just the last step flushes, so an inner batch
    // cannot write out half of the outer one.
    if (--openBatches_ == 0) store().flush();
}

void NativeBridge::SetUserDefaultInt(std::string key, int value) { store().setInt(key, value); flushUnlessBatched(); }
void NativeBridge::SetUserDefaultBool(std::string key, bool value) { store().setBool(key, value); flushUnlessBatched(); }
void NativeBridge::SetUserDefaultFloat(std::string key, float value) { store().setFloat(key, value); flushUnlessBatched(); }
int NativeBridge::GetUserDefaultInt(std::string key) { return store().getInt(key); }
bool NativeBridge::GetUserDefaultBool(std::string key) { return store().getBool(key); }
float NativeBridge::GetUserDefaultFloat(std::string key) { return store().getFloat(key); }

// --- view scale ---------------------------------------------------------------------
void NativeBridge::GameAdsScaleSet(float scale, int mode) {
    eng::log("Cur View Scale %f", GetUserDefaultFloat(keys::AdScale));
    // A repeated request for the same scale ends here, with no write and no new action.
    if (GetUserDefaultFloat(keys::AdScale) == scale) return;
    // Stored before the reset below, which takes no argument and reads the scale back from the
    // settings.
    SetUserDefaultFloat(keys::AdScale, scale);
    eng::log("set View Scale %f = %d", scale, mode);
    getInstance()->resetGameAdsScale();
}

void NativeBridge::resetGameAdsScale() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return;  // nothing on screen yet: the next scene starts unsqueezed anyway
    // Just the last argument follows the stored scale; the first two are constant.
    scene->runAction(eng::scaleTo(1.0f, 1.0f, GetUserDefaultFloat(keys::AdScale)));
}

// --- audio around advertisements ----------------------------------------------------------
void NativeBridge::SoundOn() {
    if (!isMusicOn) return;
    auto& audio = eng::Director::instance().audio();
    audio.setBackgroundMusicVolume(0.3f);
    audio.setEffectsVolume(1.0f);
}

// Mutes through the volumes alone and leaves isMusicOn untouched; SoundOn reads that flag to
// decide whether to bring both volumes back.
void NativeBridge::SoundOff() {
    auto& audio = eng::Director::instance().audio();
    audio.setBackgroundMusicVolume(0.f);
    audio.setEffectsVolume(0.f);
}
