/*
 * Each setter turns its float into a flag, stores that flag and sets the matching volume from it,
 * so the global, the stored setting and the volume change together.
 */
#include "game/AudioSwitches.h"

#include "engine/Director.h"
#include "game/Globals.h"
#include "game/NativeBridge.h"

namespace switches {

void setMusicStatus(float on) {
    isMusicOn = on != 0;
    NativeBridge::getInstance()->SetUserDefaultBool(keys::isMusicOn, isMusicOn);
    eng::Director::instance().audio().setBackgroundMusicVolume(isMusicOn ? BG_Music_Vol : 0.f);
}

void setSoundStatus(float on) {
    isSoundOn = on != 0;
    NativeBridge::getInstance()->SetUserDefaultBool(keys::isSoundOn, isSoundOn);
    eng::Director::instance().audio().setEffectsVolume(isSoundOn ? 1.0f : 0.f);
}

void setMusicAndSoundStatus(float on) {
    // Named so that it outlives both calls; an unnamed temporary would end before the first store.
    NativeBridge::WriteTogether oneWrite;
    setMusicStatus(on);
    setSoundStatus(on);
}

}  // namespace switches
