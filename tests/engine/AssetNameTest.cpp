// Asset names that would leave the pack (a name's missing-asset line is
// logged once per run, so each test uses names of its own): the table of names refused and kept,
// and each way a name reaches a file (picture, particle file and the picture
// it names, effect, music, font) refusing it with one log line before any
// file is opened or looked at.
#include "EngineTest.h"
#include "MemoryFiles.h"
#include "engine/AssetName.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

using namespace eng;
using enginetest::EngineTest;
using enginetest::MemoryFiles;

namespace {

struct NameCase {
    std::string name;
    bool refused;
};

const NameCase kNames[] = {
    {"Toilet_BG.png", false},
    {"11shower_spa.mp3", false},
    {"Comfortaa-Regular.ttf", false},
    {"particles/Buble.plist", false},
    {".hidden.png", false},
    {"a.b.c.png", false},
    {"", true},
    {"/etc/passwd", true},
    {"//server/share.png", true},
    {"../../etc/passwd", true},
    {"..", true},
    {"sub/../../outside.png", true},
    {"sub/..", true},
    {"..\\windows.png", true},
    {"C:\\pictures\\bg.png", true},
    {"back\\slash.png", true},
    {std::string("bg.png\0/../../etc/passwd", 24), true},
    {std::string("\0", 1), true},
};

TEST(AssetName, NamesThatMayLeaveThePackAreRefused) {
    for (const NameCase& c : kNames) {
        const char* fault = assetNameFault(c.name);
        EXPECT_EQ(fault != nullptr, c.refused) << "name \"" << c.name << "\" (" << c.name.size() << " bytes)";
        if (fault) {
            EXPECT_GT(std::string(fault).size(), 5u);
        }
    }
}

// Every path the engine asks for, read or merely looked at.
struct WatchedFiles : MemoryFiles {
    std::vector<std::string> asked;
    std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) override {
        asked.push_back(path);
        return MemoryFiles::readFile(path, reason);
    }
    bool exists(const std::string& path) override {
        asked.push_back(path);
        return MemoryFiles::exists(path);
    }
};

struct WatchedAudio : AudioDevice {
    std::vector<std::string> opened;
    int musicStops = 0;
    void playMusic(const std::string& path, bool) override { opened.push_back(path); }
    void stopMusic() override { ++musicStops; }
    void setMusicVolume(float) override {}
    void playEffect(unsigned, const std::string& path, bool, float, float, float) override { opened.push_back(path); }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    bool isEffectPlaying(unsigned) override { return true; }
    void pauseAll() override {}
    void resumeAll() override {}
};

struct WatchedFonts : FontRasterizer {
    std::vector<std::string> opened;
    bool render(const std::string& fontPath, float, const std::string&, int, Image& out, std::string&) override {
        opened.push_back(fontPath);
        out.width = out.height = 2;
        out.rgba.assign(16, 255);
        return true;
    }
};

std::string particleFile(const std::string& textureName, bool embedded) {
    std::string s = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                    "<key>maxParticles</key><integer>10</integer>"
                    "<key>particleLifespan</key><real>1</real>"
                    "<key>textureFileName</key><string>" + textureName + "</string>";
    if (embedded)  // a 1 x 1 PNG, gzip and base64 as the particle editors write it
        s += "<key>textureImageData</key><string>H4sIAAAAAAACA+sM8HPn5ZLiKslMqdTNyM9NVUjNTUpNSUlNUUjJLxkVHRUdFaWF"
             "KACYY2z/eAMAAA==</string>";
    return s + "</dict></plist>";
}

