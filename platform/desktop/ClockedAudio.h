// ClockedAudio: the sound card's audio, timed by a recording's clock. A
// recorded session plays through the real device, but whether an effect is
// still sounding (the engine's list of effects playing now, in the state
// dump) is answered on the recording's frames, from each file's length, as a
// headless replay answers it: a slow machine, whose frames fall behind the
// sound card, does not make the two runs disagree.
#pragma once

#include "engine/Platform.h"
#include "platform/headless/RecordingAudio.h"

namespace tidy::desktop {

class ClockedAudio final : public eng::AudioDevice {
public:
    ClockedAudio(eng::AudioDevice& device, const headless::VirtualClock& clock, eng::FileSystem& files,
                 std::string assetRoot)
        : device_(device), timing_(clock, files, std::move(assetRoot)) {}

    void playMusic(const std::string& path, bool loop) override { device_.playMusic(path, loop); }
    void stopMusic() override { device_.stopMusic(); }
    void setMusicVolume(float v) override { device_.setMusicVolume(v); }
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override {
        device_.playEffect(id, path, loop, pitch, pan, gain);
        timing_.playEffect(id, path, loop, pitch, pan, gain);
    }
    void stopEffect(unsigned id) override {
        device_.stopEffect(id);
        timing_.stopEffect(id);
    }
    void stopAllEffects() override {
        device_.stopAllEffects();
        timing_.stopAllEffects();
    }
    void setEffectsVolume(float v) override { device_.setEffectsVolume(v); }
    bool isEffectPlaying(unsigned id) override { return timing_.isEffectPlaying(id); }
    void pauseAll() override {
        device_.pauseAll();
        timing_.pauseAll();
    }
    void resumeAll() override {
        device_.resumeAll();
        timing_.resumeAll();
    }

private:
    eng::AudioDevice& device_;
    headless::RecordingAudio timing_;
};

}  // namespace tidy::desktop
