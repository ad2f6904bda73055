// The desktop's audio device over SDL2_mixer: one music stream (MP3, looped
// or once) and effects on mixer channels, allocated as needed. Each effect id
// maps to the channel it plays on; a channel reused by a later effect no
// longer answers for the earlier id. Effects are decoded once and kept.
// A sound that cannot be read is logged once (eng::logMissingAsset) and stays
// silent; without an audio device everything is silent.
#pragma once

#include <map>
#include <string>

#include "engine/Platform.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tidy::desktop {

class SdlMixerAudio final : public eng::AudioDevice {
public:
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool ok() const { return open_; }

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    bool isEffectPlaying(unsigned id) override;
    void pauseAll() override;
    void resumeAll() override;

    int channelCount() const { return channels_; }
    static int toMixerVolume(float v);  // 0..1 -> 0..128, clamped

private:
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        float gain = 1.f;
    };
    Mix_Chunk* chunk(const std::string& path);
    bool sounding(const Playing& p) const;

    bool open_ = false;
    int channels_ = 0;
    float effectsVolume_ = 1.f;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be read
    std::map<unsigned, Playing> playing_;
};

}  // namespace tidy::desktop
