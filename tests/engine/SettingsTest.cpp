// The settings store: its file format round trip, parse errors with their
// line, and a broken file kept aside while the game starts from defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MemoryFiles.h"
#include "engine/Log.h"
#include "engine/Settings.h"

using namespace eng;
using enginetest::MemoryFiles;

namespace {
// Tests the settings store at two levels: the text format through serialize() and parse(), and
// whole start-ups through open() on in-memory files. The fixture collects log lines, because what
// the player's data went through is reported there and the wording is checked. Damage cases look
// at three results together: the values in memory, the file at the original path and the copy
// moved aside.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](LogLevel, const std::string&, const std::string& l) { logs.push_back(l); });
    }
    // The sink captures this fixture, so it has to be dropped before the fixture goes away.
    void TearDown() override { setLogSink(nullptr); }
    std::vector<std::string> logs;
    MemoryFiles fs;
};
}  // namespace

// Values picked for being easy to lose: both int limits, a float that needs many digits (1/3), and
// tabs, newlines and backslashes in a key or text, which would break a line-based, tab-separated
// format unless escaped. Text is given as std::string because a bare literal could turn into a
// bool.
TEST_F(SettingsStore, EveryTypeAndAwkwardTextSurvivesTheFile) {
    std::map<std::string, Settings::Value> in = {
        {"isMusicOn", true},
        {"isSoundOn", false},
        {"LevelComplate", 1},
        {"AdCounter", std::numeric_limits<int>::min()},
        {"big", std::numeric_limits<int>::max()},
        {"AdScale", 0.87f},
        {"tiny", 1.17549435e-38f},
        {"third", 1.f / 3.f},
        {"neg", -0.f},
        {"path\twith\ttabs", std::string("line one\nline two\\ and a \\t that is text\r")},
        {"empty", std::string()},
    };
    std::map<std::string, Settings::Value> out;
    std::string reason;
    ASSERT_TRUE(Settings::parse(Settings::serialize(in), out, reason)) << reason;
    EXPECT_EQ(out, in);
    // -0 equals 0, so the map comparison above cannot see a lost sign.
    EXPECT_TRUE(std::signbit(std::get<float>(out["neg"])));
}

TEST_F(SettingsStore, ParseErrorsNameTheLine) {
    struct Case { const char* text; const char* reason; };
    const Case cases[] = {
        {"", "empty file"},
        {"hello\n", "line 1"},
        {"tidyhome-settings 1\ni\tn\t12\nx\tk\tv\n", "line 3: unknown type"},
        {"tidyhome-settings 1\ni\tn\t12x\n", "line 2: \"12x\" is not an int"},
        {"tidyhome-settings 1\ni\tn\t99999999999\n", "line 2"},
        {"tidyhome-settings 1\nb\tflag\tyes\n", "is not a bool"},
        {"tidyhome-settings 1\nf\tv\t\n", "is not a float"},
        {"tidyhome-settings 1\ns\tk\tbad\\q\n", "bad escape"},
        {"tidyhome-settings 1\ns\tonly-two\n", "separated by tabs"},
        {"tidyhome-settings 1\ns\t\tv\n", "empty key"},
    };
    for (const Case& c : cases) {
        // Starts with one entry so that a parser that clears or partly fills the output before
        // failing is caught.
        std::map<std::string, Settings::Value> out = {{"kept", 1}};
        std::string reason;
        EXPECT_FALSE(Settings::parse(c.text, out, reason)) << c.text;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << " gave: " << reason;
        EXPECT_EQ(out.size(), 1u) << "a failed parse leaves the output alone";
    }
}

TEST_F(SettingsStore, StoreReadsWhatAnEarlierRunFlushed) {
    Settings first;
    first.open(&fs, "/data/settings.txt");
    EXPECT_TRUE(first.all().empty());  // first run: no file, no complaint
    first.setBool("isMusicOn", true);
    first.setInt("SECOND_AFTER_AD", 60);
    first.setFloat("AdScale", 1.f);
    ASSERT_TRUE(first.flush());
    // A separate object, so the values can only have come from the file.
    Settings second;
    second.open(&fs, "/data/settings.txt");
    EXPECT_TRUE(second.getBool("isMusicOn"));
    EXPECT_EQ(second.getInt("SECOND_AFTER_AD"), 60);
    EXPECT_EQ(second.getFloat("AdScale"), 1.f);
    EXPECT_EQ(second.getInt("missing"), 0);
    EXPECT_FALSE(second.getBool("missing"));
    EXPECT_EQ(second.getString("missing"), "");
    EXPECT_EQ(second.getInt("isMusicOn"), 0);  // another type reads as missing
    // Neither the missing file, the missing keys nor the read with the wrong type may have logged
    // anything.
    EXPECT_TRUE(logs.empty());
}

