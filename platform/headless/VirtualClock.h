// VirtualClock: the run's time, counted in frames of exactly 1/60 s so that
// long runs never drift. It advances in `wait` and after touches; it also
// advances while the application is in the background, when the game does
// not move (the world's time goes on; the director's does not).
#pragma once

#include <cstdint>

namespace tidy::headless {

class VirtualClock {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrame = 1.f / kFramesPerSecond;

    uint64_t ticks() const { return ticks_; }
    double seconds() const { return double(ticks_) / kFramesPerSecond; }
    void advance(uint64_t ticks = 1) { ticks_ += ticks; }

private:
    uint64_t ticks_ = 0;
};

}  // namespace tidy::headless
