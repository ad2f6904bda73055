// ParticleSystem: reading particle files, emission over time, stop / reset,
// where particles are when the system moves, bad files, drawing.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "engine/WidgetsParticleConfig.h"
#include "WidgetsTestSupport.h"

namespace {

using eng::ParticleSystem;
using eng::Rect;
using widgets_test::WidgetsTest;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> fixture(const std::string& name) {
    std::string reason;
    return *widgets_test::DiskFiles().readFile(std::string(TIDY_WIDGETS_FIXTURES) + "/" + name, reason);
}

// Hands back a 2 x 2 picture and remembers the bytes it was given.
class RecordingDecoder final : public eng::ImageDecoder {
public:
    // Holds the input of the latest decode only; each call overwrites it.
    std::vector<uint8_t> lastBytes;
    bool decode(const std::vector<uint8_t>& bytes, eng::Image& out, std::string&) override {
        lastBytes = bytes;
        out.width = out.height = 2;
        // 2 x 2 pixels at 4 bytes each make the 16 bytes.
        out.rgba.assign(16, 255);
        return true;
    }
};

class ParticlesTest : public WidgetsTest {
protected:
    // burst.plist: 10 particles a second for 1 s, each living 5 s, at most 50.
    ParticleSystem* makeBurst(eng::Vec2 at = {300, 200}) {
        // No frame is run here, so a test can still change the duration or position type before
        // the first particle is born, and its clock starts at its own first run or step.
        auto* system = ParticleSystem::create("burst.plist");
        system->setPosition(at);
        scene->addChild(system);
        return system;
    }
    RecordingDecoder decoder;
};

TEST_F(ParticlesTest, ReadsTheDesignersKeys) {
    std::string reason;
    const auto burst = eng::widgets::parseParticleConfig(fixture("burst.plist"), reason);
    ASSERT_TRUE(burst) << reason;
    EXPECT_EQ(burst->maxParticles, 50);
    EXPECT_FLOAT_EQ(burst->emissionRate, 10);
    EXPECT_FLOAT_EQ(burst->duration, 1);
    EXPECT_FLOAT_EQ(burst->life, 5);
    EXPECT_FLOAT_EQ(burst->angle, 90);
    EXPECT_FLOAT_EQ(burst->angleVar, 10);
    EXPECT_FLOAT_EQ(burst->speedVar, 5);
    EXPECT_EQ(burst->gravity, eng::Vec2(0, -10));
    EXPECT_EQ(burst->positionVar, eng::Vec2(4, 4));
    EXPECT_EQ(burst->startColor, (eng::Color4F{1, 0.5f, 0.25f, 1}));
    EXPECT_FLOAT_EQ(burst->endColor.a, 0);
    EXPECT_FLOAT_EQ(burst->endSize, -1);
    EXPECT_FLOAT_EQ(burst->endSpin, 180);
    EXPECT_EQ(burst->blend, (eng::BlendFunc{eng::blend::SrcAlpha, eng::blend::One}));
    EXPECT_FALSE(burst->radial);

    std::string embedded;
    // The optional last argument receives the picture data carried inside the file. The name of
    // the picture is still reported in textureFile, so a caller can try the pack first.
    const auto radial = eng::widgets::parseParticleConfig(fixture("embedded.plist"), reason, &embedded);
    ASSERT_TRUE(radial) << reason;
    EXPECT_TRUE(radial->radial);
    EXPECT_FLOAT_EQ(radial->maxRadius, 50);
    EXPECT_FLOAT_EQ(radial->emissionRate, 10);  // none given: maxParticles / particleLifespan
    EXPECT_FLOAT_EQ(radial->duration, -1);
    EXPECT_EQ(radial->textureFile, "not_in_the_pack.png");
    EXPECT_FALSE(embedded.empty());
}

// Each row breaks one thing, and the reason has to name the key or the part at fault. The last row
// is a well-formed number too large for a float, which must be refused instead of becoming
// infinity.
TEST_F(ParticlesTest, FilesThatAreNoParticleDefinitionAreRejectedWithAReason) {
    struct Case {
        const char* text;
        const char* reasonHas;
    };
    constexpr Case kCases[] = {
        {"not xml at all <", "XML"},
        {"<plist><array/></plist>", "<dict>"},
        {"<plist><dict><key>angle</key><real>1</real></dict></plist>", "maxParticles"},
        {"<plist><dict><key>maxParticles</key></dict></plist>", "no value"},
        {"<plist><dict><key>maxParticles</key><real>10</real><key>speed</key><real>fast</real></dict></plist>",
         "speed"},
        {"<plist><dict><key>maxParticles</key><real>10</real><key>angle</key><string>up</string></dict></plist>",
         "angle"},
        {"<plist><dict><key>maxParticles</key><real>1e999</real></dict></plist>", "maxParticles"},
    };
    for (const Case& c : kCases) {
        std::string reason;
        EXPECT_FALSE(eng::widgets::parseParticleConfig(bytesOf(c.text), reason)) << c.text;
        EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << c.text << " -> " << reason;
    }
}

// The total must not depend on how the rate divides into frames: 140 a second is 2.33 particles a
// frame, and over 21 frames the fractions have to add up to exactly 49. The count is read as soon
// as emission ends, so it equals the number emitted only while no particle has died.
TEST_F(ParticlesTest, AFiniteDurationEmitsRateTimesDurationParticles) {
    struct Case {
        const char* file;
        int expected;
    };
    // burst: 10 / s for 1 s; pop: 140 / s for 0.35 s (a reward pop), 21 frames
    constexpr Case kCases[] = {{"burst.plist", 10}, {"pop.plist", 49}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        auto* system = ParticleSystem::create(c.file);
        scene->addChild(system);
        int frames = 0;
        // The limit of 600 frames, 10 s, ends the loop even if the system stays active; the count
        // below is then still checked.
        while (system->isActive() && frames < 600) {
            eng::Director::instance().step(1.f / 60.f);
            ++frames;
        }
        EXPECT_EQ(system->particleCount(), c.expected);
        system->removeFromParent();
    }
}

TEST_F(ParticlesTest, EmissionFollowsTheClockThenTheParticlesDieOut) {
    auto* system = makeBurst();
    // Half a second at 10 a second gives 5 particles, and the full second gives the other 5 and
    // ends emission by itself.
    run(0.5f);
    EXPECT_EQ(system->particleCount(), 5);
    EXPECT_TRUE(system->isActive());
    run(0.5f);
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_FALSE(system->isActive());
    // At 3 s even the first particle is younger than its 5 s, so the count has to hold at 10.
    run(2.f);
    EXPECT_EQ(system->particleCount(), 10);
    run(3.1f);  // the last one was born at 1 s and lives 5 s
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(system->parent(), scene);  // not removed unless asked
}

TEST_F(ParticlesTest, StopEndsEmissionWhileLiveParticlesRunTheirCourse) {
    auto* system = makeBurst();
    // A duration of -1 removes the end at 1 s, so the system is still emitting when stop is called
    // and the test sees the effect of stop alone.
    system->setDuration(-1);
    run(1.f);
    ASSERT_EQ(system->particleCount(), 10);
    system->stop();
    EXPECT_FALSE(system->isActive());
    run(1.f);
    EXPECT_EQ(system->particleCount(), 10);
    // 6.1 s have passed in all, while the last particle was born by 1 s and dies by 6 s. A start
    // after that emits afresh, 5 particles in half a second.
    run(4.1f);
    EXPECT_EQ(system->particleCount(), 0);
    system->start();
    run(0.5f);
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(ParticlesTest, LiveParticlesNeverExceedMaxParticles) {
    auto* system = makeBurst();
    system->setDuration(-1);
    int most = 0;
    // 12 s is more than twice the 5 s life, so the limit is checked both while the system fills up
    // and while new particles replace dead ones.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        eng::Director::instance().step(1.f / 60.f);
        most = std::max(most, system->particleCount());
    }
    EXPECT_EQ(most, 50);

    // A lower limit set by the game: the extra live particles go at once and
    // no more are emitted than it allows.
    system->setTotalParticles(10);
    EXPECT_EQ(system->totalParticles(), 10);
    EXPECT_EQ(system->particleCount(), 10);
    most = 0;
    // At 10 a second, 4 s would bring 40 more particles if the lowered limit were applied just
    // once to the live ones and not to emission as well.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        eng::Director::instance().step(1.f / 60.f);
        most = std::max(most, system->particleCount());
    }
    EXPECT_EQ(most, 10);
}

