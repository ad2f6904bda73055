// The headless backend: the game on a virtual clock, driven by a scenario
// (--scenario FILE) or by the monkey (--monkey N). See the scenario guide for
// the options, commands and the state.
//
// Exit status: 0 every line ran and every expect held; 1 an expect failed;
// 2 a malformed scenario or option.
#pragma once

namespace tidy::headless {

int runMain(int argc, char** argv);

}  // namespace tidy::headless
