// Pictures: sizes from the file or the manifest, the placeholder for a
// missing picture (logged once), the cache emptied under live sprites, frame
// animation, and the quad a sprite draws.
#include <algorithm>

#include "EngineTest.h"
#include "MemoryFiles.h"
#include "RecordingRenderer.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace eng;
using enginetest::EngineTest;
using enginetest::MemoryFiles;
using enginetest::RecordingRenderer;

namespace {
// The first 24 bytes of a PNG: signature and IHDR with the size; the byte
// after them is the alpha SolidDecoder gives every pixel (0: 200).
std::string pngHeader(uint32_t w, uint32_t h, uint8_t alpha = 0) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length is given because the text starts with zero bytes, which would otherwise end it at
    // once.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Highest byte first, so a width of 90 fills bytes 16 to 19 with 0, 0, 0, 90; the height
    // follows in bytes 20 to 23.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    // The alpha lands at index 24, right behind the height, where SolidDecoder looks for it.
    return s + static_cast<char>(alpha) + std::string(15, '\0');
}

// Stands in for a real decoder: it takes the size from the header and fills the picture with one
// value, so tests control size and alpha without real image data.
struct SolidDecoder : ImageDecoder {
    bool decode(const std::vector<uint8_t>& bytes, Image& out, std::string& reason) override {
        // The second byte tells a PNG from junk.png, whose second byte is 'o'.
        if (bytes.size() < 24 || bytes[1] != 'P') {
            reason = "not a PNG";
            return false;
        }
        // The lower two bytes are enough for the sizes used here, up to 65535.
        out.width = (bytes[18] << 8) | bytes[19];
        out.height = (bytes[22] << 8) | bytes[23];
        out.rgba.assign(static_cast<size_t>(out.width * out.height * 4), 200);
        // An alpha of 200 makes a see-through picture and 255 an opaque one; the choice between
        // blending and not blending in the last test rests on this.
        const uint8_t alpha = bytes[24] != 0 ? bytes[24] : 200;
        // Starts at the fourth byte of the first pixel and goes on by whole pixels, so colours
        // keep 200.
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = alpha;
        return true;
    }
};

class Pictures : public EngineTest {
protected:
    void SetUp() override {
        // The base comes first: it resets the director, and the services are set on the director
        // afterwards.
        EngineTest::SetUp();
        // Name, width and height, parted by tabs. missing.png is listed but has no file, and the
        // line without tabs is there to be reported as malformed.
        fs.put("pack/manifest.txt",
               "Toilet_BG.png\t1136\t640\nmissing.png\t30\t20\nbroken line\n"
               "shrunk.png\t500\t1030\nshrunk_decoded.png\t500\t1030\n");
        // Two names for the same mismatch, so the round with a decoder loads its picture anew
        // instead of finding the one from the header round.
        fs.put("pack/shrunk.png", pngHeader(3, 3));
        fs.put("pack/shrunk_decoded.png", pngHeader(3, 3));
        fs.put("pack/Toilet_Germ_1.png", pngHeader(90, 70));
        fs.put("pack/frame2.png", pngHeader(10, 12));
        fs.put("pack/junk.png", "not a picture at all, not at all");
        fs.put("pack/opaque.png", pngHeader(40, 30, 255));
        // No decoder or renderer is set here. Sizes then come from the file header, and tests that
        // need pixels or quads add them and set the services again.
        services.files = &fs;
        services.assetRoot = "pack";
        Director::instance().setServices(services);
    }
    // Members, so they outlive the scenes freed in TearDown.
    MemoryFiles fs;
    SolidDecoder decoder;
    RecordingRenderer renderer;
    Director::Services services;
};
}  // namespace

TEST_F(Pictures, SizeComesFromThePicture) {
    Sprite* s = Sprite::create("Toilet_Germ_1.png");
    scene->addChild(s);
    EXPECT_EQ(s->contentSize(), Size(90, 70));
    EXPECT_FALSE(s->texture()->placeholder);
    // A texture rectangle gives the sprite its size; setting another picture drops the rectangle
    // and takes that picture's full size.
    s->setTextureRect({10, 10, 20, 30});
    EXPECT_EQ(s->contentSize(), Size(20, 30));
    s->setTexture("frame2.png");
    EXPECT_EQ(s->contentSize(), Size(10, 12));
    EXPECT_TRUE(logged("malformed"));  // the manifest's broken line
}

