// The launch handler's screen fitting, the design rules that follow from it,
// the first-run defaults and the view-scale squeeze.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "app/AppShell.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "game/Design.h"
#include "game/Globals.h"
#include "game/NativeBridge.h"

namespace {

// Files in memory: enough for the settings store.
class MemoryFiles : public eng::FileSystem {
public:
    // Keyed by the exact path string with no folders or normalising, so a test must ask for the
    // same spelling the engine wrote.
    std::map<std::string, std::vector<uint8_t>> files;
    std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) override {
        auto it = files.find(path);
        // A missing file gives nullopt and a reason, while a stored file with no bytes still comes
        // back as an engaged, empty vector.
        if (it == files.end()) { reason = "no such file"; return std::nullopt; }
        return it->second;
    }
    // Replaces the whole entry and cannot fail, so the reason argument is left unnamed.
    bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string&) override {
        files[path] = bytes;
        return true;
    }
    // Copies the bytes under the new name, replacing an earlier ".broken" copy, then erases the
    // original so that exists(path) turns false.
    std::string moveAside(const std::string& path) override {
        files[path + ".broken"] = files[path];
        files.erase(path);
        return path + ".broken";
    }
    bool exists(const std::string& path) override { return files.count(path) != 0; }
};

// These globals outlast a test, so each one starts from values the launch must visibly change: the
// spacing starts at 0 and must become 60, and music starts on, so an off state can only have come
// from the store.
void resetGlobals() {
    screenSize = CurscreenSize = {0, 0};
    deviceResolutionSize = ViewResolutionSize = {1136, 640};
    designResolutionScale = deviceResolutionScale = 0;
    GameLayerPositionX = GameLayerPositionY = 0;
    LongdeviceScaleXDiff = LongdeviceScaleYDiff = 0;
    isMusicOn = isSoundOn = true;
    SECOND_AFTER_AD = 0;
}

class Launch : public ::testing::Test {
protected:
    // The Director holds only a raw pointer to this. As a member it lives until after TearDown has
    // reset the Director.
    MemoryFiles files;
    // The order matters: the reset clears what an earlier test left behind, then the services go
    // in, then the settings are opened on the memory files. With the settings open before the test
    // body runs, a test can store keys ahead of launch().
    void SetUp() override {
        eng::Director::instance().reset();
        resetGlobals();
        eng::Director::Services services;
        services.files = &files;
        eng::Director::instance().setServices(services);
        eng::Director::instance().settings().open(&files, "settings");
    }
    void TearDown() override { eng::Director::instance().reset(); }

    // The view has to be installed before the handler runs, since the frame size reaches it
    // through the Director. The shell dies on return, so tests judge a launch by what it leaves in
    // the globals, the settings and the Director.
    void launch(float w, float h) {
        eng::Director::instance().setOpenGLView(std::make_unique<eng::GLView>("tumbleway", eng::Size(w, h)));
        AppShell shell;
        EXPECT_TRUE(shell.applicationDidFinishLaunching());
    }
};

// One device frame and the fit expected for it. For 2160x1080 the ratio 2 is wider than 1.775, so
// the height is held at 640 and the view becomes 2160 * 640 / 1080 = 1280 wide. The offset is half
// the surplus, (1280 - 1136) / 2 = 72, and a surplus of 144 earns the inset.
struct Screen {
    float w, h;
    // The offset is measured against the landscape frame even on an upright device: 1080x2160
    // gives a view 2272 high and an offset of (2272 - 640) / 2 = 816.
    float viewW, viewH, offsetX, offsetY, insetX, insetY;
    // The upright row swaps these to 640x1136; every other row keeps 1136x640.
    float screenW, screenH;
};

// 35 points more than the frame is not enough for an inset: the comparison is strict.
constexpr Screen kScreens[] = {
    {1136, 640, 1136, 640, 0, 0, 0, 0, 1136, 640},
    {2160, 1080, 1280, 640, 72, 0, 35, 0, 1136, 640},
    {2048, 1536, 1136, 852, 0, 106, 0, 33, 1136, 640},
    {1920, 1080, 1137.7778f, 640, 0.8889f, 0, 0, 0, 1136, 640},
    {1080, 2160, 1136, 2272, 0, 816, 0, 35, 640, 1136},
    {1171, 640, 1171, 640, 17.5f, 0, 0, 0, 1136, 640},     // exactly 35 wider: no inset
    {1172, 640, 1172, 640, 18, 0, 35, 0, 1136, 640},       // 36 wider: inset
    {1136, 675, 1136, 675, 0, 17.5f, 0, 0, 1136, 640},     // exactly 35 taller: no inset
    {1136, 676, 1136, 676, 0, 18, 0, 33, 1136, 640},
};

