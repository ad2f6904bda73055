// The desktop backend's entry: an SDL2 window with a GL ES 2 context, input,
// SDL2_mixer audio, the settings file and the desktop host activity.
//
//   --screen WxH     device size in pixels (default 1136x640)
//   --assets DIR     the asset pack (default: "assets" beside the binary)
//   --data-dir DIR   folder of the settings file (default: $XDG_DATA_HOME/tidyhome)
//   --demo-ads       the host shows a stand-in interstitial card
//   --start SCENE    after the launch, replace the splash by SCENE (e.g. ToiletClean)
//   --seed N         seeds every random source of the game
#pragma once

namespace tidy::desktop {

int runMain(int argc, char** argv);

}  // namespace tidy::desktop