TEST_F(Pictures, MissingOrBrokenPictureIsLoggedOnceAndStandsInAtItsManifestSize) {
    Sprite* a = Sprite::create("missing.png");
    Sprite* b = Sprite::create("missing.png");
    Sprite* c = Sprite::create("junk.png");
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    EXPECT_EQ(a->contentSize(), Size(30, 20));
    EXPECT_TRUE(a->texture()->placeholder);
    // junk.png is not in the manifest either, so the placeholder has its default size.
    EXPECT_EQ(c->contentSize(), Size(64, 64));
    int missingLines = 0;
    // Counts the lines that begin with this text; the reason after the bracket is left open. Two
    // sprites share the picture, yet one line is expected.
    for (const auto& l : logs) missingLines += l.rfind("missing asset: missing.png (", 0) == 0;
    EXPECT_EQ(missingLines, 1);
    EXPECT_TRUE(logged("missing asset: junk.png (not a PNG picture)"));
}

// A readable picture of another size than the manifest's is taken as broken:
// its sprite keeps the manifest's box (every hit and layout is made for it),
// whether the size comes from the header or from decoding.
TEST_F(Pictures, APictureOfAnotherSizeThanTheManifestsStandsInAtTheManifestSize) {
    // The header round has to come first, because the decoder and renderer set in the second stay
    // in the services.
    for (const char* file : {"shrunk.png", "shrunk_decoded.png"}) {
        SCOPED_TRACE(file);
        const bool decoded = std::string(file) == "shrunk_decoded.png";
        if (decoded) {
            services.images = &decoder;
            services.renderer = &renderer;
            Director::instance().setServices(services);
        }
        Sprite* a = Sprite::create(file);
        Sprite* b = Sprite::create(file);
        scene->addChild(a);
        scene->addChild(b);
        EXPECT_EQ(a->contentSize(), Size(500, 1030));
        EXPECT_TRUE(a->texture()->placeholder);
        const std::string line = std::string("missing asset: ") + file +
                                 " (the picture is 3 x 3, the pack's manifest gives 500 x 1030)";
        // Compares whole lines, so the reason and both sizes must match, and the second sprite
        // must add no line of its own.
        EXPECT_EQ(std::count(logs.begin(), logs.end(), line), 1);
    }
    frames(1);  // drawn: the checker goes up at the manifest's size
    ASSERT_FALSE(renderer.uploads.empty());
    // The sprites of both rounds are still in the scene. An upload of 3 x 3 would mean that the
    // rejected picture had been used.
    for (const Image& up : renderer.uploads) EXPECT_EQ(Size(float(up.width), float(up.height)), Size(500, 1030));
}

TEST_F(Pictures, EmptyingTheCacheKeepsPicturesThatSpritesShow) {
    Sprite* shown = Sprite::create("Toilet_Germ_1.png");
    scene->addChild(shown);
    Sprite* gone = Sprite::create("frame2.png");
    scene->addChild(gone);
    gone->removeFromParent();
    // The removed sprite lives until the frame ends and holds its picture until then, so the cache
    // may be emptied only after this step.
    frames(1);
    TextureCache& cache = Director::instance().textureCache();
    cache.removeAllTextures();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.find("frame2.png"), nullptr);
    ASSERT_EQ(cache.find("Toilet_Germ_1.png"), shown->texture());
    EXPECT_EQ(shown->texture()->width, 90);  // still valid (ASan)
    const int readsBefore = fs.reads;
    Sprite::create("frame2.png");
    // Exactly one read more: the picture had really left the cache, and loading it again takes a
    // single read.
    EXPECT_EQ(fs.reads, readsBefore + 1);  // loaded again
}

