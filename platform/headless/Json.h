// Json: the small JSON value the state dump is built from, with a writer and
// a reader (the reader serves scenario values like `[73, 446]` and tests).
// Objects keep their keys in insertion order, so a dump reads like the state
// table: time, scene, ..., nodes, members.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tidy::headless {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    Json(double d) : value_(d) {}
    // A float is kept as the shortest decimal that reads back to it, so the
    // engine's 0.97135417f shows as 0.9713542, not 0.9713541865348816.
    Json(float f) : value_(fromFloat(f)) {}
    Json(int i) : value_(double(i)) {}
    Json(unsigned i) : value_(double(i)) {}
    Json(long i) : value_(double(i)) {}
    Json(unsigned long i) : value_(double(i)) {}
    Json(long long i) : value_(double(i)) {}
    Json(unsigned long long i) : value_(double(i)) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    Json(Array a) : value_(std::move(a)) {}
    Json(Object o) : value_(std::move(o)) {}

    static Json array() { return Json(Array{}); }
    static Json object() { return Json(Object{}); }

    Type type() const { return Type(value_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    bool asBool() const { return std::get<bool>(value_); }
    double asNumber() const { return std::get<double>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    const Array& asArray() const { return std::get<Array>(value_); }
    Array& asArray() { return std::get<Array>(value_); }
    const Object& asObject() const { return std::get<Object>(value_); }
    Object& asObject() { return std::get<Object>(value_); }

    // Arrays: append. Objects: set (replacing an existing key) and look up.
    void push(Json v) { asArray().push_back(std::move(v)); }
    Json& set(std::string_view key, Json v);
    const Json* find(std::string_view key) const;  // null when absent or not an object

    // Compact (one line) or indented by two spaces.
    std::string write(bool pretty = false) const;
    // Reads one JSON value; false with a reason (and the offset) when malformed.
    static bool parse(std::string_view text, Json& out, std::string& reason);

    bool operator==(const Json& o) const = default;

private:
    static double fromFloat(float f);
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value_;
};

// A number as the dump writes it: integers without a fraction, others in the
// shortest form that reads back to the same double; NaN and infinities as null.
std::string formatNumber(double d);

}  // namespace tidy::headless
