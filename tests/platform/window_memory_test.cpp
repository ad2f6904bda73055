// The window's size kept in the data folder for the next start; a missing or
// broken file gives no size and changes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/common/PosixFileSystem.h"
#include "platform/desktop/WindowMemory.h"

using tidy::desktop::rememberedWindowSize;
using tidy::desktop::rememberWindowSize;

TEST(WindowMemory, KeptForTheNextStartAndBrokenFilesIgnored) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("window-memory-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    tidy::common::PosixFileSystem files;
    int w = 1136, h = 640;
    EXPECT_FALSE(rememberedWindowSize(files, folder.string(), w, h));  // no folder yet
    rememberWindowSize(files, folder.string(), 1600, 1000);            // made with its folder
    EXPECT_TRUE(rememberedWindowSize(files, folder.string(), w, h));
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1000);

    for (const char* broken : {"", "garbage\n", "1600x\n", "10x10\n", "99999x600\n", "1600x1000x3\n"}) {
        SCOPED_TRACE(broken);
        std::ofstream(folder / "window") << broken;
        w = 1136, h = 640;
        EXPECT_FALSE(rememberedWindowSize(files, folder.string(), w, h));
        EXPECT_EQ(w, 1136);
        EXPECT_EQ(h, 640);
    }
    EXPECT_FALSE(rememberedWindowSize(files, "", w, h));  // no data folder at all

    // Something that is no file in its place (a FIFO would block an open for
    // ever): no size, at once, and moved aside so this run's size can be kept.
    std::filesystem::remove(folder / "window");
    ASSERT_EQ(::mkfifo((folder / "window").c_str(), 0644), 0);
    EXPECT_FALSE(rememberedWindowSize(files, folder.string(), w, h));
    rememberWindowSize(files, folder.string(), 1400, 900);
    EXPECT_TRUE(rememberedWindowSize(files, folder.string(), w, h));
    EXPECT_EQ(w, 1400);
    std::filesystem::remove_all(folder);
}

// A remembered size larger than the screen it opens on is scaled down to fit,
// its shape kept; a size that fits, or an unknown screen, stays.
TEST(WindowMemory, FittedToTheScreen) {
    struct Case {
        int w, h, screenW, screenH, wantW, wantH;
    };
    const Case cases[] = {
        {2160, 1080, 1600, 1000, 1600, 800},   // wider than the screen: its width decides
        {1136, 1000, 1600, 900, 1022, 900},    // taller: its height decides
        {3000, 3000, 1600, 1000, 1000, 1000},
        {1136, 640, 1600, 1000, 1136, 640},    // fits: unchanged
        {1600, 1000, 1600, 1000, 1600, 1000},  // exactly the screen
        {2160, 1080, 0, 0, 2160, 1080},        // no screen known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " on " + std::to_string(c.screenW) + "x" +
                     std::to_string(c.screenH));
        int w = c.w, h = c.h;
        tidy::desktop::fitToScreen(w, h, c.screenW, c.screenH);
        EXPECT_EQ(w, c.wantW);
        EXPECT_EQ(h, c.wantH);
    }
}
