// AudioEngine: music and effects through the platform's device (none: silence).
#include "engine/Audio.h"

#include <algorithm>

#include "engine/AssetName.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng {
namespace {
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// A sound named outside the pack is refused (logged once, silence) before the
// device opens anything.
bool refused(const std::string& file) {
    // Without a fault nothing is logged, and the caller goes on to the device.
    const char* fault = assetNameFault(file);
    if (fault) logMissingAsset(file, fault);
    return fault != nullptr;
}
}  // namespace

AudioEngine::AudioEngine(AudioDevice* device) : device_(device) {}

void AudioEngine::setDevice(AudioDevice* device) {
    device_ = device;
    // Ids in the list were started on the previous device, so they are dropped. The stored volumes
    // are sent because the setters may have run while there was no device.
    effects_.clear();
    if (device_) {
        device_->setMusicVolume(musicVolume_);
        device_->setEffectsVolume(effectsVolume_);
    }
}

void AudioEngine::setAssetRoot(std::string root) { root_ = std::move(root); }

void AudioEngine::setPlayedLimit(size_t limit) {
    // Lowering the limit drops the oldest names at once: with five kept, a limit of 3 removes the
    // first two.
    playedLimit_ = limit;
    while (playedLimit_ && played_.size() > playedLimit_) played_.pop_front();
}

static std::string joined(const std::string& root, const std::string& file) {
    // An empty root adds no slash, which would turn a relative name into an absolute path.
    return root.empty() ? file : root + "/" + file;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) {
        // An empty name means stop, so it is handled before the name check, which would log it as
        // missing.
        stopBackgroundMusic();
        return;
    }
    // Recorded before the check and without a device too, so backgroundMusic() reports what was
    // asked for, heard or not.
    music_ = file;
    if (refused(file)) {
        // The previous track must not play on under the refused name.
        if (device_) device_->stopMusic();
        return;
    }
    if (device_) device_->playMusic(joined(root_, file), loop);
}

void AudioEngine::stopBackgroundMusic() {
    music_.clear();
    if (device_) device_->stopMusic();
}

void AudioEngine::setBackgroundMusicVolume(float v) {
    // Kept even without a device; setDevice passes it on later. A value of 1.5 is stored as 1.
    musicVolume_ = clamp01(v);
    if (device_) device_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // An id is used up even when the effect stays silent, so callers get a non-zero id either way.
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // ids are never 0
    played_.push_back(file);
    // One removal is enough, as one name was added and setPlayedLimit has already trimmed the
    // rest.
    if (playedLimit_ && played_.size() > playedLimit_) played_.pop_front();
    // The device is tested first, so a run without one logs no refused effect names.
    if (device_ && !refused(file)) {
        // Finished effects leave the list as new ones start.
        effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                      [this](const Playing& p) { return !device_->isEffectPlaying(p.id); }),
                       effects_.end());
        device_->playEffect(id, joined(root_, file), loop, pitch, pan, gain);
        effects_.push_back({id, file, loop});
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    // As no effect has id 0, callers can use it for "none".
    if (id == 0) return;
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [id](const Playing& p) { return p.id == id; }),
                   effects_.end());
    if (device_) device_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    effects_.clear();
    if (device_) device_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float v) {
    effectsVolume_ = clamp01(v);
    if (device_) device_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::pauseAll() {
    if (device_) device_->pauseAll();
}

void AudioEngine::resumeAll() {
    if (device_) device_->resumeAll();
}

void AudioEngine::end() {
    stopAllEffects();
    stopBackgroundMusic();
}

std::vector<AudioEngine::Playing> AudioEngine::playingEffects() const {
    std::vector<Playing> out;
    if (!device_) return out;
    for (const Playing& p : effects_)
        if (device_->isEffectPlaying(p.id)) out.push_back(p);
    // Finished effects are only left out of the copy; they stay in effects_ until a later
    // playEffect prunes them.
    return out;
}

}  // namespace eng
