// Watchdog: a frame that never ends is a hang. A thread watches the frames
// the run marks; when one lasts longer than the limit, it prints what was
// running and aborts the process, so a hang fails fast with a message
// instead of stalling a test run.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tidy::headless {

class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds limit = std::chrono::seconds(10));
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Brackets one piece of work (a frame, the launch). `what` names it in the message.
    void begin(const char* what, uint64_t frame);
    void end();

private:
    void watch();

    const std::chrono::milliseconds limit_;
    std::atomic<int64_t> startedAt_{0};  // steady-clock ms; 0: idle
    std::atomic<const char*> what_{""};
    std::atomic<uint64_t> frame_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

// Marks a piece of work for the watchdog for as long as it lives.
class WatchdogScope {
public:
    WatchdogScope(Watchdog* dog, const char* what, uint64_t frame) : dog_(dog) {
        if (dog_) dog_->begin(what, frame);
    }
    ~WatchdogScope() {
        if (dog_) dog_->end();
    }
    WatchdogScope(const WatchdogScope&) = delete;
    WatchdogScope& operator=(const WatchdogScope&) = delete;

private:
    Watchdog* dog_;
};

}  // namespace tidy::headless
