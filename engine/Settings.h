// Settings: the key-value store (typed int, bool, float, string). A missing
// key reads as 0, false, 0.0 or "". flush() writes the whole store atomically
// through the FileSystem. A file that cannot be read, or has no header, is
// moved aside, logged once with its name and the reason, and the store starts
// from defaults. A file with damaged lines is moved aside and logged too, but
// every line that still reads is kept (and written back at once); the damaged
// keys read as absent. An entry longer than 64 KB counts as a damaged line. A
// write that fails is logged once a run; the values stay in memory.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace eng {

class FileSystem;

class Settings {
public:
    using Value = std::variant<int, bool, float, std::string>;

    Settings() = default;  // in memory only until open()
    void open(FileSystem* fs, std::string path);

    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    float getFloat(const std::string& key, float fallback = 0.f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int v);
    void setBool(const std::string& key, bool v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    bool flush();

    const std::map<std::string, Value>& all() const { return values_; }
    const std::string& path() const { return path_; }

    // The file format (one typed key a line); exposed for tests.
    static std::string serialize(const std::map<std::string, Value>& values);
    static bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& reason);

private:
    // Moves the unreadable file aside and logs what was recovered from it.
    void setAside(const std::string& reason, int recovered, int dropped);

    FileSystem* fs_ = nullptr;
    std::string path_;
    std::map<std::string, Value> values_;
    bool writeFailureLogged_ = false;  // a failing write is logged once a run
};

}  // namespace eng
