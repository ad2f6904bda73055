// AudioEngine: looped background music and one-shot or looped effects with ids,
// two volumes, pause and resume. Delegates to the platform's AudioDevice (none:
// silence) and keeps what the state dump reports.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace eng {

class AudioDevice;

class AudioEngine {
public:
    explicit AudioEngine(AudioDevice* device = nullptr);
    void setDevice(AudioDevice* device);
    void setAssetRoot(std::string root);

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float v);
    float backgroundMusicVolume() const { return musicVolume_; }
    const std::string& backgroundMusic() const { return music_; }  // "" when none

    // Returns the new effect's id (never 0).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f, float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void setEffectsVolume(float v);
    float effectsVolume() const { return effectsVolume_; }

    void pauseAll();
    void resumeAll();
    void end();  // stop everything

    struct Playing { unsigned id; std::string file; bool loop; };
    std::vector<Playing> playingEffects() const;              // effects sounding now
    // The effects started, in order: the last playedLimit() of them (every one
    // since launch in a run that starts fewer). A limit of 0 keeps them all.
    static constexpr size_t kPlayedKept = 10000;
    std::vector<std::string> played() const { return {played_.begin(), played_.end()}; }
    size_t playedLimit() const { return playedLimit_; }
    void setPlayedLimit(size_t limit);

private:
    AudioDevice* device_ = nullptr;
    std::string root_;
    std::string music_;
    float musicVolume_ = 1.f, effectsVolume_ = 1.f;
    unsigned nextId_ = 1;
    std::vector<Playing> effects_;
    std::deque<std::string> played_;
    size_t playedLimit_ = kPlayedKept;
};

}  // namespace eng