TEST_F(Launch, FitsEveryScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        // GoogleTest calls SetUp once per test, not per row. Calling it again keeps the offsets
        // and insets of one screen from passing for the next one's. The memory files are not
        // cleared between rows.
        SetUp();
        launch(s.w, s.h);
        // Fitted sizes can be fractions, such as 1920 * 640 / 1080 = 1137.7778, hence the
        // tolerance. The insets and screen sizes are whole numbers and are compared exactly.
        EXPECT_NEAR(ViewResolutionSize.width, s.viewW, 0.01);
        EXPECT_NEAR(ViewResolutionSize.height, s.viewH, 0.01);
        EXPECT_NEAR(GameLayerPositionX, s.offsetX, 0.01);
        EXPECT_NEAR(GameLayerPositionY, s.offsetY, 0.01);
        EXPECT_EQ(LongdeviceScaleXDiff, s.insetX);
        EXPECT_EQ(LongdeviceScaleYDiff, s.insetY);
        EXPECT_EQ(screenSize.width, s.screenW);
        EXPECT_EQ(screenSize.height, s.screenH);
        EXPECT_EQ(CurscreenSize.width, s.w);
        // The limit is 1.775. 1920x1080 at 1.7778 falls just on the wide side, while 1136x640
        // itself is equal, not greater, and so holds the width.
        const bool wide = s.w / s.h > 1136.f / 640.f;
        EXPECT_EQ(eng::Director::instance().openGLView()->policy(),
                  wide ? eng::ResolutionPolicy::FixedHeight : eng::ResolutionPolicy::FixedWidth);
    }
}

// A window that reports no size (a minimised start) must not spread NaN
// through every placement: the design frame is fitted instead.
TEST_F(Launch, AnEmptyDeviceFrameFitsTheDesignFrame) {
    launch(0, 0);
    EXPECT_EQ(CurscreenSize, eng::Size(1136, 640));
    EXPECT_EQ(ViewResolutionSize, eng::Size(1136, 640));
    EXPECT_EQ(GameLayerPositionX, 0.f);
    EXPECT_EQ(GameLayerPositionY, 0.f);
    // The scale is width over height, taken from the substituted frame; the reported zeros would
    // have given 0 / 0.
    EXPECT_FLOAT_EQ(deviceResolutionScale, 1136.f / 640.f);
}

TEST_F(Launch, FrameScaleAndViewScaledCentreOnAWideView) {
    launch(2160, 1080);
    // The frame scale is the mean of the two ratios below: (1.109375 + 0.83333333) / 2 =
    // 0.97135417.
    EXPECT_NEAR(design::frameScale(), 0.97135417, 1e-6);
    EXPECT_NEAR(design::frameXRatio(), 1.109375, 1e-6);
    EXPECT_NEAR(design::frameYRatio(), 0.83333333, 1e-6);
    EXPECT_FLOAT_EQ(design::designScale(), 1.0f);
    // The middle of the 1136x640 frame must land in the middle of the 1280x640 view, so x goes
    // from 568 to 640. design::point leaves the same pair unchanged on this screen.
    const eng::Vec2 centre = design::viewPoint(568, 320);
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 320);
    EXPECT_EQ(design::point(568, 320), eng::Vec2(568, 320));
}

