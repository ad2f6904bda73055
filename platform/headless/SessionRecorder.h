// SessionRecorder: a play session written as a scenario (the language of
// docs/scenarios.md) while it is played, so that
// `tidyhome --headless --scenario FILE` plays it again: the desktop window's
// session (--record, the report key) and the monkey's events (--transcript).
//
//   header   a first line that marks the file as a recording, comments on how
//            it was made, then the option lines (screen, seed, online, start)
//   events   `wait` for the frames since the last line, then the event:
//            down/move/up (touch 0), touch K ... (other fingers), key back,
//            background, foreground. As in a scenario run, a touch or the back
//            key takes the frame that follows it; background and foreground
//            take none.
//   file     every line is written and flushed as it happens, so a crash or a
//            kill keeps every event up to it (a replay drops a cut-off last line)
//
// The recorder keeps the whole text too: the report key writes it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Types.h"
#include "platform/headless/Scenario.h"

namespace tidy::headless {


struct RecordingSetup {
    std::string madeBy = "tidyhome --record";    // the header's note of what wrote it
    int screenWidth = 1136, screenHeight = 640;  // the launch's device frame
    uint32_t seed = 0;
    bool seeded = true;    // false: the run's random choices followed the clock (no --seed line)
    bool online = true;
    std::string start;     // --start SCENE, or empty
    std::string assets;    // --assets DIR, or empty
    bool fixedStep = true; // frames of exactly 1/60 s (an exact replay)
    bool freshData = true; // the run started from an empty data folder
};

class SessionRecorder {
public:
    enum class Phase { Down, Move, Up };

    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Also writes every line to `path` from now on; false with a reason.
    bool openFile(const std::string& path, std::string& reason);
    void begin(const RecordingSetup& setup, const std::string& when);

    // A frame of `frames` frames of 1/60 s passed (less or more than one in a
    // session on the window's own clock).
    void frame(double frames = 1.0);
    // `scenePoint` in the running scene's space. Returns the point as a
    // replay reads it back from the line: the game is given that one, so both
    // runs meet the very same numbers.
    eng::Vec2 touch(int id, Phase phase, eng::Vec2 scenePoint);
    void keyBack();
    void background();
    void foreground();
    // Writes the frames since the last line (at the end of the session).
    void finish();
    // Writes a wait line whenever `frames` have passed with no event (0: only
    // before an event), so that a process that dies loses little of its time.
    void setLongestWait(uint64_t frames) { longestWait_ = frames; }

    // The scenario so far, with the frames since the last line as a closing wait.
    std::string text() const;
    long events() const { return events_; }

    // "0.05": the seconds of `frames` frames, short, read back to the same frame count.
    static std::string seconds(uint64_t frames);
    // A float's text (9 significant digits: it reads back to the same float).
    static std::string number(float v);
    // What a scenario run reads from that text (a double, then a float).
    static float readBack(const std::string& text);

private:
    void line(const std::string& text);
    void waitLine();
    void event(const std::string& text, bool takesFrame);

    std::string text_;
    std::FILE* file_ = nullptr;
    std::string path_;
    bool fileFailed_ = false;
    double pending_ = 0;   // frames since the last line
    bool owed_ = false;    // the next frame belongs to the last event
    long events_ = 0;
    uint64_t longestWait_ = 0;
};

}  // namespace tidy::headless
