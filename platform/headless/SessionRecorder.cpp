/*
 * Turns frames and input into scenario text, kept in memory and, once a file is open, written
 * there too. Passing frames only add up in pending_ until an event, the longest-wait limit or
 * finish() turns them into a wait line. Events first write that outstanding wait, then their own
 * line, and may set owed_ so that the next frame counts as theirs. begin() belongs before the
 * first event, while openFile() may come at any time because it copies the text so far.
 */
#include "platform/headless/SessionRecorder.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"

namespace tidy::headless {

namespace {
// Must match the rate at which a scenario's wait is turned back into frames, or replays drift.
constexpr int kFramesPerSecond = 60;
}  // namespace

SessionRecorder::~SessionRecorder() {
    if (file_) std::fclose(file_);
}

bool SessionRecorder::openFile(const std::string& path, std::string& reason) {
    // The new file is opened before the old one is closed, so a failure leaves the current
    // recording running.
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        reason = "cannot write " + path;
        return false;
    }
    if (file_) std::fclose(file_);
    file_ = f;
    path_ = path;
    std::fputs(text_.c_str(), file_);
    std::fflush(file_);
    return true;
}

void SessionRecorder::begin(const RecordingSetup& s, const std::string& when) {
    line(std::string(kRecordingMark) + " " + when + " (" + s.madeBy + ")");
    line("# replay: tidyhome --headless --scenario FILE");
    line(s.fixedStep ? "# timing: fixed frames of 1/60 s (the replay is exact)"
                     : "# timing: the window's own frames (the replay follows closely; --record makes it exact)");
    line(s.freshData ? "# data folder: a fresh one (as the replay's own)"
                     : "# data folder: the player's own (its settings are not in this file)");
    line("option --screen " + std::to_string(s.screenWidth) + "x" + std::to_string(s.screenHeight));
    if (s.seeded) line("option --seed " + std::to_string(s.seed));
    else line("# seed: none given (the game's random choices followed the clock; --seed N fixes them)");
    line(std::string("option --online ") + (s.online ? "yes" : "no"));
    if (!s.start.empty()) line("option --start " + s.start);
    if (!s.assets.empty()) line("option --assets " + s.assets);
}

void SessionRecorder::frame(double frames) {
    // A replay steps one frame after such an event by itself, so that frame is left out of the
    // wait. Ten frames after a touch leave nine, written as "wait 0.15"; a first frame shorter
    // than 1/60 s adds nothing.
    if (owed_) {
        owed_ = false;
        frames -= 1.0;
    }
    if (frames > 0) pending_ += frames;
    if (longestWait_ && pending_ >= double(longestWait_)) waitLine();
}

eng::Vec2 SessionRecorder::touch(int id, Phase phase, eng::Vec2 p) {
    const char* word = phase == Phase::Down ? "down" : phase == Phase::Move ? "move" : "up";
    const std::string x = number(p.x), y = number(p.y);
    event((id == 0 ? std::string(word) : "touch " + std::to_string(id) + " " + word) + " " + x + " " + y, true);
    return {readBack(x), readBack(y)};
}

void SessionRecorder::keyBack() { event("key back", true); }
void SessionRecorder::background() { event("background", false); }
void SessionRecorder::foreground() { event("foreground", false); }

void SessionRecorder::finish() {
    owed_ = false;
    waitLine();
}

std::string SessionRecorder::text() const {
    // Rounds a copy and leaves pending_ alone, so asking for the text does not disturb the
    // recording.
    const uint64_t frames = uint64_t(std::llround(pending_));
    return frames ? text_ + "wait " + seconds(frames) + "\n" : text_;
}

std::string SessionRecorder::seconds(uint64_t frames) {
    char buf[48];
    // Six decimals are enough to round back: one frame is "0.016667", which times 60 is 1.00002.
    // Three frames give "0.050000", trimmed to "0.05".
    std::snprintf(buf, sizeof buf, "%.6f", double(frames) / kFramesPerSecond);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string SessionRecorder::number(float v) {
    if (v == 0.f) return "0";  // also -0
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

float SessionRecorder::readBack(const std::string& text) {
    double d = 0;
    // Text that is no number leaves d at 0.
    std::from_chars(text.data(), text.data() + text.size(), d);
    return float(d);
}

void SessionRecorder::line(const std::string& text) {
    text_ += text;
    text_ += '\n';
    if (!file_) return;
    // One write and a flush a line: a kill leaves whole lines (and at most one cut).
    const std::string l = text + "\n";
    // The write comes first in the condition, so later lines are still tried after a failure;
    // fileFailed_ only limits the log to one message.
    if ((std::fwrite(l.data(), 1, l.size(), file_) != l.size() || std::fflush(file_) != 0) && !fileFailed_) {
        fileFailed_ = true;
        eng::logTagged(eng::LogLevel::Error, "desktop", "recording: cannot write %s; the session goes on unrecorded",
                       path_.c_str());
    }
}

void SessionRecorder::waitLine() {
    const uint64_t frames = uint64_t(std::llround(pending_));
    // Cleared even when rounding gives no frames, so a leftover of 0.4 is dropped, not carried
    // over.
    pending_ = 0;
    if (frames) line("wait " + seconds(frames));
}

void SessionRecorder::event(const std::string& text, bool takesFrame) {
    if (owed_) {
        // Two events in one frame: the replay gives each its own, so the
        // frame the last one was owed is spent here.
        owed_ = false;
    }
    waitLine();
    line(text);
    owed_ = takesFrame;
    ++events_;
}

}  // namespace tidy::headless
