// AppShell: the launch handler (screen fitting, first-run defaults, audio
// switches, first scene), background and foreground, and the two switches.
//
//   1. handlers in the engine's order: GL context attributes, launch,
//      background, foreground
//   2. setMusicStatus / setSoundStatus
#include "app/AppShell.h"

#include <cstdint>
#include <ctime>
#include <memory>

#include "app/FirstScene.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "game/AudioSwitches.h"
#include "game/Globals.h"
#include "game/NativeBridge.h"

namespace {
constexpr eng::Size kDesignFrame(1136, 640);
constexpr float kInsetThreshold = 35.f;  // a view must be more than this much larger to get an inset

int32_t unixNow() { return static_cast<int32_t>(std::time(nullptr)); }
}  // namespace

AppShell::AppShell() = default;

// Audio ends with the shell, which appNativeExit() destroys.
AppShell::~AppShell() { eng::Director::instance().audio().end(); }

// --- 1. handlers ------------------------------------------------------------------

void AppShell::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    eng::GLView::setGLContextAttrs(attrs);
}

bool AppShell::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    NativeBridge* bridge = NativeBridge::getInstance();

    // 1. the device frame in pixels
    eng::GLView* view = director.openGLView();
    CurscreenSize = view ? view->frameSize() : director.winSize();
    if (!(CurscreenSize.width > 0 && CurscreenSize.height > 0)) {
        // Every ratio below divides by these sides: fit the design frame instead.
        eng::log("launch: device frame %.0f x %.0f is unusable; fitting %.0f x %.0f", CurscreenSize.width,
                 CurscreenSize.height, kDesignFrame.width, kDesignFrame.height);
        CurscreenSize = kDesignFrame;
    }
    deviceResolutionSize = CurscreenSize;

    // 2. the two aspect ratios
    designResolutionScale = kDesignFrame.width / kDesignFrame.height;
    deviceResolutionScale = deviceResolutionSize.width / deviceResolutionSize.height;

    // 3. the visible view in design points: one component changes here
    if (designResolutionScale >= deviceResolutionScale)
        ViewResolutionSize.height = deviceResolutionSize.height * kDesignFrame.width / deviceResolutionSize.width;
    else
        ViewResolutionSize.width = deviceResolutionSize.width * kDesignFrame.height / deviceResolutionSize.height;

    // 4. the GL view
    if (!view) {
        director.setOpenGLView(std::make_unique<eng::GLView>("tumbleway", CurscreenSize));
        view = director.openGLView();
    }

    // 5. frame interval
    director.setAnimationInterval(1.0 / 60.0);

    // 6. orientation
    const bool portrait = CurscreenSize.width < CurscreenSize.height;

    // 7. fitting
    if (!portrait && designResolutionScale < deviceResolutionScale) {
        screenSize = kDesignFrame;
        GameLayerPositionX = (ViewResolutionSize.width - kDesignFrame.width) * 0.5f;
        view->setDesignResolutionSize(kDesignFrame.width, kDesignFrame.height, eng::ResolutionPolicy::FixedHeight);
        ViewResolutionSize.height = kDesignFrame.height;
        if (ViewResolutionSize.width > kDesignFrame.width + kInsetThreshold) LongdeviceScaleXDiff = 35;
    } else if (!portrait) {
        screenSize = kDesignFrame;
        GameLayerPositionY = (ViewResolutionSize.height - kDesignFrame.height) * 0.5f;
        view->setDesignResolutionSize(kDesignFrame.width, kDesignFrame.height, eng::ResolutionPolicy::FixedWidth);
        ViewResolutionSize.width = kDesignFrame.width;
        if (ViewResolutionSize.height > kDesignFrame.height + kInsetThreshold) LongdeviceScaleYDiff = 33;
    } else {
        screenSize = eng::Size(kDesignFrame.height, kDesignFrame.width);
        GameLayerPositionY = (ViewResolutionSize.height - kDesignFrame.height) * 0.5f;
        view->setDesignResolutionSize(kDesignFrame.width, kDesignFrame.height, eng::ResolutionPolicy::FixedWidth);
        ViewResolutionSize.width = kDesignFrame.width;
        if (ViewResolutionSize.height > kDesignFrame.height + kInsetThreshold) LongdeviceScaleYDiff = 35;
    }

    // 8. content scale
    director.setContentScaleFactor(1.0f);

    // 9. every launch starts unsqueezed
    bridge->SetUserDefaultFloat(keys::AdScale, 1.0f);

    // 10. first-run defaults
    if (!bridge->GetUserDefaultBool(keys::isGameLaunchFirstTime)) {
        NativeBridge::WriteTogether oneWrite;  // a kill mid-way must not leave the first run half stored
        bridge->SetUserDefaultBool(keys::isGameLaunchFirstTime, true);
        bridge->SetUserDefaultBool(keys::isMusicOn, true);
        bridge->SetUserDefaultBool(keys::isSoundOn, true);
        bridge->SetUserDefaultInt(keys::LevelComplate, 1);
        bridge->SetUserDefaultInt(keys::FairySelect, 1);
    }

    // 11. ad spacing
    const int storedSpacing = bridge->GetUserDefaultInt(keys::SECOND_AFTER_AD);
    if (storedSpacing < 1) {
        SECOND_AFTER_AD = 60;
        bridge->SetUserDefaultInt(keys::SECOND_AFTER_AD, 60);
    } else {
        SECOND_AFTER_AD = storedSpacing;
    }

    // 12. launch time stamp
    bridge->SetUserDefaultInt(keys::AdCounter, unixNow() - SECOND_AFTER_AD);

    // 13.-14. the two switches, written back in one write
    {
        NativeBridge::WriteTogether oneWrite;
        isMusicOn = bridge->GetUserDefaultBool(keys::isMusicOn);
        setMusicStatus(isMusicOn ? 1 : 0);
        isSoundOn = bridge->GetUserDefaultBool(keys::isSoundOn);
        setSoundStatus(isSoundOn ? 1 : 0);
    }

    // 15. the first scene
    director.runWithScene(createFirstScene());
    return true;
}

void AppShell::applicationDidEnterBackground() {
    eng::Director& director = eng::Director::instance();
    director.stopAnimation();
    // The volumes are set to zero and no track is stopped, so the foreground handler has only
    // volumes to set and nothing to start again.
    director.audio().setBackgroundMusicVolume(0.f);
    director.audio().setEffectsVolume(0.f);
}

void AppShell::applicationWillEnterForeground() {
    eng::Director& director = eng::Director::instance();
    director.startAnimation();
    if (isMusicOn) {
        director.audio().setBackgroundMusicVolume(BG_Music_Vol);
        director.audio().setEffectsVolume(1.0f);
    }
}

// --- 2. the switches ----------------------------------------------------------------

void AppShell::setMusicStatus(float on) { switches::setMusicStatus(on); }

void AppShell::setSoundStatus(float on) { switches::setSoundStatus(on); }
