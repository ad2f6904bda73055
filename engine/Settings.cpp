// Settings: the typed key-value store and its file.
//
// The file: a header line "tidyhome-settings 1", then one key a line:
//   <type> TAB <key> TAB <value>      type: i int, b bool, f float, s string
// Tabs, newlines, carriage returns and backslashes in keys and values are
// written as \t \n \r \\. Floats are written with enough digits to read back
// the same value.
#include "engine/Settings.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng {
namespace {
constexpr const char* kHeader = "tidyhome-settings 1";
// No entry the game stores comes near this; a longer line is read as damaged
// (a value of megabytes would otherwise be kept and rewritten on every flush).
constexpr size_t kMaxLineBytes = 64 * 1024;

std::string escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

std::string formatFloat(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (*end != '\0') return false;
    out = v;
    return true;
}

template <class T>
T getAs(const std::map<std::string, Settings::Value>& m, const std::string& key, T fallback) {
    auto it = m.find(key);
    if (it == m.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}
}  // namespace

std::string Settings::serialize(const std::map<std::string, Value>& values) {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [key, value] : values) {
        std::string type, text;
        if (const int* i = std::get_if<int>(&value)) {
            type = "i";
            text = std::to_string(*i);
        } else if (const bool* b = std::get_if<bool>(&value)) {
            type = "b";
            text = *b ? "true" : "false";
        } else if (const float* f = std::get_if<float>(&value)) {
            type = "f";
            text = formatFloat(*f);
        } else {
            type = "s";
            text = std::get<std::string>(value);
        }
        out += type + '\t' + escape(key) + '\t' + escape(text) + '\n';
    }
    return out;
}

namespace {
// One "type TAB key TAB value" line into `values`; false with the reason.
bool parseLine(const std::string& line, std::map<std::string, Settings::Value>& values, std::string& why) {
    if (line.size() > kMaxLineBytes) {
        why = "an entry of " + std::to_string(line.size()) + " bytes (more than " +
              std::to_string(kMaxLineBytes / 1024) + " KB)";
        return false;
    }
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos || line.find('\t', t2 + 1) != std::string::npos) {
        why = "expected type, key and value separated by tabs";
        return false;
    }
    const std::string type = line.substr(0, t1);
    std::string key, value;
    if (!unescape(line.substr(t1 + 1, t2 - t1 - 1), key) || !unescape(line.substr(t2 + 1), value)) {
        why = "bad escape sequence";
        return false;
    }
    if (key.empty()) {
        why = "empty key";
        return false;
    }
    if (type == "i") {
        int v = 0;
        if (!parseInt(value, v)) {
            why = "\"" + value + "\" is not an int";
            return false;
        }
        values[key] = v;
    } else if (type == "b") {
        if (value == "true" || value == "1") {
            values[key] = true;
        } else if (value == "false" || value == "0") {
            values[key] = false;
        } else {
            why = "\"" + value + "\" is not a bool";
            return false;
        }
    } else if (type == "f") {
        float v = 0.f;
        if (!parseFloat(value, v)) {
            why = "\"" + value + "\" is not a float";
            return false;
        }
        values[key] = v;
    } else if (type == "s") {
        values[key] = value;
    } else {
        why = "unknown type \"" + type + "\"";
        return false;
    }
    return true;
}

// Reads the file's lines into `values`. Strict: the first bad line stops the
// read. Otherwise a bad line is counted in `dropped` and the rest is read on.
// `reason` names the first bad line. A file without the header holds nothing
// that can be trusted: false, whatever the mode.
bool readLines(const std::string& text, std::map<std::string, Settings::Value>& values, bool strict,
               std::string& reason, int& dropped) {
    size_t pos = 0;
    int number = 0;
    bool header = false;
    dropped = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!header) {
            if (line != kHeader) {
                reason = "line " + std::to_string(number) + ": not a settings file (no \"" + std::string(kHeader) +
                         "\" header)";
                return false;
            }
            header = true;
            continue;
        }
        if (line.empty()) continue;
        std::string why;
        if (parseLine(line, values, why)) continue;
        if (dropped++ == 0) reason = "line " + std::to_string(number) + ": " + why;
        if (strict) return false;
    }
    if (!header) {
        reason = "empty file";
        return false;
    }
    return true;
}
}  // namespace

