// The headless backend: the game on a virtual clock, driven by a scenario
// (--scenario FILE) or by the monkey (--monkey N). See the scenario guide for
// the options, commands and the state.
//
// Exit status: 0 every line ran and every expect held; 1 an expect failed;
// 2 a malformed scenario or option.
//
// Beyond the options of the guide: --log FILE sends the engine's log lines to
// FILE; --watchdog S sets how long one frame may take before the run is
// aborted as a hang (default 10 s); --monkey N runs the monkey instead of a
// scenario. An expect VALUE may also be a JSON list, e.g. [73, 446]; a path
// step `name[k]` that is no key indexes a list (audio.effects[0].file).
#pragma once

namespace tidy::headless {

int runMain(int argc, char** argv);

}  // namespace tidy::headless
