// The report key's folder: what a person who mends a fault needs, written
// while the game goes on, into DATA/reports/report-YYYYMMDD-HHMMSS (a "-N"
// suffix when that name is taken):
//   session.scn  the session so far as a scenario (replay it headless)
//   screen.png   the window as it is shown
//   state.json   the state dump (as a scenario's `dump` writes it)
#pragma once

#include <string>

namespace eng {
struct Image;
}

namespace tidy::common {
class PosixFileSystem;
}

namespace tidy::desktop {

struct ReportParts {
    std::string scenario;
    const eng::Image* screen = nullptr;  // null: no screenshot (logged)
    std::string state;
};

// The folder written, or "" with a log line when it could not be made. A part
// that cannot be written is logged; the others are still written.
std::string writeReport(common::PosixFileSystem& files, const std::string& dataFolder, const ReportParts& parts);

}  // namespace tidy::desktop
