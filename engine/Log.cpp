// printf-style logging through one replaceable sink.
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

namespace eng {
namespace {

// Built on first use, as the sink below is, so a log call made during static initialisation
// elsewhere still finds both.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

LogSink& sink() {
    static LogSink s;
    return s;
}

// Measures first, then writes: "%d ok" with 42 gives n = 5 and a 6-byte buffer, one more for the
// closing zero. The first pass uses up its va_list, hence the copy.
std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;  // a broken format: keep the raw text
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

void emit(LogLevel level, const char* tag, const std::string& line) {
    // Held while the sink runs, so setLogSink() cannot swap it mid-call. The mutex is not
    // recursive: a sink must not log.
    std::lock_guard<std::mutex> lock(logMutex());
    const std::string t = tag ? tag : "";
    if (sink()) {
        sink()(level, t, line);
        return;
    }
    if (t.empty())
        std::fprintf(stderr, "%s\n", line.c_str());
    else
        std::fprintf(stderr, "[%s] %s\n", t.c_str(), line.c_str());
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    emit(LogLevel::Info, "", line);
}

void logTagged(LogLevel level, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    emit(level, tag, line);
}

void logMissingAsset(const std::string& name, const std::string& reason) {
    static std::mutex m;
    static std::set<std::string> seen;
    {
        std::lock_guard<std::mutex> lock(m);
        // The first reason wins; a later call with the same name is dropped even if its reason
        // differs.
        if (!seen.insert(name).second) return;
    }
    logTagged(LogLevel::Error, "asset", "missing asset: %s (%s)", name.c_str(), reason.c_str());
}

void setLogSink(LogSink s) {
    std::lock_guard<std::mutex> lock(logMutex());
    // An empty sink brings stderr back.
    sink() = std::move(s);
}

}  // namespace eng
