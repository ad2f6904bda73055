// Json: object access, the writer and the reader.
//
//   1. object access
//   2. writer (numbers, strings, values)
//   3. reader (nlohmann-json's parser; the writer stays ours: it keeps the
//      dump's layout, short flat arrays on one line, which the library's
//      pretty printer cannot, and the dump's own number format)
#include "platform/headless/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

// The C++ library of emscripten's toolchain (the web build) has no
// floating-point to_chars / from_chars; there the C library's conversions
// stand in, with the same shortest round-trip form.
#if defined(__EMSCRIPTEN__)
#define TIDY_FLOAT_CHARCONV 0
#else
// Selects the branch in both fromFloat and formatNumber, so the two conversions switch together.
#define TIDY_FLOAT_CHARCONV 1
#endif

namespace tidy::headless {

// --- 1. object access ---------------------------------------------------------

Json& Json::set(std::string_view key, Json v) {
    // Throws std::bad_variant_access if this value is not an object; a default Json is null and
    // does not turn into one. Replacing keeps the key's place: setting a to 3 in {a:1, b:2} gives
    // {a:3, b:2}. The returned reference lasts only until another member is added, as the vector
    // may then move its elements.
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

// The result points into this object's own storage, so adding members or replacing the object can
// leave it dangling.
const Json* Json::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const Member& m : asObject())
        if (m.first == key) return &m.second;
    return nullptr;
}

// Writes the float as its shortest decimal and reads that text back as a double: 0.1f becomes 0.1,
// where a plain cast would give 0.10000000149011612. NaN and infinities skip the round trip and
// are kept as they are; formatNumber later writes them as null.
double Json::fromFloat(float f) {
    if (!std::isfinite(f)) return double(f);
    char buf[32];
#if TIDY_FLOAT_CHARCONV
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // The plain widened value is the fallback, since from_chars leaves `d` unchanged when it
    // fails.
    double d = double(f);
    std::from_chars(buf, res.ptr, d);
    return d;
#else
    // Tries 1 to 8 significant digits and takes the first that gives the same float again, which
    // makes the result the shortest one.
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
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(d)) return "null";
    if (d == 0) return "0";  // also -0
    // Whole numbers are handled apart because the shortest form may be an exponent: to_chars would
    // write 100000 as 1e+05. Below 1e15 a double holds each integer exactly and %.0f needs at most
    // 15 digits and a sign; from 1e15 on the shortest form is used.
    if (std::fabs(d) < 1e15 && d == std::trunc(d)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[64];
#if TIDY_FLOAT_CHARCONV
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return std::string(buf, res.ptr);
#else
    // The same search as for floats, but a double may need up to 17 digits, which always read back
    // exactly.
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
    // The bytes must be unsigned: with a signed char, UTF-8 bytes from 0x80 up would be negative,
    // pass the `< 0x20` test and be escaped as control characters.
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
    // Eight plain values stay on one line; a ninth puts each element on its own line.
    return v.asArray().size() <= 8;
}

// Appends to `out`, calling itself for nested values. `depth` is the level of the line on which
// the value starts; the caller has already indented that line, and no newline is added after the
// value.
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
            // Also true in compact mode, so `flat` alone decides about line breaks, while the
            // separator below needs `pretty` as well: [1,2] compact, [1, 2] flat and pretty.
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
                // Unlike arrays, a pretty object is always broken over lines, however small. This
                // cannot split a flat array, as isFlat refuses arrays that hold objects.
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
// nlohmann-json reads the text (strict JSON: UTF-8, surrogate pairs, no
// leading '+', no bare '.5'); its value becomes ours, in the order of the text.

constexpr int kMaxDepth = 64;

// Copies the library's value into ours, one call per value. On failure `reason` is set and `out`
// may be half filled, so Json::parse hands it a local value.
bool fromLibrary(const nlohmann::ordered_json& in, Json& out, int depth, std::string& reason) {
    // The outermost value has depth 0, so 64 nested lists around a number still pass and 65 do
    // not. The limit bounds the recursion here and in later walks such as writeValue.
    if (depth > kMaxDepth) {
        reason = "nested too deeply (more than " + std::to_string(kMaxDepth) + " levels)";
        return false;
    }
    switch (in.type()) {
        case nlohmann::ordered_json::value_t::null: out = Json(nullptr); return true;
        case nlohmann::ordered_json::value_t::boolean: out = Json(in.get<bool>()); return true;
        // Numbers are held only as doubles, so integers beyond 2^53 may be rounded:
        // 9007199254740993 becomes 9007199254740992.
        case nlohmann::ordered_json::value_t::number_integer: out = Json(double(in.get<int64_t>())); return true;
        case nlohmann::ordered_json::value_t::number_unsigned: out = Json(double(in.get<uint64_t>())); return true;
        case nlohmann::ordered_json::value_t::number_float: {
            const double d = in.get<double>();
            if (!std::isfinite(d)) {
                reason = "a number out of range";
                return false;
            }
            out = Json(d);
            return true;
        }
        case nlohmann::ordered_json::value_t::string: out = Json(in.get_ref<const std::string&>()); return true;
        case nlohmann::ordered_json::value_t::array: {
            out = Json::array();
            for (const auto& item : in) {
                Json v;
                if (!fromLibrary(item, v, depth + 1, reason)) return false;
                out.push(std::move(v));
            }
            return true;
        }
        case nlohmann::ordered_json::value_t::object: {
            out = Json::object();
            // ordered_json yields the members in the order of the text, and `set` appends new
            // keys, so that order carries over into our object.
            for (const auto& [key, item] : in.items()) {
                Json v;
                if (!fromLibrary(item, v, depth + 1, reason)) return false;
                out.set(key, std::move(v));
            }
            return true;
        }
        case nlohmann::ordered_json::value_t::binary:
        case nlohmann::ordered_json::value_t::discarded: break;
    }
    reason = "not a JSON value";
    return false;
}

}  // namespace

std::string Json::write(bool pretty) const {
    std::string out;
    writeValue(out, *this, pretty, 0);
    return out;
}

// Text left over after the first value is an error, and so is empty text. `out` changes only on
// success, because the conversion goes into `read` first.
bool Json::parse(std::string_view text, Json& out, std::string& reason) {
    nlohmann::ordered_json value;
    try {
        // The library reports malformed text by throwing; the exception is turned into a reason
        // here, so callers need only check the result.
        value = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& e) {
        reason = e.what();
        return false;
    }
    Json read;
    if (!fromLibrary(value, read, 0, reason)) return false;
    out = std::move(read);
    return true;
}

}  // namespace tidy::headless