class RefusedNames : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs.put("pack/ok.plist", particleFile("ok.png", false));
        fs.put("pack/escape.plist", particleFile("../../etc/shadow", false));
        fs.put("pack/escape_embedded.plist", particleFile("/etc/hosts", true));
        services.files = &fs;
        services.fonts = &fonts;
        services.audio = &audio;
        services.assetRoot = "pack";
        Director::instance().setServices(services);
        fs.asked.clear();
    }
    int missingLines(const std::string& name) const {
        int n = 0;
        for (const auto& l : logs) n += l.find("missing asset: " + name + " (") != std::string::npos;
        return n;
    }
    // Nothing outside the pack's folder, and nothing under the refused name, was asked for.
    void expectNothingOutside(const std::vector<std::string>& paths) const {
        for (const auto& p : paths) {
            EXPECT_EQ(p.rfind("pack/", 0), 0u) << p;
            EXPECT_EQ(p.find(".."), std::string::npos) << p;
            EXPECT_EQ(p.find("etc/"), std::string::npos) << p;
        }
    }
    WatchedFiles fs;
    WatchedAudio audio;
    WatchedFonts fonts;
    Director::Services services;
};

TEST_F(RefusedNames, PicturesStandInAsMissingWithoutAFileOpened) {
    for (const std::string name : {"../../etc/passwd", "/etc/passwd", "a\\b.png"}) {
        Sprite* s = Sprite::create(name);
        scene->addChild(s);
        EXPECT_TRUE(s->texture()->placeholder) << name;
        EXPECT_EQ(missingLines(name), 1) << name;
    }
    Sprite::create("../../etc/passwd");  // asked for again: logged once
    EXPECT_EQ(missingLines("../../etc/passwd"), 1);
    frames(2);
    EXPECT_TRUE(fs.asked.empty());
}

TEST_F(RefusedNames, ParticleFilesAndThePicturesTheyName) {
    scene->addChild(ParticleSystem::create("../escape.plist"));
    EXPECT_EQ(missingLines("../escape.plist"), 1);

    // A pack file naming a picture outside the pack: that name is refused and
    // the system still plays, as with a missing picture.
    ParticleSystem* escape = ParticleSystem::create("escape.plist");
    scene->addChild(escape);
    EXPECT_EQ(missingLines("../../etc/shadow"), 1);
    ParticleSystem* embedded = ParticleSystem::create("escape_embedded.plist");
    scene->addChild(embedded);
    EXPECT_EQ(missingLines("/etc/hosts"), 1);
    frames(10);
    EXPECT_GT(escape->particleCount(), 0);
    EXPECT_GT(embedded->particleCount(), 0);
    expectNothingOutside(fs.asked);
    ASSERT_FALSE(fs.asked.empty());  // the pack's own files were read

    ParticleSystem::create("ok.plist");  // a sound particle file still looks at its picture
    EXPECT_TRUE(std::find(fs.asked.begin(), fs.asked.end(), "pack/ok.png") != fs.asked.end());
}

TEST_F(RefusedNames, SoundsAreSilentAndStillCounted) {
    AudioEngine& sound = Director::instance().audio();
    sound.playEffect("../sounds/pop.mp3");
    sound.playEffect("../sounds/pop.mp3", true);
    sound.playBackgroundMusic("/music/BGMusic.mp3");
    EXPECT_TRUE(audio.opened.empty());
    EXPECT_EQ(audio.musicStops, 1);  // the music before it does not play on
    EXPECT_EQ(missingLines("../sounds/pop.mp3"), 1);
    EXPECT_EQ(missingLines("/music/BGMusic.mp3"), 1);
    EXPECT_EQ(sound.played().size(), 2u);
    EXPECT_TRUE(sound.playingEffects().empty());
    sound.playEffect("pop.mp3");
    ASSERT_EQ(audio.opened.size(), 1u);
    EXPECT_EQ(audio.opened[0], "pack/pop.mp3");
}

TEST_F(RefusedNames, FontsAreNotOpened) {
    Label* label = Label::create("Hello", "../fonts/evil.ttf", 24);
    scene->addChild(label);
    frames(1);
    EXPECT_TRUE(fonts.opened.empty());
    EXPECT_EQ(missingLines("../fonts/evil.ttf"), 1);
    EXPECT_GT(label->contentSize().width, 0.f);  // laid out at its estimated size
}

}  // namespace
