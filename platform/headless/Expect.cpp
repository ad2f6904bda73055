// Expect: operator names, VALUE reading, and the comparisons.
#include "platform/headless/Expect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace tidy::headless {

namespace {

struct OpName {
    const char* text;
    ExpectOp op;
};
// Read in both directions, text to operator and operator to text, so each operator needs exactly
// one row here.
constexpr OpName kOps[] = {
    {"==", ExpectOp::Equal},   {"!=", ExpectOp::NotEqual},  {"<", ExpectOp::Less},
    {"<=", ExpectOp::LessEqual}, {">", ExpectOp::Greater},  {">=", ExpectOp::GreaterEqual},
    {"~=", ExpectOp::Near},    {"has", ExpectOp::Has},      {"lacks", ExpectOp::Lacks},
};

// Absolute tolerance of `~=`, the same for small and large numbers.
constexpr double kNear = 0.01;

bool isOrdering(ExpectOp op) {
    return op == ExpectOp::Less || op == ExpectOp::LessEqual || op == ExpectOp::Greater ||
           op == ExpectOp::GreaterEqual;
}

// The tolerance is absolute up to magnitude 1 (about 4.8e-7) and grows with the larger operand
// above it, to about 0.00048 at 1000. It is sized for float precision, so a float 0.1 widened to
// double still equals the 0.1 parsed from text.
bool sameNumber(double a, double b) {
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 4.0 * FLT_EPSILON * scale;
}

// Deep equality with the number rule of `==` (or of `~=` when near).
bool equal(const Json& a, const Json& b, bool near) {
    // The extra 1e-9 admits differences of exactly 0.01 that binary rounding pushes slightly over,
    // such as 1.01 against 1.0.
    if (a.isNumber() && b.isNumber())
        return near ? std::fabs(a.asNumber() - b.asNumber()) <= kNear + 1e-9 : sameNumber(a.asNumber(), b.asNumber());
    if (a.type() != b.type()) return false;
    if (a.isArray()) {
        const auto& x = a.asArray();
        const auto& y = b.asArray();
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!equal(x[i], y[i], near)) return false;
        return true;
    }
    if (a.isObject()) {
        // With equal sizes, finding each key of a in b is enough to show that b has no extra keys.
        // Key order doesn't matter.
        if (a.asObject().size() != b.asObject().size()) return false;
        for (const auto& [key, value] : a.asObject()) {
            const Json* other = b.find(key);
            if (!other || !equal(value, *other, near)) return false;
        }
        return true;
    }
    return a == b;
}

// A bare word compares with a string as written: `expect scene == 1Up`.
bool matches(const Json& actual, const ExpectValue& expected, bool near) {
    if (equal(actual, expected.value, near)) return true;
    return actual.isString() && !expected.value.isString() && expected.bare && actual.asString() == expected.text;
}

// A number as a person writes one in a check: "3", "-0.5", ".5", "+5",
// "1e-3" (decimal only: no hex, no inf or nan).
bool isNumberText(std::string_view s, double& out) {
    if (s.empty() || s.size() > 64) return false;
    bool digit = false;
    // This filter keeps out the hex, inf and nan spellings that strtod itself would accept.
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return false;
    }
    if (!digit) return false;
    // strtod needs a terminated string, which a string_view doesn't promise.
    const std::string text(s);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Text like "1-2" passes the character filter, but strtod stops after the 1, so the end check
    // rejects it. "1e999" is consumed whole but overflows to infinity and is rejected too.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

bool parseExpectOp(std::string_view text, ExpectOp& op) {
    for (const OpName& o : kOps) {
        if (text == o.text) {
            op = o.op;
            return true;
        }
    }
    return false;
}

const char* expectOpName(ExpectOp op) {
    for (const OpName& o : kOps)
        if (o.op == op) return o.text;
    return "?";
}

// The first character or the whole word picks the kind of value, and text that fits no other kind
// becomes a bare string. Quotes force a string: 3 is a number, "3" in quotes is not. On failure,
// out may already be partly filled.
bool parseExpectValue(std::string_view text, ExpectOp op, ExpectValue& out, std::string& reason) {
    out = ExpectValue{};
    if (text.empty()) {
        reason = "missing VALUE";
        return false;
    }
    double number = 0;
    if (text.front() == '"') {
        Json v;
        std::string why;
        if (!Json::parse(text, v, why) || !v.isString()) {
            reason = "bad quoted string " + std::string(text);
            return false;
        }
        out.value = v;
        // Holds the contents without quotes, so `has` finds the same object key whether the name
        // was quoted or bare.
        out.text = v.asString();
    } else if (text.front() == '[' || text.front() == '{') {
        std::string why;
        if (!Json::parse(text, out.value, why)) {
            reason = "bad list or object " + std::string(text) + " (" + why + ")";
            return false;
        }
        out.text = std::string(text);
    } else if (text == "true" || text == "false" || text == "null") {
        out.value = text == "null" ? Json(nullptr) : Json(text == "true");
        out.text = std::string(text);
    } else if (isNumberText(text, number)) {
        out.value = Json(number);
        out.text = std::string(text);
    } else {
        out.value = Json(std::string(text));
        out.text = std::string(text);
        out.bare = true;
    }
    // evaluateExpect reads the expected value as a number for these operators without checking it,
    // and relies on this test.
    if (isOrdering(op) && !out.value.isNumber()) {
        reason = std::string(expectOpName(op)) + " needs a number, got " + std::string(text);
        return false;
    }
    return true;
}

// An ordinary mismatch returns false with why left empty; why is filled only when the actual value
// is of a kind the operator can't work on.
bool evaluateExpect(const Json& actual, ExpectOp op, const ExpectValue& expected, std::string& why) {
    why.clear();
    switch (op) {
        case ExpectOp::Equal: return matches(actual, expected, false);
        case ExpectOp::NotEqual: return !matches(actual, expected, false);
        case ExpectOp::Near: return matches(actual, expected, true);
        case ExpectOp::Less:
        case ExpectOp::LessEqual:
        case ExpectOp::Greater:
        case ExpectOp::GreaterEqual: {
            if (!actual.isNumber()) {
                why = "not a number";
                return false;
            }
            const double a = actual.asNumber(), b = expected.value.asNumber();
            // Ordering shares the tolerance of `==`, so the operators never contradict each other:
            // 0.30000000000000004 against 0.3 passes `<=` and `>=` but fails `<` and `>`.
            const bool same = sameNumber(a, b);
            if (op == ExpectOp::Less) return a < b && !same;
            if (op == ExpectOp::LessEqual) return a < b || same;
            if (op == ExpectOp::Greater) return a > b && !same;
            return a > b || same;
        }
        case ExpectOp::Has:
        case ExpectOp::Lacks: {
            bool found = false;
            if (actual.isArray()) {
                // Elements are compared whole under the `==` rule, so a list of lists can be
                // searched for an inner list.
                found = std::any_of(actual.asArray().begin(), actual.asArray().end(),
                                    [&](const Json& e) { return matches(e, expected, false); });
            } else if (actual.isObject()) {
                // For an object the search covers keys, not values, and uses the text form, so
                // `has 1` looks for the key "1".
                found = actual.find(expected.text) != nullptr;
            } else {
                // `lacks` fails here as well: a string, number or null doesn't count as lacking
                // the item.
                why = "not a list";
                return false;
            }
            return op == ExpectOp::Has ? found : !found;
        }
    }
    return false;
}

}  // namespace tidy::headless
