// RecordingAudio: effect lengths on the virtual clock.
#include "platform/headless/RecordingAudio.h"

#include "engine/Log.h"
#include "platform/headless/Mp3Duration.h"

namespace tidy::headless {

RecordingAudio::RecordingAudio(const VirtualClock& clock, eng::FileSystem& files, std::string assetRoot)
    : clock_(clock), files_(files), root_(std::move(assetRoot)) {
    // The closing slash makes the prefix test in duration() match whole folder names: "assets/"
    // does not match "assets2/a.mp3". An empty root stays empty and switches that test off.
    if (!root_.empty() && root_.back() != '/') root_ += '/';
}

double RecordingAudio::duration(const std::string& path) {
    auto it = durations_.find(path);
    if (it != durations_.end()) return it->second;
    double seconds = 0;
    std::string reason;
    auto bytes = files_.readFile(path, reason);
    if (!bytes || !mp3Duration(*bytes, seconds, reason)) {
        const bool inPack = !root_.empty() && path.rfind(root_, 0) == 0;
        eng::logMissingAsset(inPack ? path.substr(root_.size()) : path, reason);
        seconds = 0;
    }
    // Failures are stored too, as 0 seconds, so a missing file is read and logged once per path.
    durations_.emplace(path, seconds);
    return seconds;
}

// The length is not used; the call makes a missing music file show up in the log.
void RecordingAudio::playMusic(const std::string& path, bool) { duration(path); }

void RecordingAudio::playEffect(unsigned id, const std::string& path, bool loop, float, float, float) {
    effects_[id] = Effect{now(), duration(path), loop};
}

bool RecordingAudio::isEffectPlaying(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end()) return false;
    if (it->second.loop || now() - it->second.start < it->second.length) return true;
    effects_.erase(it);
    return false;
}

void RecordingAudio::pauseAll() {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = clock_.seconds();
}

void RecordingAudio::resumeAll() {
    if (!paused_) return;
    const double gap = clock_.seconds() - pausedAt_;
    // Moving each start by the pause keeps the time left: started at 10, paused at 11 and resumed
    // at 15, an effect now starts at 14 and has played 1 second.
    for (auto& [id, effect] : effects_) effect.start += gap;
    paused_ = false;
}

}  // namespace tidy::headless
