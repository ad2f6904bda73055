// JsonPath: splitting a path into steps and walking the state by them.
#include "platform/headless/JsonPath.h"

#include <charconv>

namespace tidy::headless {

// Splits at dots outside brackets and leaves the brackets in the step: `nodes.germs[1].opacity`
// gives nodes, germs[1], opacity, and `a[b.c].d` gives a[b.c] and d. After a failure `steps` may
// hold the steps read so far.
bool splitPath(std::string_view path, std::vector<std::string>& steps, std::string& reason) {
    steps.clear();
    std::string step;
    int depth = 0;
    for (char c : path) {
        if (c == '[') ++depth;
        // The depth drops only for a ']'. Falling below zero fails at once, so `a]b[` is refused
        // although its brackets balance in number.
        if (c == ']' && --depth < 0) {
            reason = "unbalanced ']' in path '" + std::string(path) + "'";
            return false;
        }
        if (c == '.' && depth == 0) {
            if (step.empty()) {
                reason = "empty step in path '" + std::string(path) + "'";
                return false;
            }
            steps.push_back(std::move(step));
            // A moved-from string has unspecified contents, so it is cleared before the next step
            // is collected.
            step.clear();
            continue;
        }
        step += c;
    }
    if (depth != 0) {
        reason = "unbalanced '[' in path '" + std::string(path) + "'";
        return false;
    }
    // The last step has no dot after it and is checked here, which catches `a.` as well as an
    // empty path.
    if (step.empty()) {
        reason = path.empty() ? "empty path" : "empty step in path '" + std::string(path) + "'";
        return false;
    }
    steps.push_back(std::move(step));
    return true;
}

namespace {

bool toIndex(std::string_view s, size_t& out) {
    if (s.empty()) return false;
    // The whole text must be digits: `1x` and `-1` fail, as does a number too large for size_t.
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// One selector (a key, or a list index) applied to a value.
const Json* select(const Json& v, std::string_view sel) {
    // Objects are looked up by key only, even if the selector is a number. An index past the end
    // of a list gives null, like a missing key.
    if (v.isObject()) return v.find(sel);
    size_t i = 0;
    if (v.isArray() && toIndex(sel, i) && i < v.asArray().size()) return &v.asArray()[i];
    return nullptr;
}

// "name[1][2]" -> base "name", selectors {"1", "2"}; false when the step is no such form.
bool splitBrackets(std::string_view step, std::string_view& base, std::vector<std::string_view>& sels) {
    const size_t open = step.find('[');
    // The views returned point into `step`, which must outlive them. `[0]` is accepted too and
    // gives an empty base.
    if (open == std::string_view::npos || step.back() != ']') return false;
    base = step.substr(0, open);
    size_t pos = open;
    // Each round must start at a '[': for `a[1][2]` it takes "1", moves to 4, takes "2" and ends
    // at 7. Text between or nested brackets, as in `a[1]x[2]` or `a[b[1]]`, make it fail.
    while (pos < step.size()) {
        if (step[pos] != '[') return false;
        const size_t close = step.find(']', pos);
        if (close == std::string_view::npos) return false;
        sels.push_back(step.substr(pos + 1, close - pos - 1));
        pos = close + 1;
    }
    return true;
}

}  // namespace

PathResult walkPath(const Json& root, const std::vector<std::string>& steps) {
    PathResult result;
    const Json* cur = &root;
    Json length;  // holds a computed length while it is the current value
    std::string where = "the state";
    for (const std::string& step : steps) {
        // The whole step is tried as a key first, which is why a node named `germs[1]` or a member
        // named `length` wins over the other readings.
        const Json* next = select(*cur, step);
        if (!next && step == "length") {
            // Computed aside first: `cur` may be the length of the step before.
            Json computed;
            // A string's length counts bytes, not characters. Numbers, booleans and null have no
            // length, so `computed` stays null and the step fails.
            if (cur->isArray()) computed = Json(cur->asArray().size());
            else if (cur->isObject()) computed = Json(cur->asObject().size());
            else if (cur->isString()) computed = Json(cur->asString().size());
            if (!computed.isNull()) {
                length = std::move(computed);
                next = &length;
            }
        }
        if (!next) {
            std::string_view base;
            std::vector<std::string_view> sels;
            if (splitBrackets(step, base, sels)) {
                // With no name before the bracket, the index applies to the current value, so
                // `effects.[0]` reads like `effects[0]`.
                next = base.empty() ? cur : select(*cur, base);
                for (std::string_view sel : sels) {
                    if (!next) break;
                    next = select(*next, sel);
                }
            }
        }
        if (!next) {
            result.missing = "no '" + step + "' in " + where;
            return result;
        }
        cur = next;
        where = where == "the state" ? step : where + "." + step;
    }
    result.found = true;
    // Copied, since `cur` may point at the local `length`, which ends with this call.
    result.value = *cur;
    return result;
}

}  // namespace tidy::headless