TEST_F(ParticlesTest, AParkedSystemMovedAndResetEmitsAtItsNewPlace) {
    auto* system = makeBurst({100000, 100000});
    run(0.5f);
    ASSERT_EQ(system->particleCount(), 5);

    // Free particles stay where they were born when the system moves.
    system->setPosition(200, 100);
    // The bounds are measured from the system's own position. Particles born near x = 100000 lie
    // about 99800 to the right of a system now at x = 200, which is why the limit is 99000.
    EXPECT_GT(system->particleBounds().minX(), 99000.f);

    system->resetSystem();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isActive());
    run(0.2f);
    ASSERT_EQ(system->particleCount(), 2);
    // The 2 particles born in 0.2 s after the reset lie around the origin of the bounds, that is,
    // around the new place. One left over from the old place would stretch the box by tens of
    // thousands of points.
    const Rect near = system->particleBounds();
    EXPECT_GT(near.minX(), -30.f);
    EXPECT_LT(near.maxX(), 30.f);
    EXPECT_GT(near.minY(), -30.f);
    EXPECT_LT(near.maxY(), 30.f);
}

TEST_F(ParticlesTest, GroupedParticlesMoveWithTheSystem) {
    auto* system = makeBurst({100000, 100000});
    // Set before the first frame, so the particles are born as grouped ones. The same move as in
    // the parked system's test then leaves the bounds around zero, not near 99800.
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    run(0.5f);
    system->setPosition(200, 100);
    const Rect r = system->particleBounds();
    EXPECT_GT(r.minX(), -30.f);
    EXPECT_LT(r.maxX(), 30.f);
}