TEST_F(SettingsStore, BrokenFileIsKeptAsideAndDefaultsUsed) {
    fs.put("/data/settings.txt", "not a settings file\ni\tLevelComplate\t3\n");
    Settings s;
    s.open(&fs, "/data/settings.txt");
    EXPECT_TRUE(s.all().empty());  // without its header nothing in it is trusted
    EXPECT_FALSE(fs.exists("/data/settings.txt"));
    EXPECT_NE(fs.text("/data/settings.txt.broken-1").find("LevelComplate"), std::string::npos);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0],
              "settings: /data/settings.txt is unreadable (line 1: not a settings file (no \"tidyhome-settings 1\" "
              "header)); kept as /data/settings.txt.broken-1, starting from defaults");
    // The store stays usable after the bad start: the new file holds 1, while the old 3 survives
    // only in the copy set aside.
    s.setInt("LevelComplate", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_NE(fs.text("/data/settings.txt").find("LevelComplate\t1"), std::string::npos);
}

// A damaged line costs only its own key: the lines that still read are kept,
// written back at once, and the damaged file is kept aside as it was.
TEST_F(SettingsStore, DamagedLinesLoseOnlyTheirOwnKeys) {
    struct Case {
        const char* text;
        std::map<std::string, Settings::Value> kept;
        const char* log;  // empty: no complaint
    };
    const Case cases[] = {
        {"tidyhome-settings 1\ni\tLevelComplate\t3\ni\tgarbage\nb\tRateDone\ttrue\n",
         {{"LevelComplate", 3}, {"RateDone", true}},
         "settings: /data/settings.txt is damaged (line 3: expected type, key and value separated by tabs); kept as "
         "/data/settings.txt.broken-1; 2 entries recovered, 1 damaged line read as defaults"},
        {"tidyhome-settings 1\nb\tisMusicOn\tmaybe\nf\tAdScale\t0.8x\nb\tisGameLaunchFirstTime\ttrue\n",
         {{"isGameLaunchFirstTime", true}},
         "settings: /data/settings.txt is damaged (line 2: \"maybe\" is not a bool); kept as "
         "/data/settings.txt.broken-1; 1 entry recovered, 2 damaged lines read as defaults"},
        {"tidyhome-settings 1\n\x01\x02\x03\nx\tk\tv\n",
         {},
         "settings: /data/settings.txt is unreadable (line 2: expected type, key and value separated by tabs); kept "
         "as /data/settings.txt.broken-1, starting from defaults"},
        {"tidyhome-settings 1\ni\tSECOND_AFTER_AD\t90\ni\tAdCounter\t17", {{"SECOND_AFTER_AD", 90}, {"AdCounter", 17}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share the fixture's files and log, so leftovers from one, such as its
        // .broken-1 copy, would blur the next.
        fs.files.clear();
        logs.clear();
        fs.put("/data/settings.txt", c.text);
        Settings s;
        s.open(&fs, "/data/settings.txt");
        EXPECT_EQ(s.all(), c.kept);
        // An undamaged file is not moved, so the checks on the copy do not apply.
        if (*c.log == '\0') {
            EXPECT_TRUE(logs.empty());
            continue;
        }
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0], c.log);
        EXPECT_EQ(fs.text("/data/settings.txt.broken-1"), c.text) << "the damaged file is kept as it was";
        // What was recovered is on disk again, in a file that reads cleanly.
        std::map<std::string, Settings::Value> reread;
        std::string reason;
        // With nothing recovered there is nothing to write back, and the original path stays empty
        // after the move.
        if (c.kept.empty()) {
            EXPECT_FALSE(fs.exists("/data/settings.txt"));
        } else {
            ASSERT_TRUE(Settings::parse(fs.text("/data/settings.txt"), reread, reason)) << reason;
            EXPECT_EQ(reread, c.kept);
        }
    }
}

// Nothing is written over a damaged file that could not be moved aside.
TEST_F(SettingsStore, DamagedFileThatCannotBeMovedAsideIsNotOverwritten) {
    struct StuckFiles : MemoryFiles {
        // An empty string is how moveAside() reports that it moved nothing.
        std::string moveAside(const std::string&) override { return ""; }
    } stuck;
    const std::string text = "tidyhome-settings 1\ni\tLevelComplate\t3\ni\tgarbage\n";
    stuck.put("/data/settings.txt", text);
    Settings s;
    s.open(&stuck, "/data/settings.txt");
    // The good line is still used in memory even though the disk is left alone.
    EXPECT_EQ(s.getInt("LevelComplate"), 3);
    EXPECT_EQ(stuck.text("/data/settings.txt"), text);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("it could not be moved aside; 1 entry recovered"), std::string::npos) << logs[0];
}

// The fake says this path exists but refuses to read it, so this must not pass for a first run;
// the reason given by the file system has to reach the log.
TEST_F(SettingsStore, UnreadableFileIsKeptAsideToo) {
    fs.unreadable.push_back("/data/settings.txt");
    Settings s;
    s.open(&fs, "/data/settings.txt");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("is unreadable (permission denied)"), std::string::npos);
}

TEST_F(SettingsStore, FailedWriteIsReportedNotHidden) {
    Settings s;
    EXPECT_FALSE(s.flush());  // in memory only
    s.open(&fs, "/data/settings.txt");
    // Set only after open(), so the write in flush() is what fails. The single log line checked
    // below also shows that the earlier flush without a file was silent.
    fs.failWrites = true;
    s.setInt("a", 1);
    EXPECT_FALSE(s.flush());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("cannot write /data/settings.txt (disk full)"), std::string::npos);
}
