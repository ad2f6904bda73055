// The settings store on real files: a broken file is kept aside and the store
// starts from defaults; what is flushed comes back in the next process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/common/PosixFileSystem.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own new temporary folder. The tidyhome folder under it is left unmade, so a
// first flush has to create it.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tidy-settings-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so it needs a writable buffer, and dir is taken
        // from that buffer only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = (dir / "tidyhome" / "settings").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Needs the tidyhome folder to exist, as directory_iterator throws otherwise; call it after a
    // flush or create_directories.
    std::vector<fs::path> brokenFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir / "tidyhome"))
            if (e.path().filename().string().rfind("settings.broken-", 0) == 0) out.push_back(e.path());
        return out;
    }

    fs::path dir;
    std::string path;
    tidy::common::PosixFileSystem files;
};

TEST_F(SettingsFileTest, FlushedValuesComeBack) {
    {
        // This store ends with the block, so the second one can only get the values from the file.
        eng::Settings s;
        s.open(&files, path);  // no file yet: defaults, nothing moved aside
        EXPECT_FALSE(s.getBool("isGameLaunchFirstTime"));
        s.setBool("isGameLaunchFirstTime", true);
        s.setInt("SECOND_AFTER_AD", 60);
        s.setFloat("AdScale", 0.87f);
        ASSERT_TRUE(s.flush());
    }
    eng::Settings again;
    again.open(&files, path);
    EXPECT_TRUE(again.getBool("isGameLaunchFirstTime"));
    EXPECT_EQ(again.getInt("SECOND_AFTER_AD"), 60);
    EXPECT_FLOAT_EQ(again.getFloat("AdScale"), 0.87f);
    EXPECT_TRUE(brokenFiles().empty());
}

TEST_F(SettingsFileTest, ABrokenFileIsKeptAsideAndDefaultsAreUsed) {
    const std::string garbage = "\x01\x02 this is not a settings file \xff\xfe\n=\n";
    fs::create_directories(dir / "tidyhome");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(path, std::ios::binary) << garbage;

    eng::Settings s;
    s.open(&files, path);
    EXPECT_FALSE(s.getBool("isGameLaunchFirstTime"));
    EXPECT_EQ(s.getInt("SECOND_AFTER_AD"), 0);
    // The bad file is moved, not copied: its old path is free and one settings.broken- file holds
    // the same bytes.
    EXPECT_FALSE(fs::exists(path));
    const auto broken = brokenFiles();
    ASSERT_EQ(broken.size(), 1u);
    std::string reason;
    auto kept = files.readFile(broken[0].string(), reason);
    ASSERT_TRUE(kept.has_value()) << reason;
    EXPECT_EQ(std::string(kept->begin(), kept->end()), garbage);

    // The store works on from defaults and writes a sound file again.
    s.setInt("SECOND_AFTER_AD", 60);
    ASSERT_TRUE(s.flush());
    eng::Settings again;
    again.open(&files, path);
    EXPECT_EQ(again.getInt("SECOND_AFTER_AD"), 60);
}

// A data folder that cannot be written: every flush fails, the first one is
// logged with its reason and the others are not, and the store keeps working
// in memory.
TEST_F(SettingsFileTest, AnUnwritableFolderIsLoggedOnceAndTheValuesStayInMemory) {
    std::ofstream(dir / "tidyhome") << "a file where the folder should be";
    std::vector<std::string> lines;
    eng::setLogSink([&lines](eng::LogLevel, const std::string&, const std::string& line) { lines.push_back(line); });
    eng::Settings s;
    s.open(&files, path);
    for (int i = 0; i < 10; ++i) {
        s.setInt("SECOND_AFTER_AD", 60 + i);
        EXPECT_FALSE(s.flush());
    }
    eng::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot write " + path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("not a folder"), std::string::npos) << lines[0];
    EXPECT_EQ(s.getInt("SECOND_AFTER_AD"), 69);
}

}  // namespace