TEST_F(Launch, FreshInstallStoresTheFirstRunKeys) {
    // Read before the launch so that the stored counter, the launch time less 60, can be held
    // between two clock readings. An exact comparison would fail whenever a second ticks over
    // during the launch.
    const int before = int(std::time(nullptr));
    launch(1136, 640);
    auto& s = eng::Director::instance().settings();
    EXPECT_TRUE(s.getBool("isGameLaunchFirstTime"));
    EXPECT_TRUE(s.getBool("isMusicOn"));
    EXPECT_TRUE(s.getBool("isSoundOn"));
    EXPECT_EQ(s.getInt("LevelComplate"), 1);
    EXPECT_EQ(s.getInt("FairySelect"), 1);
    EXPECT_EQ(s.getInt("SECOND_AFTER_AD"), 60);
    EXPECT_FLOAT_EQ(s.getFloat("AdScale"), 1.0f);
    EXPECT_GE(s.getInt("AdCounter"), before - 60);
    EXPECT_LE(s.getInt("AdCounter"), int(std::time(nullptr)) - 60);
    EXPECT_FLOAT_EQ(eng::Director::instance().audio().backgroundMusicVolume(), 0.04f);
    EXPECT_FLOAT_EQ(eng::Director::instance().audio().effectsVolume(), 1.0f);
    EXPECT_TRUE(files.exists("settings")) << "every write is flushed";
}

TEST_F(Launch, SecondLaunchKeepsMusicOffAndLeavesFirstRunKeys) {
    auto& s = eng::Director::instance().settings();
    // True means the first run is already done, whatever the name suggests: a fresh launch stores
    // true, and finding it true leaves LevelComplate at 7 instead of setting it to 1.
    s.setBool("isGameLaunchFirstTime", true);
    s.setBool("isMusicOn", false);
    s.setBool("isSoundOn", true);
    s.setInt("LevelComplate", 7);
    s.setInt("SECOND_AFTER_AD", -5);
    launch(1136, 640);
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(s.getBool("isMusicOn"));
    EXPECT_EQ(s.getInt("LevelComplate"), 7);
    // The correction must reach both the global and the store.
    EXPECT_EQ(SECOND_AFTER_AD, 60) << "a stored spacing below 1 becomes 60";
    EXPECT_EQ(s.getInt("SECOND_AFTER_AD"), 60);
    EXPECT_FLOAT_EQ(eng::Director::instance().audio().backgroundMusicVolume(), 0.f);
}

TEST_F(Launch, BackgroundAndForegroundWithMusicOffKeepEffectsSilent) {
    eng::Director::instance().settings().setBool("isGameLaunchFirstTime", true);
    eng::Director::instance().settings().setBool("isMusicOn", false);
    eng::Director::instance().settings().setBool("isSoundOn", true);
    launch(1136, 640);
    // A second shell, not the one launch() used, so what it needs to pause and resume must live
    // outside the shell object.
    AppShell shell;
    shell.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    shell.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::instance().isAnimating());
    // Music off silences the effects too on return to the foreground, although isSoundOn is stored
    // as true.
    EXPECT_FLOAT_EQ(eng::Director::instance().audio().effectsVolume(), 0.f);
    EXPECT_FLOAT_EQ(eng::Director::instance().audio().backgroundMusicVolume(), 0.f);
}

TEST_F(Launch, ViewScaleWithTheStoredValueLogsOnlyTheFirstLine) {
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& line) { lines.push_back(line); });
    launch(1136, 640);
    lines.clear();
    // 1.0 equals the AdScale a first run stores, so the call stops after its first line and starts
    // no action on the scene.
    NativeBridge::getInstance()->GameAdsScaleSet(1.0f, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Cur View Scale 1.000000");
    EXPECT_EQ(eng::Director::instance().runningScene()->numberOfRunningActions(), 0);

    NativeBridge::getInstance()->GameAdsScaleSet(0.87f, 1);
    // The list was not cleared in between: one line from the first call plus two from this one, so
    // index 2 is the last.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "set View Scale 0.870000 = 1");
    eng::Scene* scene = eng::Director::instance().runningScene();
    // 61 steps of 1/60 s run one frame past a full second, so the end value is not read on the
    // very edge. Only the height is squeezed; scaleX stays 1.
    for (int i = 0; i < 61; ++i) eng::Director::instance().step(1.f / 60);
    EXPECT_NEAR(scene->scaleY(), 0.87, 1e-4);
    EXPECT_NEAR(scene->scaleX(), 1.0, 1e-6);
    // The sink writes to a local vector by reference, so it must be taken out before that vector
    // goes.
    eng::setLogSink(nullptr);
}

}  // namespace
