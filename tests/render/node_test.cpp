// Pixel checks of the engine's drawable nodes drawn by the director through
// the GL ES 2 renderer: sprite transform and tint, the erasing stamp on a
// render texture, a half-full progress bar, the scroll view's clip and the
// particles' bounds. The window is 256 x 160 pixels showing a 256 x 160
// design frame, so design points are pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "tests/render/RenderFixture.h"

namespace tidy::render_test {
namespace {

// An asset pack in memory: pictures are stored raw ("RAW1", width, height as
// 16-bit little-endian, then RGBA) and decoded by the matching decoder.
class MemoryPack final : public eng::FileSystem, public eng::ImageDecoder {
public:
    void addPicture(const std::string& name, const eng::Image& img) {
        std::vector<uint8_t> bytes = {'R', 'A', 'W', '1', uint8_t(img.width & 0xff), uint8_t(img.width >> 8),
                                      uint8_t(img.height & 0xff), uint8_t(img.height >> 8)};
        bytes.insert(bytes.end(), img.rgba.begin(), img.rgba.end());
        files_["pack/" + name] = std::move(bytes);
    }
    void addText(const std::string& name, const std::string& text) {
        files_["pack/" + name] = std::vector<uint8_t>(text.begin(), text.end());
    }

    std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) override {
        auto it = files_.find(path);
        if (it == files_.end()) {
            reason = "no such file";
            return std::nullopt;
        }
        return it->second;
    }
    bool writeFileAtomic(const std::string&, const std::vector<uint8_t>&, std::string& reason) override {
        reason = "read-only";
        return false;
    }
    std::string moveAside(const std::string& path) override { return path; }
    bool exists(const std::string& path) override { return files_.count(path) != 0; }

    bool decode(const std::vector<uint8_t>& b, eng::Image& out, std::string& reason) override {
        if (b.size() < 8 || b[0] != 'R' || b[1] != 'A' || b[2] != 'W' || b[3] != '1') {
            reason = "not a raw picture";
            return false;
        }
        out.width = b[4] | (b[5] << 8);
        out.height = b[6] | (b[7] << 8);
        out.rgba.assign(b.begin() + 8, b.end());
        return true;
    }

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

// A picture whose top half is one colour and bottom half another.
eng::Image twoHalves(int w, int h, Rgba top, Rgba bottom) {
    eng::Image img = solidImage(w, h, bottom);
    const eng::Image upper = solidImage(w, h / 2, top);
    std::copy(upper.rgba.begin(), upper.rgba.end(), img.rgba.begin());
    return img;
}

// A white disc filling the picture, transparent around it.
eng::Image disc(int size) {
    eng::Image img = solidImage(size, size, {255, 255, 255, 0});
    const float r = size * 0.5f - 1.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
            if (dx * dx + dy * dy <= r * r) img.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = 255;
        }
    return img;
}

class NodePixels : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pack.addPicture("white.png", solidImage(40, 20, {255, 255, 255, 255}));
        pack.addPicture("brush.png", solidImage(16, 16, {255, 255, 255, 255}));
        pack.addPicture("bar.png", twoHalves(40, 100, {255, 0, 0, 255}, {0, 0, 255, 255}));
        pack.addPicture("dot.png", disc(32));

