// SdlMixerAudio under SDL's dummy audio driver: effects by id, channels that
// grow and are reused, volumes, pause, and missing sounds logged once.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "platform/desktop/SdlMixerAudio.h"

namespace fs = std::filesystem;
using tidy::desktop::SdlMixerAudio;

namespace {

// A mono 16-bit PCM WAV file of a sine tone.
void writeWav(const fs::path& path, double seconds) {
    const uint32_t rate = 22050;
    // The fraction is cut off: 0.05 s gives 1102 samples, 3 s gives 66150.
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::vector<int16_t> pcm(samples);
    // 0.06 radians a sample is a tone of about 210 Hz; a peak of 8000 is a quarter of the 16-bit
    // range.
    for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(i * 0.06));
    std::ofstream f(path, std::ios::binary);
    // Numbers are written as they lie in memory; WAV wants them little-endian, so this relies on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = samples * 2;
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's head make 36.
    f.write("RIFF", 4); u32(36 + data); f.write("WAVE", 4);
    // A 16-byte format chunk: PCM, one channel, samples a second, bytes a second, 2 bytes a sample
    // frame, 16 bits.
    f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    f.write("data", 4); u32(data);
    f.write(reinterpret_cast<const char*>(pcm.data()), data);
}

// Waits (briefly) for a condition that the mixer thread makes true.
template <class F>
bool eventually(F condition) {
    // Polls every 10 ms for about 3 s; the last check after the loop still counts a change made
    // during the final sleep.
    for (int i = 0; i < 300; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to be set before the first SdlMixerAudio opens a device; the 1 replaces a driver
        // already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test runs that go on at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("tidy-audio-" + std::to_string(getpid()));
        fs::create_directories(dir);
        writeWav(dir / "short.wav", 0.05);
        writeWav(dir / "long.wav", 3.0);
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel, const std::string&, const std::string& line) { lines.push_back(line); });
        audio = std::make_unique<SdlMixerAudio>();
        ASSERT_TRUE(audio->ok());
    }
    void TearDown() override {
        // The audio goes first, while lines can still take what it logs; then the sink, which
        // holds this fixture, is removed before the fixture dies.
        audio.reset();
        eng::setLogSink(nullptr);
    }

    static std::string file(const char* name) { return (dir / name).string(); }
    // With several channels sounding it returns the highest, so it is of use only after a single
    // effect was started.
    int channelOf() const {  // the one channel sounding now, or -1
        int found = -1;
        for (int c = 0; c < audio->channelCount(); ++c)
            if (Mix_Playing(c)) found = c;
        return found;
    }

    static inline fs::path dir;
    std::unique_ptr<SdlMixerAudio> audio;
    std::vector<std::string> lines;
};

TEST_F(AudioTest, EffectsAreStoppedByTheirOwnId) {
    // Both effects play the same file, so a stop that went by file and not by id would silence the
    // second as well.
    audio->playEffect(1, file("long.wav"), false, 1.f, 0.f, 1.f);
    audio->playEffect(2, file("long.wav"), true, 1.f, 0.f, 1.f);
    EXPECT_TRUE(audio->isEffectPlaying(1));
    EXPECT_TRUE(audio->isEffectPlaying(2));
    audio->stopEffect(1);
    EXPECT_FALSE(audio->isEffectPlaying(1));
    EXPECT_TRUE(audio->isEffectPlaying(2));
    EXPECT_FALSE(audio->isEffectPlaying(77));  // never played
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(2));
}

TEST_F(AudioTest, AFinishedEffectsIdDoesNotReachTheChannelsNextEffect) {
    audio->playEffect(1, file("short.wav"), false, 1.f, 0.f, 1.f);
    ASSERT_TRUE(eventually([&] { return !audio->isEffectPlaying(1); })) << "a 50 ms effect never ended";
    // Looped, so it cannot end by itself: if it is silent after stopEffect(1), the stale id
    // reached it.
    audio->playEffect(2, file("long.wav"), true, 1.f, 0.f, 1.f);  // most likely on the same channel
    audio->stopEffect(1);
    EXPECT_TRUE(audio->isEffectPlaying(2));

    // A looped short effect keeps sounding past its length.
    audio->playEffect(3, file("short.wav"), true, 1.f, 0.f, 1.f);
    // 200 ms is four times the effect's 50 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(audio->isEffectPlaying(3));
}

