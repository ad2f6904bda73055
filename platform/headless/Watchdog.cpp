// Watchdog: the watching thread.
#include "platform/headless/Watchdog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tidy::headless {

namespace {
// Measures how long marked work has been running: begin() and end() publish it through atomics,
// while watch() polls them on its own thread. The mutex guards the stop flag, so marking a frame
// does not wait for the watcher.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

// thread_ is the last member, so the mutex, condition and atomics exist before watch() uses them.
Watchdog::Watchdog(std::chrono::milliseconds limit) : limit_(limit), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Watchdog::begin(const char* what, uint64_t frame) {
    what_.store(what);
    frame_.store(frame);
    // Stored last, so a watcher that sees this start time also finds the name and frame set.
    startedAt_.store(nowMs());
}

void Watchdog::end() { startedAt_.store(0); }

void Watchdog::watch() {
    // A limit of 10 s gives min(2501, 500) = 500 ms; the added 1 ms keeps a limit below 4 ms from
    // giving a zero wait.
    const auto tick = std::min<std::chrono::milliseconds>(limit_ / 4 + std::chrono::milliseconds(1),
                                                          std::chrono::milliseconds(500));
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, tick);
        if (stopping_) break;
        const int64_t started = startedAt_.load();
        if (started != 0 && nowMs() - started > limit_.count()) {
            std::fprintf(stderr, "watchdog: %s (frame %llu) has run for more than %lld ms: a hang; aborting\n",
                         what_.load(), static_cast<unsigned long long>(frame_.load()),
                         static_cast<long long>(limit_.count()));
            std::fflush(stderr);
            std::abort();
        }
    }
}

}  // namespace tidy::headless