        eng::Director& d = eng::Director::instance();
        d.reset();
        eng::Director::Services services;
        services.renderer = &renderer();
        services.files = &pack;
        services.images = &pack;
        services.assetRoot = "pack";
        d.setServices(services);
        auto view = std::make_unique<eng::GLView>("render test", eng::Size(kWindowW, kWindowH));
        view->setDesignResolutionSize(kWindowW, kWindowH, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(std::move(view));
        eng::seedRandom(7);
        scene = eng::Scene::create();
        d.runWithScene(scene);
        d.step(0.f);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    eng::Image drawn() {
        eng::Director::instance().drawScene();
        return frame();
    }

    MemoryPack pack;
    eng::Scene* scene = nullptr;
};

TEST_F(NodePixels, TintedRotatedScaledHalfOpaqueSpriteLandsWhereItsTransformSays) {
    // In a layer at (20, 10): the sprite's centre lands at (128, 80).
    auto* layer = eng::Node::create();
    layer->setPosition(20, 10);
    scene->addChild(layer);
    auto* sprite = eng::Sprite::create("white.png");  // 40 x 20
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(108, 70);
    sprite->setScale(2.f);           // 80 x 40
    sprite->setRotation(30.f);       // clockwise on screen
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    layer->addChild(sprite);
    const eng::Image out = drawn();

    // Clockwise by 30 degrees: the long axis points to the lower right.
    const float a = -30.f * 3.14159265f / 180.f;
    int inside = 0;
    for (int y = 0; y < kWindowH; y += 2) {
        for (int x = 0; x < kWindowW; x += 2) {
            const float dx = x + 0.5f - 128.f, dy = y + 0.5f - 80.f;
            const float lx = dx * std::cos(a) + dy * std::sin(a);
            const float ly = -dx * std::sin(a) + dy * std::cos(a);
            const float edge = std::min(40.f - std::fabs(lx), 20.f - std::fabs(ly));
            if (std::fabs(edge) < 1.5f) continue;
            inside += edge > 0;
            const Rgba want = edge > 0 ? Rgba{128, 64, 0, 255} : Rgba{0, 0, 0, 255};
            ASSERT_TRUE(near(pixelAt(out, x, y), want)) << "at (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(inside, 500);
    // The far end of the long axis, lower right of the centre.
    EXPECT_TRUE(near(pixelAt(out, 128 + 30, 80 - 17), {128, 64, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 128 + 30, 80 + 17), {0, 0, 0, 255}));
}

TEST_F(NodePixels, ErasingStampCutsItsAlphaOutOfARenderTexture) {
    auto* canvas = eng::RenderTexture::create(64, 48);
    canvas->setPosition(128, 80);  // centred: covers 96..160 x 56..104
    scene->addChild(canvas);
    canvas->beginWithClear(1.f, 0.f, 0.f, 1.f);
    canvas->end();

    // As the toilet level does in a touch move: stamps not in the scene,
    // drawn with the erasing blend between begin and end.
    canvas->begin();
    for (int i = 0; i < 3; ++i) {
        auto* stamp = eng::Sprite::create("brush.png");
        stamp->setAnchorPoint({0.5f, 0.5f});
        stamp->setPosition(16.f + 8.f * i, 24.f);  // together they cover 8..40 x 16..32
        stamp->setBlendFunc(eng::BlendFunc::erase());
        canvas->visitInto(stamp);
    }
    canvas->end();

    eng::Image pixels;
    ASSERT_TRUE(canvas->readPixels(pixels));
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 48);
    EXPECT_EQ(pixelAt(pixels, 10, 18).a, 0);
    EXPECT_EQ(pixelAt(pixels, 38, 30).a, 0);
    EXPECT_TRUE(near(pixelAt(pixels, 44, 24), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, 20, 36), {255, 0, 0, 255}));

    // On screen the hole shows what is under the canvas, the rest stays red.
    const eng::Image out = drawn();
    EXPECT_TRUE(near(pixelAt(out, 96 + 20, 56 + 24), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 96 + 50, 56 + 24), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(out, 96 + 20, 56 + 40), {255, 0, 0, 255}));  // above the hole: upright
}

TEST_F(NodePixels, ProgressBarAtHalfShowsTheBottomHalfOfItsPictureOnly) {
    // bar.png: 40 x 100, red top half, blue bottom half.
    auto* bar = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    bar->setType(eng::ProgressTimer::Type::Bar);
    bar->setMidpoint({1.f, 0.f});
    bar->setBarChangeRate({0.f, 1.f});
    bar->setPercentage(50.f);
    bar->setPosition(128, 80);  // covers 108..148 x 30..130
    scene->addChild(bar);
    const eng::Image out = drawn();

    for (int y = 32; y < 128; y += 4) {
        for (int x = 110; x < 148; x += 6) {
            const Rgba want = y < 78 ? Rgba{0, 0, 255, 255} : Rgba{0, 0, 0, 255};
            if (std::abs(y - 80) < 3) continue;
            ASSERT_TRUE(near(pixelAt(out, x, y), want)) << "at (" << x << ", " << y << ")";
        }
    }
    EXPECT_TRUE(near(pixelAt(out, 105, 50), {0, 0, 0, 255}));
}