bool Settings::parse(const std::string& text, std::map<std::string, Value>& out, std::string& reason) {
    std::map<std::string, Value> values;
    int dropped = 0;
    if (!readLines(text, values, true, reason, dropped)) return false;
    out = std::move(values);
    return true;
}

void Settings::open(FileSystem* fs, std::string path) {
    fs_ = fs;
    path_ = std::move(path);
    values_.clear();
    writeFailureLogged_ = false;
    if (!fs_ || !fs_->exists(path_)) return;  // a first run: nothing stored yet
    std::string reason;
    auto bytes = fs_->readFile(path_, reason);
    if (!bytes) {
        if (reason.empty()) reason = "cannot be read";
        setAside(reason, 0, 0);
        return;
    }
    const std::string text(bytes->begin(), bytes->end());
    if (parse(text, values_, reason)) return;
    // A damaged file: keep every line that still reads; the damaged ones read
    // as absent (their defaults). The file itself is kept aside as it was.
    int dropped = 0;
    std::map<std::string, Value> recovered;
    if (readLines(text, recovered, false, reason, dropped)) values_ = std::move(recovered);
    setAside(reason, static_cast<int>(values_.size()), dropped);
}

void Settings::setAside(const std::string& reason, int recovered, int dropped) {
    const std::string kept = fs_->moveAside(path_);
    const std::string where = kept.empty() ? "it could not be moved aside" : "kept as " + kept;
    if (recovered == 0) {
        values_.clear();
        logTagged(LogLevel::Error, "settings", "settings: %s is unreadable (%s); %s, starting from defaults",
                  path_.c_str(), reason.c_str(), where.c_str());
        return;
    }
    logTagged(LogLevel::Error, "settings",
              "settings: %s is damaged (%s); %s; %d %s recovered, %d damaged %s read as defaults", path_.c_str(),
              reason.c_str(), where.c_str(), recovered, recovered == 1 ? "entry" : "entries", dropped,
              dropped == 1 ? "line" : "lines");
    // The recovered entries go back into a sound file at once, unless the
    // damaged one is still in the way (then it stays as it is).
    if (!kept.empty()) flush();
}

int Settings::getInt(const std::string& key, int fallback) const { return getAs<int>(values_, key, fallback); }
bool Settings::getBool(const std::string& key, bool fallback) const { return getAs<bool>(values_, key, fallback); }
float Settings::getFloat(const std::string& key, float fallback) const { return getAs<float>(values_, key, fallback); }
std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    return getAs<std::string>(values_, key, fallback);
}

void Settings::setInt(const std::string& key, int v) { values_[key] = v; }
void Settings::setBool(const std::string& key, bool v) { values_[key] = v; }
void Settings::setFloat(const std::string& key, float v) { values_[key] = v; }
void Settings::setString(const std::string& key, const std::string& v) { values_[key] = v; }

bool Settings::flush() {
    if (!fs_ || path_.empty()) return false;  // in memory only
    const std::string text = serialize(values_);
    std::string reason;
    if (fs_->writeFileAtomic(path_, std::vector<uint8_t>(text.begin(), text.end()), reason)) return true;
    // Once a run: a folder that cannot be written usually stays so, and the
    // game goes on with the values in memory.
    if (!writeFailureLogged_)
        logTagged(LogLevel::Error, "settings", "settings: cannot write %s (%s); the settings are kept in memory only",
                  path_.c_str(), reason.c_str());
    writeFailureLogged_ = true;
    return false;
}

}  // namespace eng
