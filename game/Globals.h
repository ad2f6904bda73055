// The game's cross-scene state: plain globals, set at load time, never saved
// (the settings store is the only persistence), and the persisted keys.
#pragma once

#include <string>

#include "engine/Types.h"

// --- screen fitting (written once by the launch handler) -------------------
extern eng::Size screenSize;
extern eng::Size CurscreenSize;
extern eng::Size deviceResolutionSize;
extern float designResolutionScale;
extern float deviceResolutionScale;
extern eng::Size ViewResolutionSize;
extern float GameLayerPositionX;
extern float GameLayerPositionY;
extern float LongdeviceScaleXDiff;
extern float LongdeviceScaleYDiff;

// --- switches and settings mirrors ------------------------------------------
extern bool isMusicOn;
extern bool isSoundOn;
extern const float BG_Music_Vol;
extern int SECOND_AFTER_AD;
extern const std::string HostActivityClassPath;

// --- progress and navigation ------------------------------------------------
extern int countViewDone;
extern float GetLevelPos;
extern bool isComeFromLevel;
extern bool isToyViewComplete;
extern bool isKitchenViewComplet;
extern bool isFirstTime;
extern bool Reward_Success;
extern bool AdSequence[10];
extern int WhichInnerLevel;
extern int WhichCottonCandy;
extern int WhichCottonCandyFlavour;
extern int CandyItemMaintain[10];

// --- persisted keys ---------------------------------------------------------
namespace keys {
inline constexpr const char* isGameLaunchFirstTime = "isGameLaunchFirstTime";
inline constexpr const char* isMusicOn = "isMusicOn";
inline constexpr const char* isSoundOn = "isSoundOn";
inline constexpr const char* LevelComplate = "LevelComplate";
inline constexpr const char* FairySelect = "FairySelect";
inline constexpr const char* SECOND_AFTER_AD = "SECOND_AFTER_AD";
inline constexpr const char* AdCounter = "AdCounter";
inline constexpr const char* AdDisplayTime = "AdDisplayTime";
inline constexpr const char* AdScale = "AdScale";
inline constexpr const char* IsVideoComplated = "IsVideoComplated";
inline constexpr const char* RateDone = "RateDone";
// Ours, beside the design's keys: the levels finished so far (game/LevelProgress.h).
inline constexpr const char* FinishedLevels = "FinishedLevels";
}  // namespace keys

// --- build settings -----------------------------------------------------------
namespace build {
const std::string& storeUrl();
const std::string& developerUrl();
const std::string& privacyUrl();
const std::string& appLovinSdkKey();   // never logged or shown
}  // namespace build

// Installs the globals into the engine's registry (state dump, `set NAME VALUE`).
void registerGlobals();
