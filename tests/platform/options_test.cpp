// Desktop command line and the settings folder.
#include <gtest/gtest.h>

#include "platform/desktop/Options.h"

using tidy::desktop::Options;
using tidy::desktop::parseOptions;
using tidy::desktop::settingsFolder;

TEST(DesktopOptions, CommandLine) {
    struct Case {
        std::vector<std::string> args;
        int w, h;
        std::string assets, data;
        bool demo;
    };
    const Case cases[] = {
        {{}, 1136, 640, "", "", false},
        {{"--screen", "2160x1080"}, 2160, 1080, "", "", false},
        {{"--screen", "640x1136", "--assets", "/a", "--data-dir", "/d", "--demo-ads"}, 640, 1136, "/a", "/d", true},
        {{"--headless", "--demo-ads"}, 1136, 640, "", "", true},
        // bad sizes keep the default
        {{"--screen", "big"}, 1136, 640, "", "", false},
        {{"--screen", "0x0"}, 1136, 640, "", "", false},
        {{"--screen", "100000x640"}, 1136, 640, "", "", false},
        {{"--screen", "800x600x2"}, 1136, 640, "", "", false},
        {{"--screen", "-800x600"}, 1136, 640, "", "", false},
        {{"--screen"}, 1136, 640, "", "", false},
        {{"--assets", ""}, 1136, 640, "", "", false},
    };
    for (const Case& c : cases) {
        // All arguments are joined for the trace because the first case has none, so there is no
        // front element to name it by.
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        // Only the resulting values are compared here. A --screen left without its value also sets
        // an error, yet the size must stay at the default of 1136 by 640.
        const Options o = parseOptions(c.args);
        EXPECT_EQ(o.screenWidth, c.w);
        EXPECT_EQ(o.screenHeight, c.h);
        EXPECT_EQ(o.assetDir, c.assets);
        EXPECT_EQ(o.dataDir, c.data);
        EXPECT_EQ(o.demoAds, c.demo);
    }
}

// An option the game does not know, or one left without its value, stops
// the run (exit 2) rather than opening a window with something ignored.
TEST(DesktopOptions, UnknownOrIncompleteOptionIsAnError) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--screen", "800x600"}, ""},
        {{"--unknown", "--screen", "800x600"}, "unknown option --unknown"},
        {{"--help2"}, "unknown option --help2"},
        {{"-h"}, "unknown option -h"},
        {{"stray"}, "unknown option stray"},
        {{"--screen"}, "option --screen needs a value"},
        {{"--demo-ads", "--seed"}, "option --seed needs a value"},
        {{"--fast", "--slow"}, "unknown option --fast"},  // the first one is named
    };
    for (const Case& c : cases) {
        // Each case in this table has at least one argument, which front() needs.
        SCOPED_TRACE(c.args.front());
        // An empty error means the line was accepted. A valid option after a bad one does not
        // clear the error, and with two bad ones the first is kept.
        EXPECT_EQ(parseOptions(c.args).error, c.error);
    }
}

TEST(DesktopOptions, RecordingFullScreenAndDump) {
    const Options plain = parseOptions({});
    // This flag separates a size that was asked for from the default, which the width and height
    // alone cannot do when both are equal.
    EXPECT_FALSE(plain.screenGiven);
    EXPECT_FALSE(plain.fullscreen);
    EXPECT_TRUE(plain.record.empty());
    EXPECT_TRUE(plain.dumpAtExit.empty());

    // --fullscreen takes no value, so the option after it must be read as an option of its own and
    // not swallowed.
    const Options o = parseOptions({"--record", "s.scn", "--fullscreen", "--dump-at-exit", "end.json", "--screen",
                                    "1600x1000"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.record, "s.scn");
    EXPECT_EQ(o.dumpAtExit, "end.json");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.screenGiven);
    EXPECT_FALSE(parseOptions({"--screen", "big"}).screenGiven);  // a bad size is not "given"
    EXPECT_EQ(parseOptions({"--record"}).error, "option --record needs a value");
    EXPECT_EQ(parseOptions({"--dump-at-exit"}).error, "option --dump-at-exit needs a value");
    // each option has its line in the usage
    const std::string usage = tidy::desktop::usageText();
    // F12 is a key and not an option, but the usage text has to mention it too.
    for (const char* name : {"--record FILE", "--dump-at-exit FILE", "--fullscreen", "F12"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

TEST(DesktopOptions, SettingsFolder) {
    // An absolute data folder wins over the home folder, and tidyhome is appended to it.
    EXPECT_EQ(settingsFolder("/x/data", "/home/k"), "/x/data/tidyhome");
    // An empty value counts as unset, just like a null one, and falls back to .local/share under
    // the home folder.
    EXPECT_EQ(settingsFolder("", "/home/k"), "/home/k/.local/share/tidyhome");
    EXPECT_EQ(settingsFolder(nullptr, "/home/k"), "/home/k/.local/share/tidyhome");
    EXPECT_EQ(settingsFolder("relative/data", "/home/k"), "/home/k/.local/share/tidyhome");  // must be absolute
    // With neither folder usable the result is empty. A relative home is refused as well, since
    // the settings would then depend on the directory the game was started from.
    EXPECT_EQ(settingsFolder(nullptr, nullptr), "");
    EXPECT_EQ(settingsFolder(nullptr, "relative"), "");
}
