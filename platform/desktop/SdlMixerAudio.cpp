/*
 * Plays one music stream and many overlapping effects through SDL_mixer. The constructor opens the
 * device and sets open_, which the methods that reach the mixer check first, so without a device
 * they do nothing. An effect goes from its path to a cached chunk, then to a free mixer channel,
 * and playing_ records which id holds which channel. Later calls by id go through that record and
 * confirm that the channel still carries the same sound.
 */
#include "platform/desktop/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace tidy::desktop {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;

std::string fileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Scales linearly and rounds: 0.5 gives 64, and 1.5 would give 192 but is cut to 128.
int SdlMixerAudio::toMixerVolume(float v) {
    if (!(v > 0.f)) return 0;  // also NaN
    return std::min(MIX_MAX_VOLUME, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

SdlMixerAudio::SdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::logTagged(eng::LogLevel::Error, "audio", "no audio: %s", SDL_GetError());
        return;
    }
    // Mix_Init returns a mask of the decoders it has, so the MP3 bit is tested by itself. A
    // missing decoder is only a warning, because effects can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        eng::logTagged(eng::LogLevel::Warning, "audio", "no MP3 decoder: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        eng::logTagged(eng::LogLevel::Error, "audio", "cannot open the audio device: %s", Mix_GetError());
        // The destructor returns early when open_ is false, so what was started has to be undone
        // here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(kFirstChannels);
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // Playback stops before any music or chunk is freed, because the mixer reads their memory
    // while they sound; the device closes after that.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    // Frees the previous music first, so music_ owns at most one stream.
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        eng::logMissingAsset(fileName(path), Mix_GetError());
        return;
    }
    // 0 plays once, -1 forever.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
        eng::logTagged(eng::LogLevel::Warning, "audio", "cannot play %s: %s", fileName(path).c_str(), Mix_GetError());
}

void SdlMixerAudio::stopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMixerAudio::setMusicVolume(float v) {
    if (open_) Mix_VolumeMusic(toMixerVolume(v));
}

// Failed loads are cached as null too, so a missing file is read and logged on the first request
// and not on each play.
Mix_Chunk* SdlMixerAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) eng::logMissingAsset(fileName(path), Mix_GetError());
    chunks_.emplace(path, c);
    return c;
}

// A finished channel may have been given to another sound, so the chunk is compared as well.
// Mix_Playing also counts paused channels, so an effect held by pauseAll still counts as sounding.
bool SdlMixerAudio::sounding(const Playing& p) const {
    return Mix_Playing(p.channel) != 0 && Mix_GetChunk(p.channel) == p.chunk;
}

void SdlMixerAudio::playEffect(unsigned id, const std::string& path, bool loop, float /*pitch*/, float pan,
                               float gain) {
    if (!open_) return;
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // With all channels busy the pool doubles (16, 32, up to 256) and the play is tried once more;
    // at 256 the effect is dropped with a warning.
    if (channel < 0 && channels_ < kMaxChannels) {
        channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (channel < 0) {
        eng::logTagged(eng::LogLevel::Warning, "audio", "no free channel for %s", fileName(path).c_str());
        return;
    }
    // The channel now belongs to this id only.
    std::erase_if(playing_, [&](const auto& entry) { return entry.second.channel == channel; });
    playing_[id] = Playing{channel, c, gain};
    // A channel keeps the volume of its last sound, so it is set anew for each play.
    Mix_Volume(channel, toMixerVolume(effectsVolume_ * gain));
    const float p = std::clamp(std::isfinite(pan) ? pan : 0.f, -1.f, 1.f);
    if (p == 0.f) {
        Mix_SetPanning(channel, 255, 255);
    } else {
        // Panning lowers the far side and leaves the near one at full level: pan 0.5 gives left
        // 128 and right 255, pan -1 gives left 255 and right 0.
        const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f - p)));
        const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f + p)));
        Mix_SetPanning(channel, left, right);
    }
}

void SdlMixerAudio::stopEffect(unsigned id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    if (open_ && sounding(it->second)) Mix_HaltChannel(it->second.channel);
    playing_.erase(it);
}

void SdlMixerAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    playing_.clear();
}

void SdlMixerAudio::setEffectsVolume(float v) {
    effectsVolume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
    if (!open_) return;
    // The stored gain lets the new master volume be applied to running effects: 0.5 with gain 0.8
    // is 0.4, mixer volume 51.
    for (const auto& [id, p] : playing_) Mix_Volume(p.channel, toMixerVolume(effectsVolume_ * p.gain));
}

bool SdlMixerAudio::isEffectPlaying(unsigned id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return false;
    if (open_ && sounding(it->second)) return true;
    // Finished effects are not reported by the mixer here; their entries go when somebody asks, or
    // when their channel is reused.
    playing_.erase(it);
    return false;
}

void SdlMixerAudio::pauseAll() {
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlMixerAudio::resumeAll() {
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace tidy::desktop
