// ScenarioRunner: plays a parsed scenario against a started session.
//
// Time: `wait S` advances round(S * 60) frames. Every touch or key event is
// followed by one frame, so actions and timers see the events in order:
//   down/move/up/touch   the event, one frame
//   tap                  down, one frame, up, one frame
//   drag                 down, then N moves evenly over S s (at least one frame
//                        apart), one frame after the last
//   path                 a move each frame over S s along the points (every
//                        listed point is passed through), one frame after the last
//   key back             pressed and released, one frame
//   host NAME            handed to the main thread, one frame (it acts in it)
// Other commands take no time.
#pragma once

#include <string>

#include "platform/headless/Scenario.h"

namespace tidy::headless {

class Session;

struct RunResult {
    int exitCode = 0;     // 0 all held, 1 an expect failed, 2 a line could not run
    std::string message;  // "FILE:LINE: ..." for 1 and 2
    int lines = 0;        // commands run
    int checks = 0;       // expects that held
};

RunResult runScenario(Session& session, const Scenario& scenario, const std::string& fileName);

}  // namespace tidy::headless
