/*
 * Turns the bytes of an XML property list into a flat map from key to number or text. The parser
 * walks the children of the top-level dictionary in pairs, a key element and then the next element
 * as its value, and converts numeric text through a strict helper. The first malformed pair ends
 * the parse with a reason and no partial map.
 */
#include "engine/WidgetsPlist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

namespace eng::plist {
namespace {

// A whole-text number; false for empty text, trailing garbage or non-finite values.
bool readNumber(const char* text, double& out) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (*text == '\0') return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // strtod also accepts "inf" and "nan" without a range error; "12px" stops at the p and fails
    // here.
    if (*end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

std::optional<Dict> parse(const std::vector<uint8_t>& bytes, std::string& reason) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        reason = std::string("not a readable XML property list: ") + result.description() + " at byte " +
                 std::to_string(result.offset);
        return std::nullopt;
    }
    // A missing plist yields a null node whose child is null too, so the chain needs no check
    // between.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        reason = "no top-level <dict>";
        return std::nullopt;
    }

    Dict out;
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        if (std::strcmp(node.name(), "key") != 0) {
            reason = std::string("<") + node.name() + "> where a <key> was expected";
            return std::nullopt;
        }
        const std::string key = node.child_value();
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) {
            reason = "key \"" + key + "\" has no value";
            return std::nullopt;
        }
        // Moves the loop onto the value, so its next step lands after the pair; otherwise the
        // value would be taken for a misplaced key.
        node = value;

        const char* kind = value.name();
        Value v;
        if (std::strcmp(kind, "real") == 0 || std::strcmp(kind, "integer") == 0) {
            v.isNumber = true;
            if (!readNumber(value.child_value(), v.number)) {
                reason = "key \"" + key + "\": \"" + value.child_value() + "\" is not a number";
                return std::nullopt;
            }
        } else if (std::strcmp(kind, "true") == 0 || std::strcmp(kind, "false") == 0) {
            v.isNumber = true;
            v.number = kind[0] == 't' ? 1.0 : 0.0;
        } else if (std::strcmp(kind, "string") == 0 || std::strcmp(kind, "data") == 0) {
            v.text = value.child_value();
        } else {
            continue;  // <dict>, <array>, <date>: not used by particle files
        }
        // A repeated key overwrites its earlier entry.
        out[key] = std::move(v);
    }
    return out;
}

}  // namespace eng::plist