// At 0.1 s each, a picture lasts 6 frames of 1/60 s. The checks come after 1, 7 and 12 frames: in
// the first picture, in the second, and when the 0.2 s are over. A missing picture takes its turn
// like the others, and restoring brings back the size along with the file.
TEST_F(Pictures, AnimateShowsEachFrameThenRestores) {
    Sprite* s = Sprite::create("Toilet_Germ_1.png");
    scene->addChild(s);
    Animation anim;
    anim.frames = {"frame2.png", "missing.png"};
    anim.delayPerUnit = 0.1f;
    anim.restoreOriginalFrame = true;
    s->runAction(animate(anim));
    frames(1);
    EXPECT_EQ(s->file(), "frame2.png");
    frames(6);
    EXPECT_EQ(s->file(), "missing.png");
    frames(5);
    EXPECT_EQ(s->numberOfRunningActions(), 0);
    EXPECT_EQ(s->file(), "Toilet_Germ_1.png");
    EXPECT_EQ(s->contentSize(), Size(90, 70));
}

TEST_F(Pictures, SpriteDrawsOneQuadWithFlipTintAndBlend) {
    services.images = &decoder;
    services.renderer = &renderer;
    Director::instance().setServices(services);
    Node* parent = child();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Sprite* s = Sprite::create("Toilet_Germ_1.png");
    parent->addChild(s);
    s->setPosition(100, 100);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setFlippedX(true);
    s->setColor({255, 0, 0});
    s->setOpacity(254);
    s->setBlendFunc(BlendFunc::erase());
    // A second sprite that must add neither a quad nor an upload, so the counts of one below also
    // cover invisible nodes.
    Sprite* hidden = Sprite::create("frame2.png");
    hidden->setVisible(false);
    scene->addChild(hidden);
    frames(1);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& q = renderer.draws[0];
    EXPECT_NE(q.texture, 0u);
    EXPECT_EQ(q.blend, BlendFunc::erase());
    ASSERT_EQ(q.vertices.size(), 4u);
    // Corner 0 is bottom left and corner 3 top right. The 90 x 70 picture centred on (100, 100)
    // reaches 45 to each side and 35 up and down: 55 to 145 and 65 to 135.
    const Vertex& bl = q.vertices[0];
    const Vertex& tr = q.vertices[3];
    EXPECT_FLOAT_EQ(bl.x, 55);
    EXPECT_FLOAT_EQ(bl.y, 65);
    EXPECT_FLOAT_EQ(tr.x, 145);
    EXPECT_FLOAT_EQ(tr.y, 135);
    // The flip swaps the texture coordinates and leaves the corners in place.
    EXPECT_FLOAT_EQ(bl.u, 1);  // flipped
    EXPECT_FLOAT_EQ(bl.v, 1);  // rows run top to bottom
    EXPECT_EQ(bl.r, 255);
    EXPECT_EQ(bl.g, 0);
    // Own opacity times the parent's, in whole numbers: 254 * 128 / 255 = 127. The tint's red
    // stays 255, so the colour is not scaled by it here.
    EXPECT_EQ(bl.a, 254 * 128 / 255);
    EXPECT_EQ(renderer.uploads.size(), 1u);
    EXPECT_EQ(renderer.world, Rect(0, 0, 1136, 640));
}

TEST_F(Pictures, FadeDrawsAColourQuadOverTheScene) {
    services.renderer = &renderer;
    Director::instance().setServices(services);
    Director::instance().replaceSceneWithFade(Scene::create(), 1.f, Color3B::black());
    frames(16);  // a quarter second into the fade
    ASSERT_FALSE(renderer.draws.empty());
    // The last quad of the frame, as the fade has to cover whatever the scene drew. It has no
    // texture, only a colour.
    const auto& q = renderer.draws.back();
    EXPECT_EQ(q.texture, 0u);
    // The cover goes from 0 to 255 in the first half second, 8.5 a frame, and is half way at a
    // quarter second. A tolerance of 6 is less than one frame's step, so a fade that is one frame
    // off fails.
    EXPECT_NEAR(q.vertices[0].a, 127, 6);
    // 61 frames in all, past the one second of the fade; the new scene is empty, so nothing is
    // left to draw.
    frames(45);
    EXPECT_TRUE(renderer.draws.empty());
    const int drawn = renderer.frames;
    Director::instance().setDrawEachFrame(false);
    frames(3);
    EXPECT_EQ(renderer.frames, drawn);
    Director::instance().drawScene();  // a shot still draws
    EXPECT_EQ(renderer.frames, drawn + 1);
}

