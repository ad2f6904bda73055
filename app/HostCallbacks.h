// What the host activity's callbacks (the library's exported natives) do in
// the game. Each runs on the engine's main thread: the JNI bridge hands every
// callback over to that thread before it acts, and the headless runner's
// `host NAME` command and the desktop's demo-ad card call them there directly.
//
//   applovinIdSet        the AppLovin SDK key (a build setting; never log it)
//   fulladCloseAnroid    an activity interstitial closed
//   ViewScale            squeeze the running scene to 87 % height over 1 s
//   resetViewScale       back to full height over 1 s
//   soundOn / soundOff   the audio switches around the activity's ads
//   bannerAdNotShow, rewardAdShowDone, rewardAdShowFailed, vungleFullAdNotLoad
//                        nothing
#pragma once

#include <string>
#include <vector>

namespace tidy::hostcb {

const std::string& applovinIdSet();
void fulladCloseAnroid();
void ViewScale();
void resetViewScale();
void soundOn();
void soundOff();
void bannerAdNotShow();
void rewardAdShowDone();
void rewardAdShowFailed();
void vungleFullAdNotLoad();

// The callback NAME, as the activity would make it. "applovinIdSet" is
// accepted and has no effect here (its answer goes back only to the host).
// Unknown name: false, with a log line.
bool call(const std::string& name);

// The names of every callback, "applovinIdSet" first.
const std::vector<std::string>& names();

}  // namespace tidy::hostcb
