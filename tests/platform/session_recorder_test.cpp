// SessionRecorder: a session written as a scenario line by line, with the
// runner's timing (a touch or the back key takes the frame after it), numbers
// that read back to the very same float, and a file that holds every line
// the moment it happens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/SessionRecorder.h"

using tidy::headless::RecordingSetup;
using tidy::headless::SessionRecorder;
using Phase = SessionRecorder::Phase;

namespace {
std::string body(const std::string& text) {
    // the lines after the header (comments and options)
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#' && line.rfind("option ", 0) != 0) out += line + "\n";
    return out;
}
}  // namespace

TEST(SessionRecorder, HeaderThenEventsWithTheRunnersTiming) {
    SessionRecorder r;
    RecordingSetup setup;
    setup.screenWidth = 2160;
    setup.screenHeight = 1080;
    setup.seed = 77;
    setup.online = false;
    setup.start = "ToiletClean";
    r.begin(setup, "now");
    EXPECT_NE(r.text().find("option --screen 2160x1080\noption --seed 77\noption --online no\noption --start "
                            "ToiletClean\n"),
              std::string::npos);
    EXPECT_EQ(r.text().rfind(std::string(tidy::headless::kRecordingMark), 0), 0u);

    r.frame();
    r.frame();
    r.touch(0, Phase::Down, {100, 200});
    r.frame();  // the down's own frame
    r.frame();
    r.touch(0, Phase::Move, {110.5f, 200});
    r.touch(3, Phase::Down, {5, 6});  // two in one frame: each takes its own
    r.frame();
    r.keyBack();
    r.frame();
    r.background();  // takes no frame
    for (int i = 0; i < 5; ++i) r.frame();
    r.foreground();
    r.frame();
    r.frame();
    EXPECT_EQ(body(r.text()),
              "wait 0.033333\n"
              "down 100 200\n"
              "wait 0.016667\n"
              "move 110.5 200\n"
              "touch 3 down 5 6\n"
              "key back\n"
              "background\n"
              "wait 0.083333\n"
              "foreground\n"
              "wait 0.033333\n");  // the frames since the last line, as a closing wait
    EXPECT_EQ(r.events(), 6);
}

TEST(SessionRecorder, WaitsReadBackToTheirFrameCount) {
    // The runner turns `wait S` into llround(S * 60) frames.
    for (uint64_t frames : {1ull, 2ull, 3ull, 59ull, 60ull, 61ull, 1001ull, 216000ull, 10000007ull}) {
        const double s = std::stod(SessionRecorder::seconds(frames));
        EXPECT_EQ(uint64_t(std::llround(s * 60)), frames) << SessionRecorder::seconds(frames);
    }
    EXPECT_EQ(SessionRecorder::seconds(60), "1");
    EXPECT_EQ(SessionRecorder::seconds(3), "0.05");
}

TEST(SessionRecorder, PointsReadBackToTheSameFloat) {
    for (float v : {0.f, -0.f, 0.1f, 1.f / 3, 1e-7f, 12345.678f, 639.99994f, -56.25f, 1135.9999f}) {
        const std::string text = SessionRecorder::number(v);
        EXPECT_EQ(SessionRecorder::readBack(text), v) << text;
    }
    SessionRecorder r;
    const eng::Vec2 given{1.f / 3, 2.f / 3};
    const eng::Vec2 back = r.touch(0, Phase::Down, given);
    EXPECT_EQ(back.x, given.x);
    EXPECT_EQ(back.y, given.y);
}

TEST(SessionRecorder, TheFileHoldsEveryLineAsItHappens) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("recorder-test-" + std::to_string(::getpid()) + ".scn");
    SessionRecorder r;
    r.begin(RecordingSetup{}, "now");  // lines before the file opens are written to it too
    std::string reason;
    ASSERT_TRUE(r.openFile(path.string(), reason)) << reason;
    r.frame();
    r.touch(0, Phase::Down, {1, 2});
    r.setLongestWait(30);
    for (int i = 0; i < 70; ++i) r.frame();  // two waits written while nothing happens
    auto read = [&] {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(body(read()), "wait 0.016667\ndown 1 2\nwait 0.5\nwait 0.5\n");
    r.finish();
    EXPECT_EQ(body(read()), "wait 0.016667\ndown 1 2\nwait 0.5\nwait 0.5\nwait 0.15\n");
    std::filesystem::remove(path);

    SessionRecorder bad;
    EXPECT_FALSE(bad.openFile("/nonexistent-folder/x.scn", reason));
    EXPECT_NE(reason.find("/nonexistent-folder/x.scn"), std::string::npos);
}
