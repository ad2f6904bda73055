// printf-style logging. The platform installs a sink; tests and the scenario
// runner read the lines back (a "missing asset" line fails a scenario run).
#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logTagged(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Logs a missing or broken asset once per name: "missing asset: <name> (<reason>)".
void logMissingAsset(const std::string& name, const std::string& reason);

using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& line)>;
void setLogSink(LogSink sink);  // default: stderr

}  // namespace eng
