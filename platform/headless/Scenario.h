// Scenario: a scenario file read into commands, each with its line number.
// Every line is checked before the run starts, so a malformed line 40 never
// lets lines 1-39 play first. What can only be known while running (an
// unknown scene or global) is checked when the line runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/Expect.h"

namespace tidy::headless {

enum class CommandKind {
    Wait, Down, Move, Up, Tap, Drag, Path, Touch, KeyBack, Background, Foreground,
    Online, Host, HostMissing, AdMob, UnityReady, Unity, Set, Scene, Dump, Shot, Expect,
};

enum class TouchPhase { Down, Move, Up };

struct Command {
    int line = 0;
    std::string source;            // the line as written, without its comment
    CommandKind kind = CommandKind::Wait;
    std::vector<double> numbers;   // wait S | X Y | drag X1 Y1 X2 Y2 S | path S X1 Y1 ...
    int count = 0;                 // drag: N moves; touch: the touch id K
    TouchPhase phase = TouchPhase::Down;  // touch
    bool flag = false;             // online / unity ready: yes
    std::string name;              // host NAME, set NAME, scene NAME, dump/shot FILE, ad EVENT, expect PATH
    std::string placement;         // ad PLACEMENT
    std::string state;             // unity finish STATE; set VALUE
    std::vector<std::string> path; // expect: the steps of PATH
    ExpectOp op = ExpectOp::Equal;
    ExpectValue value;
};

struct OptionLine {
    int line = 0;
    std::string name, value;
};

struct Scenario {
    std::vector<OptionLine> options;
    std::vector<Command> commands;
};

struct ParseError {
    int line = 0;
    std::string reason;
};

bool parseScenario(std::string_view text, Scenario& out, ParseError& error);

// The first line of a play session recorded in the desktop window (tidyhome --record).
inline constexpr std::string_view kRecordingMark = "# Tidy Home play session, recorded";

// A recording is written a line at a time: when it was cut (the game killed
// mid-write), its last line has no end of line and is dropped; `dropped`
// gets it. Other files are left whole (a hand-written last line counts).
std::string_view wholeRecordedLines(std::string_view text, std::string& dropped);

// Splits a line into words; "double quoted" words may hold spaces (with \" and
// \\ as escapes). `#` at the start of a word outside quotes starts a comment.
// `offsets` receive where each word starts in the line (for "the rest of the line").
bool tokenizeLine(std::string_view line, std::vector<std::string>& words, std::vector<size_t>& offsets,
                  size_t& end, std::string& reason);

}  // namespace tidy::headless
