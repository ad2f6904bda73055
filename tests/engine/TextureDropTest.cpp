// Emptying the texture cache while a level still runs (it is left and drawn a
// moment longer): once its scene is gone, so are the pictures it showed and
// those it loaded meanwhile (an animation's next frame); the next scene's stay.
#include "EngineTest.h"
#include "MemoryFiles.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace eng;
using enginetest::EngineTest;
using enginetest::MemoryFiles;

namespace {

std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    return s + std::string(16, '\0');
}

class CacheEmptiedInALevel : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"level_bg.png", "jet_1.png", "jet_2.png", "map.png"}) fs.put(std::string("pack/") + name, pngHeader(8, 8));
        services.files = &fs;
        services.assetRoot = "pack";
        Director::instance().setServices(services);
    }
    MemoryFiles fs;
    Director::Services services;
};

TEST_F(CacheEmptiedInALevel, ThePicturesOfTheLevelGoWithItsScene) {
    TextureCache& cache = Director::instance().textureCache();
    scene->addChild(Sprite::create("level_bg.png"));
    Sprite* jet = Sprite::create("jet_1.png");
    scene->addChild(jet);
    Animation jetFrames;
    jetFrames.frames = {"jet_1.png", "jet_2.png"};
    jetFrames.delayPerUnit = 0.1f;
    jet->runAction(repeatForever(animate(jetFrames)));
    frames(3);

    cache.removeAllTextures();  // the leave button
    ASSERT_NE(cache.find("level_bg.png"), nullptr);  // still shown
    frames(20);                                     // the level is drawn on, its jet flips frames
    EXPECT_NE(cache.find("jet_1.png"), nullptr);
    EXPECT_NE(cache.find("jet_2.png"), nullptr);

    Scene* map = Scene::create();
    map->addChild(Sprite::create("map.png"));
    Director::instance().replaceScene(map);
    frames(2);
    EXPECT_EQ(cache.names(), std::vector<std::string>{"map.png"});

    // Later frames and later changes of scene keep what is shown.
    frames(5);
    Scene* again = Scene::create();
    again->addChild(Sprite::create("level_bg.png"));
    Director::instance().replaceScene(again);
    frames(2);
    EXPECT_EQ(cache.names(), (std::vector<std::string>{"level_bg.png", "map.png"}));
}

}  // namespace
