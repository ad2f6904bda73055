// PosixFileSystem: atomic replacement under SIGKILL, folder creation, reads
// with reasons, keeping broken files aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/common/PosixFileSystem.h"

namespace fs = std::filesystem;
using tidy::common::PosixFileSystem;

namespace {

// Gives each test a fresh folder under the system's temporary directory and removes it with its
// contents afterwards, so tests may use the same file names without meeting.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tidy-files-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so the path may be copied into dir
        // only after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::vector<uint8_t> pattern(size_t size, uint8_t seed) {
        std::vector<uint8_t> bytes(size);
        // The multiplier makes neighbouring bytes differ, and the shifted term adds one every 4096
        // bytes so that successive blocks differ too. With seed 1, byte 0 is 1, byte 1 is 32 and
        // byte 4096 is 2, since 4096 * 31 is a multiple of 256.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 31 + (i >> 12));
        return bytes;
    }

    fs::path dir;
    PosixFileSystem files;
};

TEST_F(FilesTest, AtomicWriteKilledAtRandomLeavesOldOrNewWhole) {
    const std::string path = (dir / "settings").string();
    // Old and new differ in length (1 MiB and 4 MiB) as well as in seed, so a truncated or mixed
    // file can equal neither.
    const auto oldBytes = pattern(1 << 20, 1);
    const auto newBytes = pattern(4 << 20, 7);
    std::string reason;

    // Measure one write so the kills spread over the whole of it.
    ASSERT_TRUE(files.writeFileAtomic(path, oldBytes, reason)) << reason;
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(files.writeFileAtomic(path, newBytes, reason)) << reason;
    const auto writeUs = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - t0).count();

    std::mt19937 rng(12345);
    // Delays run from zero to a quarter past the measured time, so some kills can fall after the
    // write has finished: a write of 8000 us gives 0 to 10000 us. The floor of 50 keeps a usable
    // range when the write is very fast.
    std::uniform_int_distribution<long> delay(0, std::max<long>(50, writeUs * 5 / 4));
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 50; ++round) {
        // The old content is put back before every fork; otherwise a round after a completed write
        // could not tell old from new.
        ASSERT_TRUE(files.writeFileAtomic(path, oldBytes, reason)) << reason;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string r;
            PosixFileSystem childFiles;
            // _exit ends the child without running exit handlers or flushing the output buffers
            // copied from the test process, which would print the parent's text twice.
            _exit(childFiles.writeFileAtomic(path, newBytes, r) ? 0 : 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child, so the writer is certainly gone before the file is read. Its
        // status is not examined because it may have finished before the signal came.
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const auto now = files.readFile(path, reason);
        ASSERT_TRUE(now.has_value()) << "round " << round << ": " << reason;
        if (*now == oldBytes) ++sawOld;
        else if (*now == newBytes) ++sawNew;
        else FAIL() << "round " << round << ": file is neither the old nor the new content (" << now->size()
                    << " bytes)";
    }
    // Informational: how the kills fell.
    std::cout << "old " << sawOld << ", new " << sawNew << " (write took " << writeUs << " us)\n";
}

// Writers killed mid-write leave their temporary files; the next game's first
// write removes those of dead processes and nothing else.
TEST_F(FilesTest, FirstWriteRemovesTemporaryFilesOfDeadWriters) {
    // This child exits at once and is reaped below, which yields a process id that no longer
    // belongs to a running process.
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string path = (dir / "settings").string();
    const std::string deadTemp = path + ".tmp-" + std::to_string(dead);
    const std::string liveTemp = path + ".tmp-" + std::to_string(getppid());  // a running process
    const std::string otherTemp = (dir / "scores.tmp-1").string();             // another file's
    const std::string notAPid = path + ".tmp-x1";
    std::string reason;
    for (const std::string& p : {deadTemp, liveTemp, otherTemp, notAPid})
        ASSERT_TRUE(files.writeFileAtomic(p, pattern(10, 3), reason)) << reason;

    // The object in the fixture has already written, so a fresh one stands for the next game,
    // whose first write does the cleaning.
    PosixFileSystem nextRun;
    ASSERT_TRUE(nextRun.writeFileAtomic(path, pattern(10, 4), reason)) << reason;
    EXPECT_FALSE(nextRun.exists(deadTemp));
    EXPECT_TRUE(nextRun.exists(liveTemp));
    EXPECT_TRUE(nextRun.exists(otherTemp));
    EXPECT_TRUE(nextRun.exists(notAPid));
    EXPECT_TRUE(nextRun.exists(path));
}

TEST_F(FilesTest, AtomicWriteCreatesFoldersAndReplacesContent) {
    const std::string path = (dir / "a" / "b" / "settings").string();
    std::string reason;
    ASSERT_TRUE(files.writeFileAtomic(path, {'o', 'n', 'e'}, reason)) << reason;
    // The second content is shorter than the first, so writing over the old bytes without
    // replacing the file would leave "twe".
    ASSERT_TRUE(files.writeFileAtomic(path, {'t', 'w'}, reason)) << reason;
    auto bytes = files.readFile(path, reason);
    ASSERT_TRUE(bytes.has_value()) << reason;
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{'t', 'w'}));
    // No temporary file is left behind.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir / "a" / "b")) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "settings");
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FailuresGiveAReasonNamingThePath) {
    std::string reason;
    // A regular file where a folder must be.
    ASSERT_TRUE(files.writeFileAtomic((dir / "plain").string(), {'x'}, reason)) << reason;
    // The parent of this path is a regular file, so the folder cannot be created and the write has
    // to fail.
    EXPECT_FALSE(files.writeFileAtomic((dir / "plain" / "settings").string(), {'x'}, reason));
    EXPECT_NE(reason.find("plain"), std::string::npos) << reason;

    reason.clear();
    EXPECT_FALSE(files.readFile((dir / "missing.png").string(), reason).has_value());
    EXPECT_NE(reason.find("missing.png"), std::string::npos) << reason;

    // The previous failure left text in reason; without clearing it the check for a non-empty
    // reason would pass even if this read set none.
    reason.clear();
    EXPECT_FALSE(files.readFile(dir.string(), reason).has_value());  // a folder
    EXPECT_FALSE(reason.empty());
}

TEST_F(FilesTest, MoveAsideKeepsEveryBrokenFile) {
    const std::string path = (dir / "settings").string();
    std::string reason;
    ASSERT_TRUE(files.writeFileAtomic(path, {'1'}, reason));
    const std::string first = files.moveAside(path);
    ASSERT_TRUE(files.writeFileAtomic(path, {'2'}, reason));
    // A name built from the time alone could repeat here, and the second move would then replace
    // the first broken file.
    const std::string second = files.moveAside(path);  // most likely within the same second

    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(first.rfind(path + ".broken-", 0), 0u) << first;
    EXPECT_NE(first, second);
    EXPECT_FALSE(files.exists(path));
    EXPECT_EQ(*files.readFile(first, reason), (std::vector<uint8_t>{'1'}));
    EXPECT_EQ(*files.readFile(second, reason), (std::vector<uint8_t>{'2'}));

    // With nothing to move, the result is an empty string instead of a new name.
    EXPECT_EQ(files.moveAside((dir / "absent").string()), "");
}

}  // namespace
