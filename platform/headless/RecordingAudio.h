// RecordingAudio: the audio device of a headless run. It makes no sound and
// keeps no list of its own (the engine's AudioEngine keeps what the state
// shows); it only knows how long each effect sounds on the virtual clock, so
// "the effects playing now" is true to the files. A looped effect sounds until
// it is stopped. A file that cannot be read or decoded lasts 0 s and is logged
// once as a missing asset.
#pragma once

#include <map>
#include <string>

#include "engine/Platform.h"
#include "platform/headless/VirtualClock.h"

namespace tidy::headless {

class RecordingAudio final : public eng::AudioDevice {
public:
    // `assetRoot` only shortens the names in log lines.
    RecordingAudio(const VirtualClock& clock, eng::FileSystem& files, std::string assetRoot);

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override { effects_.erase(id); }
    void stopAllEffects() override { effects_.clear(); }
    void setEffectsVolume(float) override {}
    bool isEffectPlaying(unsigned id) override;
    void pauseAll() override;
    void resumeAll() override;

    // Seconds of sound in the file (decoded once per file).
    double duration(const std::string& path);

private:
    struct Effect {
        double start = 0;
        double length = 0;
        bool loop = false;
    };
    double now() const { return paused_ ? pausedAt_ : clock_.seconds(); }

    const VirtualClock& clock_;
    eng::FileSystem& files_;
    std::string root_;
    std::map<unsigned, Effect> effects_;
    std::map<std::string, double> durations_;
    bool paused_ = false;
    double pausedAt_ = 0;
};

}  // namespace tidy::headless
