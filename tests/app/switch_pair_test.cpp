// The sound button's two switches on real files under kill -9: wherever a
// kill falls in a storm of toggles, the stored music and sound switches agree
// on the next start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/Director.h"
#include "engine/Settings.h"
#include "game/AudioSwitches.h"
#include "platform/common/PosixFileSystem.h"

namespace fs = std::filesystem;

namespace {

// The child: the game's store on `path`, the button pressed again and again
// until the parent kills it.
[[noreturn]] void toggleForEver(const std::string& path) {
    tidy::common::PosixFileSystem files;
    eng::Director& director = eng::Director::instance();
    director.reset();
    eng::Director::Services services;
    services.files = &files;
    director.setServices(services);
    director.settings().open(&files, path);
    bool on = director.settings().getBool("isMusicOn");
    for (int i = 0; i < 100000; ++i) {
        on = !on;
        switches::setMusicAndSoundStatus(on ? 1.f : 0.f);
    }
    _exit(0);
}

TEST(SwitchPair, AKillAtAnyMomentNeverLeavesTheStoredSwitchesApart) {
    std::string tmpl = (fs::temp_directory_path() / "tidy-switches-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const std::string path = (dir / "settings").string();

    std::mt19937 rng(2027);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int stored = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) toggleForEver(path);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        tidy::common::PosixFileSystem files;
        eng::Settings next;
        next.open(&files, path);
        if (!next.all().count("isMusicOn") && !next.all().count("isSoundOn")) continue;  // killed before a write
        ++stored;
        ASSERT_EQ(next.getBool("isMusicOn"), next.getBool("isSoundOn"))
            << "round " << round << ": the kill left music " << next.getBool("isMusicOn") << ", sound "
            << next.getBool("isSoundOn");
    }
    std::cout << stored << " of 60 kills fell after a stored toggle\n";  // informational
    fs::remove_all(dir);
}

}  // namespace