TEST_F(AudioTest, ChannelsGrowWhenAllAreBusy) {
    const int first = audio->channelCount();
    // Five more effects than there are channels, each 3 s long so that none ends and frees its
    // channel during the loop. All must sound at once, the early ones included: growing may not
    // cut them off.
    for (unsigned id = 1; id <= static_cast<unsigned>(first) + 5; ++id)
        audio->playEffect(id, file("long.wav"), false, 1.f, 0.f, 1.f);
    EXPECT_GT(audio->channelCount(), first);
    for (unsigned id = 1; id <= static_cast<unsigned>(first) + 5; ++id) EXPECT_TRUE(audio->isEffectPlaying(id)) << id;
}

TEST_F(AudioTest, VolumesAndPause) {
    struct Case { float in; int out; };
    // The scale runs to 128: 0.04 * 128 = 5.12 gives 5. Values outside 0 to 1 are clamped, and
    // NaN, for which every ordering comparison is false, must come out as silence.
    for (const Case c : {Case{0.f, 0}, Case{1.f, 128}, Case{0.5f, 64}, Case{0.04f, 5}, Case{2.f, 128}, Case{-1.f, 0},
                         Case{NAN, 0}})
        EXPECT_EQ(SdlMixerAudio::toMixerVolume(c.in), c.out) << c.in;

    audio->setEffectsVolume(0.5f);
    audio->playEffect(1, file("long.wav"), false, 1.f, 0.f, 1.f);
    const int channel = channelOf();
    // Must stop here on -1, since SDL_mixer takes channel -1 to mean all channels.
    ASSERT_GE(channel, 0);
    // A volume of -1 only asks for the current one and changes nothing.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    audio->setEffectsVolume(0.f);  // applies to what is already sounding
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    audio->setMusicVolume(0.04f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 5);

    audio->pauseAll();
    EXPECT_TRUE(Mix_Paused(channel));
    audio->resumeAll();
    EXPECT_FALSE(Mix_Paused(channel));
}

TEST_F(AudioTest, AMissingSoundIsLoggedOnceAndSilent) {
    // Three ids but one file: the single line expected below shows that logging goes by the sound,
    // not by the effect.
    for (int i = 0; i < 3; ++i) audio->playEffect(10 + i, file("nothere.mp3"), false, 1.f, 0.f, 1.f);
    EXPECT_FALSE(audio->isEffectPlaying(10));
    audio->playMusic(file("nomusic.mp3"), true);
    audio->playMusic(file("nomusic.mp3"), true);
    int effectLines = 0, musicLines = 0;
    for (const std::string& l : lines) {
        // Each comparison adds 1 for a line that names the file and 0 otherwise.
        effectLines += l.find("missing asset: nothere.mp3") != std::string::npos;
        musicLines += l.find("missing asset: nomusic.mp3") != std::string::npos;
    }
    EXPECT_EQ(effectLines, 1);
    EXPECT_EQ(musicLines, 1);
}

TEST_F(AudioTest, Mp3MusicAndEffectsPlay) {
    const std::string mp3 = file("tone.mp3");
    // Makes a one-second 440 Hz tone with the sox program, its error output thrown away.
    const std::string make = "sox -q -n -r 22050 -c 1 '" + mp3 + "' synth 1 sine 440 2>/dev/null";
    // A machine without sox, or with one that cannot write MP3, skips the test and does not fail
    // it.
    if (std::system(make.c_str()) != 0 || !fs::exists(mp3)) GTEST_SKIP() << "sox cannot write MP3 here";
    audio->playMusic(mp3, true);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->playEffect(1, mp3, false, 1.f, 0.f, 1.f);
    EXPECT_TRUE(audio->isEffectPlaying(1));
    audio->stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    // An MP3 that could not be loaded would have left a "missing asset" line.
    for (const std::string& l : lines) EXPECT_EQ(l.find("missing asset"), std::string::npos) << l;
}

}  // namespace