// What the sprite hands the renderer, case by case: nothing when it cannot
// show, an opaque picture at full opacity under the usual blend without
// blending; with culling off (the frame comparison) always the quad as it is.
TEST_F(Pictures, SpritesThatCannotShowAreLeftOutAndOpaqueOnesDrawWithoutBlending) {
    services.images = &decoder;
    services.renderer = &renderer;
    Director::instance().setServices(services);
    // The second factor is Zero, so what lies below is not kept by itself. A quad at opacity 0
    // still changes the picture and must not be left out.
    constexpr BlendFunc multiply{blend::DstColor, blend::Zero};
    struct Case {
        const char* name;
        const char* file;
        uint8_t opacity;
        BlendFunc blend;
        int parent;          // -1: in the scene; else a parent at this opacity
        bool cascade;        // the parent passes its opacity down
        bool drawn;
        BlendFunc drawnWith;
    };
    const BlendFunc usual = BlendFunc::alphaPremultiplied();
    // At alpha 255 the usual blends take the source whole and nothing from below, which equals a
    // plain copy. At 254 a share of 1/255 still shows through, and adding keeps all of what is
    // below, so both need blending. A parent's opacity counts only if it cascades: 128 makes an
    // opaque picture see-through, while 0 without cascading changes nothing.
    const Case cases[] = {
        {"opaque picture", "opaque.png", 255, usual, -1, false, true, BlendFunc::opaque()},
        {"opaque picture, straight-alpha blend", "opaque.png", 255, {blend::SrcAlpha, blend::OneMinusSrcAlpha}, -1, false, true, BlendFunc::opaque()},
        {"opaque picture at 254", "opaque.png", 254, usual, -1, false, true, usual},
        {"opaque picture, added", "opaque.png", 255, BlendFunc::additive(), -1, false, true, BlendFunc::additive()},
        {"see-through picture", "Toilet_Germ_1.png", 255, usual, -1, false, true, usual},
        {"at opacity 0", "opaque.png", 0, usual, -1, false, false, usual},
        {"at opacity 0, multiplied (it paints)", "opaque.png", 0, multiply, -1, false, true, multiply},
        {"under a cascading parent at 0", "opaque.png", 255, usual, 0, true, false, usual},
        {"under a cascading parent at 128", "opaque.png", 255, usual, 128, true, true, usual},
        {"under a parent at 0 that does not cascade", "opaque.png", 255, usual, 0, false, true, BlendFunc::opaque()},
    };
    for (bool culling : {true, false}) {
        Director::instance().setCulling(culling);
        for (const Case& c : cases) {
            Node* holder = scene;
            if (c.parent >= 0) {
                holder = child();
                holder->setOpacity(uint8_t(c.parent));
                holder->setCascadeOpacityEnabled(c.cascade);
            }
            Sprite* s = Sprite::create(c.file);
            s->setOpacity(c.opacity);
            s->setBlendFunc(c.blend);
            holder->addChild(s);
            frames(1);
            // With culling off the drawn and drawnWith columns do not apply: each case gives one
            // quad with the blend the sprite was set to.
            const bool drawn = culling ? c.drawn : true;
            // ASSERT, because the next check reads draws[0].
            ASSERT_EQ(renderer.draws.size(), drawn ? 1u : 0u) << c.name << (culling ? "" : ", culling off");
            if (drawn) {
                EXPECT_EQ(renderer.draws[0].blend, culling ? c.drawnWith : c.blend) << c.name;
            }
            (c.parent >= 0 ? holder : s)->removeFromParent();
        }
    }
    // The director is a single instance shared by the tests, so the setting is put back.
    Director::instance().setCulling(true);
}
