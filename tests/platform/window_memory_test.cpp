// The window's size kept in the data folder for the next start; a missing or
// broken file gives no size and changes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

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