TEST_F(ParticlesTest, RadialParticlesCircleInFromMaxRadiusToMinRadius) {
    auto* system = ParticleSystem::create("embedded.plist");
    scene->addChild(system);
    run(0.1f);
    const Rect early = system->particleBounds();
    ASSERT_GT(system->particleCount(), 0);
    // born on the 50-point circle, 4 points wide
    EXPECT_LE(std::max({-early.minX(), early.maxX(), -early.minY(), early.maxY()}), 52.5f);
    EXPECT_GE(std::max({-early.minX(), early.maxX(), -early.minY(), early.maxY()}), 45.f);
    // Without the stop, new particles on the outer circle would keep the bounds wide and hide the
    // ones that have moved inwards.
    system->stop();
    run(1.85f);  // the first ones are near the end of their 2 s
    const Rect late = system->particleBounds();
    EXPECT_LT(std::max({-late.minX(), late.maxX(), -late.minY(), late.maxY()}), 45.f);
}

TEST_F(ParticlesTest, SeededRunsRepeat) {
    const auto boundsOfRun = [this] {
        // The seed is set again for each run because the particles draw from the shared random
        // generator. The first system is removed before the second run so that it takes no numbers
        // from that sequence.
        eng::seedRandom(99);
        auto* system = makeBurst();
        run(0.5f);
        const Rect r = system->particleBounds();
        system->removeFromParent();
        return r;
    };
    const Rect first = boundsOfRun();
    EXPECT_EQ(boundsOfRun(), first);
}

