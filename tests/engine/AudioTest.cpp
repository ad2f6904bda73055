// The audio front: effect ids, the record of effects started, what is playing.
#include <gtest/gtest.h>

#include <set>

#include "engine/Audio.h"
#include "engine/Platform.h"

using namespace eng;

namespace {
// Plays nothing: it logs calls and keeps the ids that are sounding. Since isEffectPlaying answers
// from that set, a test can end an effect by erasing its id.
struct FakeDevice : AudioDevice {
    std::set<unsigned> sounding;
    std::vector<std::string> calls;
    // -1 lies outside the 0 to 1 volume range, so a volume that was never passed on cannot look
    // like a real one.
    float music = -1, effects = -1;
    void playMusic(const std::string& path, bool loop) override { calls.push_back("music " + path + (loop ? " loop" : "")); }
    void stopMusic() override { calls.push_back("stop music"); }
    void setMusicVolume(float v) override { music = v; }
    void playEffect(unsigned id, const std::string& path, bool, float, float, float) override {
        sounding.insert(id);
        calls.push_back("effect " + path);
    }
    void stopEffect(unsigned id) override { sounding.erase(id); }
    void stopAllEffects() override { sounding.clear(); }
    void setEffectsVolume(float v) override { effects = v; }
    bool isEffectPlaying(unsigned id) override { return sounding.count(id) > 0; }
    void pauseAll() override {}
    void resumeAll() override {}
};
}  // namespace

TEST(AudioFront, EffectsAreRecordedAndListedWhileTheySound) {
    FakeDevice dev;
    AudioEngine audio(&dev);
    // The root is put in front only for the device; the engine's own records keep the bare file
    // name.
    audio.setAssetRoot("pack");
    const unsigned a = audio.playEffect("germ 2.mp3");
    const unsigned b = audio.playEffect("cheer.mp3", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(dev.calls, (std::vector<std::string>{"effect pack/germ 2.mp3", "effect pack/cheer.mp3"}));
    EXPECT_EQ(audio.playingEffects().size(), 2u);
    // Nothing tells the engine that the sound ended. The list must shrink because the engine asks
    // the device about each effect.
    dev.sounding.erase(a);  // finished by itself
    ASSERT_EQ(audio.playingEffects().size(), 1u);
    EXPECT_EQ(audio.playingEffects()[0].file, "cheer.mp3");
    EXPECT_TRUE(audio.playingEffects()[0].loop);
    audio.stopEffect(b);
    audio.stopEffect(0);  // "no sound yet" id: nothing
    EXPECT_TRUE(audio.playingEffects().empty());
    // The record is a history: neither ending by itself nor being stopped takes a name out of it.
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"germ 2.mp3", "cheer.mp3"}));
}

TEST(AudioFront, WithoutADeviceNothingSoundsButPlaysAreRecorded) {
    AudioEngine audio;
    // A caller gets a usable, non-zero id even in silence, so it need not know whether a device
    // exists.
    EXPECT_NE(audio.playEffect("a.mp3"), 0u);
    EXPECT_TRUE(audio.playingEffects().empty());
    EXPECT_EQ(audio.played().size(), 1u);
    audio.playBackgroundMusic("bg.mp3");
    EXPECT_EQ(audio.backgroundMusic(), "bg.mp3");
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.backgroundMusic(), "");
}

TEST(AudioFront, VolumesAreClampedAndPassedOn) {
    FakeDevice dev;
    AudioEngine audio;
    audio.setBackgroundMusicVolume(0.04f);
    // 3 is held to 1 here and -1 to 0 further down, before the device sees either.
    audio.setEffectsVolume(3.f);
    audio.setDevice(&dev);  // a late device gets the current volumes
    EXPECT_FLOAT_EQ(dev.music, 0.04f);
    EXPECT_FLOAT_EQ(dev.effects, 1.f);
    audio.setEffectsVolume(-1.f);
    EXPECT_EQ(audio.effectsVolume(), 0.f);
    audio.playBackgroundMusic("bg.mp3");
    // Ending forgets the music's name and also stops it on the device, as the last call shows.
    audio.end();
    EXPECT_EQ(audio.backgroundMusic(), "");
    EXPECT_EQ(dev.calls.back(), "stop music");
}

// Hours of play start tens of thousands of effects: the list the state dump
// shows keeps the last kPlayedKept of them, in order, so what a scene has just
// played is always there, while a run asked to keep them all (a scenario's)
// does.
TEST(AudioFront, ThePlayedListKeepsTheLastEffectsOnly) {
    const size_t many = 3 * AudioEngine::kPlayedKept;
    for (size_t limit : {AudioEngine::kPlayedKept, size_t(0)}) {
        SCOPED_TRACE(limit);
        AudioEngine audio;
        audio.setPlayedLimit(limit);
        for (size_t i = 0; i < many; ++i) audio.playEffect("tap " + std::to_string(i) + ".mp3");
        audio.playEffect("germ 2.mp3");  // the scene now on screen
        audio.playEffect("cheer.mp3");
        const std::vector<std::string> played = audio.played();
        ASSERT_EQ(played.size(), limit ? limit : many + 2);
        EXPECT_EQ(played[played.size() - 3], "tap " + std::to_string(many - 1) + ".mp3");
        EXPECT_EQ(played[played.size() - 2], "germ 2.mp3");
        EXPECT_EQ(played.back(), "cheer.mp3");
        EXPECT_EQ(played.front(), "tap " + std::to_string(limit ? many + 2 - limit : 0) + ".mp3");
    }
}
