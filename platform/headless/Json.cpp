// Json: object access, the writer and the reader.
//
//   1. object access
//   2. writer (numbers, strings, values)
//   3. reader (a small recursive-descent parser)
#include "platform/headless/Json.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// The C++ library of emscripten's toolchain (the web build) has no
// floating-point to_chars / from_chars; there the C library's conversions
// stand in, with the same shortest round-trip form.
#if defined(__EMSCRIPTEN__)
#define TIDY_FLOAT_CHARCONV 0
#else
#define TIDY_FLOAT_CHARCONV 1
#endif

namespace tidy::headless {

// --- 1. object access ---------------------------------------------------------

Json& Json::set(std::string_view key, Json v) {
    Object& members = asObject();
    for (Member& m : members) {
        if (m.first == key) {
            m.second = std::move(v);
            return m.second;
        }
    }
    members.emplace_back(std::string(key), std::move(v));
    return members.back().second;
}

const Json* Json::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const Member& m : asObject())
        if (m.first == key) return &m.second;
    return nullptr;
}

double Json::fromFloat(float f) {
    if (!std::isfinite(f)) return double(f);
    char buf[32];
#if TIDY_FLOAT_CHARCONV
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = double(f);
    std::from_chars(buf, res.ptr, d);
    return d;
#else
    for (int precision = 1; precision < 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, double(f));
        if (std::strtof(buf, nullptr) == f) return std::strtod(buf, nullptr);
    }
    std::snprintf(buf, sizeof buf, "%.9g", double(f));  // 9 digits always read back
    return std::strtod(buf, nullptr);
#endif
}

// --- 2. writer -----------------------------------------------------------------

std::string formatNumber(double d) {
    if (!std::isfinite(d)) return "null";
    if (d == 0) return "0";  // also -0
    if (std::fabs(d) < 1e15 && d == std::trunc(d)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[64];
#if TIDY_FLOAT_CHARCONV
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
#else
    for (int precision = 1; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
#endif
}

namespace {

void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

// Short arrays of plain values ([x, y], colours, boxes) stay on one line even
// when pretty, so a dump reads at a glance.
bool isFlat(const Json& v) {
    if (!v.isArray()) return false;
    for (const Json& e : v.asArray())
        if (e.isArray() || e.isObject()) return false;
    return v.asArray().size() <= 8;
}

void writeValue(std::string& out, const Json& v, bool pretty, int depth) {
    auto newline = [&](int d) {
        if (!pretty) return;
        out += '\n';
        out.append(size_t(d) * 2, ' ');
    };
    switch (v.type()) {
        case Json::Type::Null: out += "null"; break;
        case Json::Type::Bool: out += v.asBool() ? "true" : "false"; break;
        case Json::Type::Number: out += formatNumber(v.asNumber()); break;
        case Json::Type::String: writeString(out, v.asString()); break;
        case Json::Type::Array: {
            const Json::Array& a = v.asArray();
            if (a.empty()) { out += "[]"; break; }
            const bool flat = !pretty || isFlat(v);
            out += '[';
            for (size_t i = 0; i < a.size(); ++i) {
                if (i) out += flat && pretty ? ", " : ",";
                if (!flat) newline(depth + 1);
                writeValue(out, a[i], pretty, depth + 1);
            }
            if (!flat) newline(depth);
            out += ']';
            break;
        }
        case Json::Type::Object: {
            const Json::Object& o = v.asObject();
            if (o.empty()) { out += "{}"; break; }
            out += '{';
            for (size_t i = 0; i < o.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                writeString(out, o[i].first);
                out += pretty ? ": " : ":";
                writeValue(out, o[i].second, pretty, depth + 1);
            }
            newline(depth);
            out += '}';
            break;
        }
    }
}

// --- 3. reader -------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    bool document(Json& out, std::string& reason) {
        if (!value(out, 0)) {
            reason = error_ + " at offset " + std::to_string(pos_);
            return false;
        }
        skipSpace();
        if (pos_ != s_.size()) {
            reason = "unexpected text after the value at offset " + std::to_string(pos_);
            return false;
        }
        return true;
    }

private:
    static constexpr int kMaxDepth = 64;

    bool fail(const char* why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    bool literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool value(Json& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        skipSpace();
        if (pos_ >= s_.size()) return fail("unexpected end");
        const char c = s_[pos_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            std::string str;
            if (!string(str)) return false;
            out = Json(std::move(str));
            return true;
        }
        if (literal("true")) { out = Json(true); return true; }
        if (literal("false")) { out = Json(false); return true; }
        if (literal("null")) { out = Json(nullptr); return true; }
        return number(out);
    }

    bool number(Json& out) {
        const size_t start = pos_;
        if (pos_ < s_.size() && (s_[pos_] == '-' || s_[pos_] == '+')) ++pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.' ||
                                    s_[pos_] == 'e' || s_[pos_] == 'E' || s_[pos_] == '-' || s_[pos_] == '+'))
            ++pos_;
        const char* first = s_.data() + start + (s_[start] == '+' ? 1 : 0);
        const char* last = s_.data() + pos_;
        double d = 0;
#if TIDY_FLOAT_CHARCONV
        auto res = std::from_chars(first, last, d);
        const bool whole = res.ec == std::errc() && res.ptr == last;
#else
        const std::string text(first, last);
        char* end = nullptr;
        d = text.empty() ? 0 : std::strtod(text.c_str(), &end);
        const bool whole = !text.empty() && end == text.c_str() + text.size();
#endif
        if (start == pos_ || !whole || !std::isfinite(d)) {
            pos_ = start;
            return fail("not a JSON value");
        }
        out = Json(d);
        return true;
    }

    bool string(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"') return true;
            if (c != '\\') { out += c; continue; }
            if (pos_ >= s_.size()) break;
            const char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (pos_ + 4 > s_.size()) return fail("short \\u escape");
                    unsigned code = 0;
                    auto res = std::from_chars(s_.data() + pos_, s_.data() + pos_ + 4, code, 16);
                    if (res.ptr != s_.data() + pos_ + 4) return fail("bad \\u escape");
                    pos_ += 4;
                    appendUtf8(out, code);
                    break;
                }
                default: return fail("bad escape in a string");
            }
        }
        return fail("unterminated string");
    }

    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    bool array(Json& out, int depth) {
        ++pos_;
        out = Json::array();
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == ']') { ++pos_; return true; }
        for (;;) {
            Json item;
            if (!value(item, depth + 1)) return false;
            out.push(std::move(item));
            skipSpace();
            if (pos_ < s_.size() && s_[pos_] == ',') { ++pos_; continue; }
            if (pos_ < s_.size() && s_[pos_] == ']') { ++pos_; return true; }
            return fail("expected ',' or ']'");
        }
    }

    bool object(Json& out, int depth) {
        ++pos_;
        out = Json::object();
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == '}') { ++pos_; return true; }
        for (;;) {
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '"') return fail("expected a key");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':') return fail("expected ':'");
            ++pos_;
            Json item;
            if (!value(item, depth + 1)) return false;
            out.set(key, std::move(item));
            skipSpace();
            if (pos_ < s_.size() && s_[pos_] == ',') { ++pos_; continue; }
            if (pos_ < s_.size() && s_[pos_] == '}') { ++pos_; return true; }
            return fail("expected ',' or '}'");
        }
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::string Json::write(bool pretty) const {
    std::string out;
    writeValue(out, *this, pretty, 0);
    return out;
}

bool Json::parse(std::string_view text, Json& out, std::string& reason) {
    return Reader(text).document(out, reason);
}

}  // namespace tidy::headless