TEST_F(ParticlesTest, MissingOrBrokenFilesAreLoggedOnceAndEmitNothing) {
    struct Case {
        const char* file;
        const char* reasonHas;
    };
    constexpr Case kCases[] = {{"no_such_effect.plist", "no such file"}, {"broken.plist", "maxParticles"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // The second copy asks for the same bad file and must add no log line. The reset is there
        // because it would restart emission in a system with a good file.
        for (int copy = 0; copy < 2; ++copy) {
            auto* system = ParticleSystem::create(c.file);
            scene->addChild(system);
            system->resetSystem();
            run(0.5f);
            EXPECT_EQ(system->particleCount(), 0);
            EXPECT_FALSE(system->isActive());
        }
        EXPECT_EQ(countLogs(std::string("missing asset: ") + c.file), 1);
        EXPECT_EQ(countLogs(c.reasonHas), 1);
    }
}

TEST_F(ParticlesTest, AutoRemoveTakesTheFinishedSystemOutOfTheScene) {
    auto* system = makeBurst();
    system->setAutoRemoveOnFinish(true);
    // Emission ends at 1 s and the last particle lives until 6 s, so the system must still be in
    // the scene at 5 s and be gone by 6.2 s.
    run(5.f);
    EXPECT_EQ(scene->children().size(), 1u);
    run(1.2f);
    EXPECT_TRUE(scene->children().empty());
}

// Leaving a level empties the texture cache of what nothing shows; a particle
// system still running (the level is drawn until the next scene) shows its
// picture, so the picture stays until the system goes.
TEST_F(ParticlesTest, ASystemKeepsItsPictureInTheCacheWhileItLives) {
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    auto* system = ParticleSystem::create("pictured.plist");  // "sparkle.png": a checker here
    scene->addChild(system);
    // No frame has run yet, so the picture has to be held from creation on, not from the first
    // draw. It was also loaded before the renderer was set, and must still be drawn with a real
    // texture id.
    cache.removeUnusedTextures();
    ASSERT_NE(cache.find("sparkle.png"), nullptr);
    useRenderer();
    run(0.5f);
    ASSERT_FALSE(renderer.draws.empty());
    EXPECT_NE(renderer.draws.back().texture, 0u);

    system->removeFromParent();
    run(1.f / 60.f);  // a removed node is freed at the end of the frame
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.find("sparkle.png"), nullptr);
}

TEST_F(ParticlesTest, AnEmbeddedPictureIsUnpackedWhenThePackLacksTheNamedOne) {
    // The decoder is put into the services before useRenderer, because that call hands them to the
    // director. Both must be in place before create, which decodes the picture at once.
    services.images = &decoder;
    useRenderer();
    auto* system = ParticleSystem::create("embedded.plist");
    scene->addChild(system);

    // The 8-byte PNG signature followed by 40 copies of a 22-character text, 888 bytes in all. It
    // is no real picture, but the recording decoder accepts any bytes, so the test compares
    // exactly what was unpacked.
    std::string expected = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < 40; ++i) expected += "tidy-home embedded dot";
    EXPECT_EQ(std::string(decoder.lastBytes.begin(), decoder.lastBytes.end()), expected);
    EXPECT_EQ(countLogs("not_in_the_pack.png"), 0);

    run(0.5f);
    ASSERT_FALSE(renderer.draws.empty());
    EXPECT_NE(renderer.draws.back().texture, 0u);
}

TEST_F(ParticlesTest, DrawsOneQuadPerParticleAroundTheSystemWithItsBlend) {
    useRenderer();
    auto* system = makeBurst({300, 200});
    run(0.5f);
    ASSERT_FALSE(renderer.draws.empty());
    // The last draw belongs to the latest frame, so its vertices match the current particle count:
    // 5 particles, 20 vertices. Unlike the bounds, vertices are in world space and lie around
    // (300, 200).
    const auto& last = renderer.draws.back();
    EXPECT_EQ(last.vertices.size(), size_t(system->particleCount()) * 4);
    EXPECT_EQ(last.blend, (eng::BlendFunc{eng::blend::SrcAlpha, eng::blend::One}));
    EXPECT_NE(last.texture, 0u);  // the soft dot: the file names no picture
    for (const eng::Vertex& v : last.vertices) {
        EXPECT_NEAR(v.x, 300.f, 30.f);
        EXPECT_NEAR(v.y, 200.f, 30.f);
    }
}

}  // namespace