TEST_F(NodePixels, ScrollViewClipsItsContentToTheView) {
    auto* view = eng::ScrollView::create({100, 60});
    view->setPosition(50, 40);  // the view: 50..150 x 40..100
    view->setInnerContainerSize({100, 300});
    scene->addChild(view);
    auto* content = eng::Sprite::create("white.png");
    content->setAnchorPoint({0.f, 0.f});
    content->setPosition(-100, -100);
    content->setScale(12.f, 30.f);  // 480 x 600: far past the view on every side
    view->container()->addChild(content);
    const eng::Image out = drawn();

    EXPECT_TRUE(near(pixelAt(out, 52, 42), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixelAt(out, 147, 97), {255, 255, 255, 255}));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{47, 70}, {153, 70}, {100, 37}, {100, 103}, {5, 5}, {250, 150}}) {
        EXPECT_TRUE(near(pixelAt(out, x, y), {0, 0, 0, 255})) << "at (" << x << ", " << y << ")";
    }
}

constexpr const char* kSparks = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>200</integer>
  <key>emissionRate</key><real>200</real>
  <key>duration</key><real>-1</real>
  <key>particleLifespan</key><real>1</real>
  <key>particleLifespanVariance</key><real>0.5</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>60</real>
  <key>speed</key><real>60</real>
  <key>speedVariance</key><real>20</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-40</real>
  <key>emitterType</key><integer>0</integer>
  <key>sourcePositionVariancex</key><real>10</real>
  <key>sourcePositionVariancey</key><real>4</real>
  <key>startParticleSize</key><real>10</real>
  <key>startParticleSizeVariance</key><real>4</real>
  <key>finishParticleSize</key><real>6</real>
  <key>rotationStart</key><real>0</real>
  <key>rotationEnd</key><real>270</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.8</real>
  <key>startColorBlue</key><real>0.2</real>
  <key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real>
  <key>finishColorGreen</key><real>0.2</real>
  <key>finishColorBlue</key><real>0.2</real>
  <key>finishColorAlpha</key><real>0.8</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>dot.png</string>
</dict></plist>
)";

TEST_F(NodePixels, ParticlesDrawInsideTheirBounds) {
    pack.addText("sparks.plist", kSparks);
    auto* sparks = eng::ParticleSystem::create("sparks.plist");
    sparks->setPosition(128, 50);
    scene->addChild(sparks);
    sparks->start();
    for (int i = 0; i < 45; ++i) eng::Director::instance().step(1.f / 60.f);
    ASSERT_GT(sparks->particleCount(), 50);
    const eng::Rect bounds = sparks->nodeToWorldTransform().applyToRect(sparks->particleBounds());
    const eng::Image out = drawn();

    int lit = 0;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int y = 0; y < kWindowH; ++y) {
        for (int x = 0; x < kWindowW; ++x) {
            const Rgba p = pixelAt(out, x, y);
            if (p.r + p.g + p.b < 30) continue;
            ++lit;
            x0 = std::min(x0, float(x)), x1 = std::max(x1, x + 1.f);
            y0 = std::min(y0, float(y)), y1 = std::max(y1, y + 1.f);
            ASSERT_TRUE(x + 1 >= bounds.minX() && x <= bounds.maxX() && y + 1 >= bounds.minY() && y <= bounds.maxY())
                << "lit pixel (" << x << ", " << y << ") outside the particles' bounds";
        }
    }
    EXPECT_GT(lit, 300);
    // The drawn particles fill their bounds (they are drawn where they are).
    EXPECT_GT(x1 - x0, bounds.size.width * 0.8f);
    EXPECT_GT(y1 - y0, bounds.size.height * 0.8f);
    // Rising from the emitter at (128, 50).
    EXPECT_LT(y0, 60.f);
    EXPECT_GT(y1, 70.f);
}

}  // namespace
}  // namespace tidy::render_test
