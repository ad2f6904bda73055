// Paths and operators of `expect`: each operator holding and failing, the
// path forms (bracketed node names, list indexes, length), and what a missing
// step reports.
#include <gtest/gtest.h>

#include "platform/headless/Expect.h"
#include "platform/headless/JsonPath.h"

using namespace tidy::headless;

namespace {

// scale_x is the float 0.97135417f widened to a double, as a member number
// (Inspector::number) arrives.
Json fixture() {
    // Holds one value of every shape the tests address: plain members, a null, lists, a list of
    // objects, and node names that themselves contain brackets.
    Json state;
    std::string reason;
    const bool ok = Json::parse(R"({
        "scene": "ToiletClean", "time": 2.5, "transitioning": false,
        "audio": {"music": null, "played": ["germ 2.mp3", "spray.mp3"],
                  "effects": [{"id": 3, "file": "spray.mp3", "loop": true}]},
        "nodes": {"germs[1]": {"opacity": 254, "color": [255, 0, 0], "scale_x": 0.9713541865348816},
                  "shelfToys[0][2]": {"x": 5}, "tool": null},
        "members": {"touchPoint": [73, 446], "length": 7, "name": "1Up"}
    })", state, reason);
    // Not fatal, so a typo in this text shows up here with the parser's reason, and then again in
    // the rows that walk the incomplete state.
    EXPECT_TRUE(ok) << reason;
    return state;
}

// One row of a table: the three parts of an expect line as they would be typed, and whether the
// expectation should hold against fixture().
struct Check {
    const char* path;
    const char* op;
    const char* value;
    bool holds;
};

// Takes a row through the same stages an expect line needs: split the path, parse the operator,
// parse the value for that operator, walk the state, compare. A path that is not found also
// returns false, so a row with holds = false passes on a misspelt path too; check such a path
// against fixture() when adding one.
bool check(const Json& state, const Check& c, std::string& actual) {
    std::vector<std::string> steps;
    std::string reason;
    // The parse checks fail the test by themselves, so a row that cannot be read never counts as
    // an expectation that merely does not hold.
    EXPECT_TRUE(splitPath(c.path, steps, reason)) << c.path << ": " << reason;
    ExpectOp op{};
    EXPECT_TRUE(parseExpectOp(c.op, op)) << c.op;
    ExpectValue value;
    // The operator has to be parsed first, because it decides which values are accepted: an
    // ordering takes only a number.
    EXPECT_TRUE(parseExpectValue(c.value, op, value, reason)) << c.value << ": " << reason;
    const PathResult r = walkPath(state, steps);
    if (!r.found) {
        // A failed row then prints which step was missing in place of a value.
        actual = r.missing;
        return false;
    }
    // Written before the comparison, so the failure message shows what the state held whichever
    // way the comparison goes.
    actual = r.value.write();
    std::string why;
    return evaluateExpect(r.value, op, value, why);
}

}  // namespace

TEST(Expect, OperatorsHoldAndFail) {
    // The near-equal rows bracket the tolerance: 0.98 is about 0.0086 from scale_x and holds, 0.99
    // is about 0.0186 away and fails. On a list it applies to each element, so 73.005 and 445.995
    // match 73 and 446. The ordering rows use 2.5 against 2.5 to tell the strict operators from
    // the inclusive ones.
    const Check cases[] = {
        {"scene", "==", "ToiletClean", true},
        {"scene", "==", "\"ToiletClean\"", true},
        {"scene", "==", "MainScreen", false},
        {"scene", "!=", "MainScreen", true},
        {"scene", "!=", "ToiletClean", false},
        {"nodes.germs[1].opacity", "==", "254", true},
        {"nodes.germs[1].opacity", "==", "255", false},
        {"nodes.germs[1].scale_x", "==", "0.97135417", true},   // float against the written decimal
        {"nodes.germs[1].scale_x", "==", "0.9714", false},
        {"nodes.germs[1].scale_x", "~=", "0.98", true},
        {"nodes.germs[1].scale_x", "~=", "0.99", false},
        {"time", "<", "3", true},      {"time", "<", "2.5", false},
        {"time", "<=", "2.5", true},   {"time", "<=", "2.4", false},
        {"time", ">", "2", true},      {"time", ">", "2.5", false},
        {"time", ">=", "2.5", true},   {"time", ">=", "2.6", false},
        {"scene", ">", "1", false},    // not a number
        {"audio.played", "has", "\"germ 2.mp3\"", true},
        {"audio.played", "has", "germ.mp3", false},
        {"audio.played", "lacks", "germ.mp3", true},
        {"audio.played", "lacks", "spray.mp3", false},
        {"scene", "has", "Toilet", false},  // not a list
        {"nodes", "has", "tool", true},     // an object: its keys
        {"audio.music", "==", "null", true},
        {"nodes.tool", "==", "null", true},
        {"transitioning", "==", "false", true},
        {"transitioning", "==", "0", false},
        {"members.touchPoint", "==", "[73, 446]", true},
        {"members.touchPoint", "~=", "[73.005, 445.995]", true},
        {"members.touchPoint", "==", "[73, 447]", false},
        {"nodes.germs[1].color", "==", "[255,0,0]", true},
        {"members.name", "==", "1Up", true},  // a bare word that is no number
    };
    const Json state = fixture();
    for (const Check& c : cases) {
        std::string actual;
        // Compares with the expected outcome and carries on, so one run reports every wrong row.
        EXPECT_EQ(check(state, c, actual), c.holds)
            << "expect " << c.path << " " << c.op << " " << c.value << " (actual " << actual << ")";
    }
}

TEST(Expect, PathForms) {
    // Brackets stay part of their step, and the walk decides what they mean: germs[1] is a key of
    // nodes, while played[1] is the second element of the list played. Both can meet in one path:
    // nodes.germs[1].color[2] takes the key, then the last 0 of [255, 0, 0]. The length of a
    // string is its character count, 11 for ToiletClean.
    const Check cases[] = {
        {"audio.played.length", "==", "2", true},
        {"audio.played[1]", "==", "spray.mp3", true},
        {"audio.played.0", "==", "\"germ 2.mp3\"", true},
        {"audio.effects[0].file", "==", "spray.mp3", true},
        {"audio.effects.length", "==", "1", true},
        {"nodes.shelfToys[0][2].x", "==", "5", true},
        {"nodes.germs[1].color[2]", "==", "0", true},
        {"members.length", "==", "7", true},        // a member named length wins
        {"members.touchPoint.length", "==", "2", true},
        {"scene.length", "==", "11", true},
    };
    const Json state = fixture();
    for (const Check& c : cases) {
        std::string actual;
        EXPECT_EQ(check(state, c, actual), c.holds) << c.path << " (actual " << actual << ")";
    }
}

TEST(Expect, MissingStepIsNamed) {
    const Json state = fixture();
    struct Case {
        const char* path;
        const char* missing;
    };
    // The message names the step that failed, whole and with its index, and the path that was
    // walked up to it. When the first step fails there is no such path, and it says "the state"
    // instead.
    const Case cases[] = {
        {"nodes.germs[2].opacity", "no 'germs[2]' in nodes"},
        {"nodes.germs[1].alpha", "no 'alpha' in nodes.germs[1]"},
        {"audio.played[5]", "no 'played[5]' in audio"},
        {"globals", "no 'globals' in the state"},
        {"time.length", "no 'length' in time"},
        {"audio.played.length.length", "no 'length' in audio.played.length"},  // a number has no length
    };
    for (const Case& c : cases) {
        std::vector<std::string> steps;
        std::string reason;
        // The path itself must be well formed, so that the failure below can only come from the
        // walk.
        ASSERT_TRUE(splitPath(c.path, steps, reason));
        const PathResult r = walkPath(state, steps);
        EXPECT_FALSE(r.found) << c.path;
        EXPECT_EQ(r.missing, c.missing);
    }
}

TEST(Expect, MalformedPathsAndValues) {
    std::vector<std::string> steps;
    std::string reason;
    // Covers an empty path, an empty step in the middle, at the end and at the start, a bracket
    // left open, and one closed before it is opened.
    for (const char* bad : {"", "nodes..x", "nodes.", ".x", "nodes.germs[1.x", "nodes.germs]1["}) {
        EXPECT_FALSE(splitPath(bad, steps, reason)) << bad;
    }
    EXPECT_TRUE(splitPath("nodes.a[1.5].x", steps, reason));  // a dot inside brackets stays in the step
    // The steps are nodes, a[1.5] and x. The vector has been through all the refused paths above,
    // so this also requires that splitPath keeps nothing from an earlier call.
    EXPECT_EQ(steps.size(), 3u);

    // An unclosed quote or list is refused outright and does not fall back to a bare word. The
    // word abc is refused because of the ordering, and an empty value even for equality.
    ExpectValue v;
    EXPECT_FALSE(parseExpectValue("\"open", ExpectOp::Equal, v, reason));
    EXPECT_FALSE(parseExpectValue("[1,", ExpectOp::Equal, v, reason));
    EXPECT_FALSE(parseExpectValue("abc", ExpectOp::Less, v, reason));
    EXPECT_FALSE(parseExpectValue("", ExpectOp::Equal, v, reason));
    ExpectOp op{};
    EXPECT_FALSE(parseExpectOp("=", op));
    EXPECT_FALSE(parseExpectOp("contains", op));
}

// A number is read as a person writes one; anything else is a bare word,
// which an ordering refuses.
TEST(Expect, NumbersAsWritten) {
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    // The table sits between two common readers: strict JSON would refuse .5, +5 and 5., while
    // strtod would accept 0x10, inf and nan. The value of a row that is no number is not looked
    // at.
    const Case cases[] = {
        {"3", true, 3},       {"-0.5", true, -0.5}, {".5", true, 0.5},  {"+5", true, 5},
        {"5.", true, 5},      {"1e-3", true, 0.001}, {"0x10", false, 0}, {"inf", false, 0},
        {"nan", false, 0},    {"1.2.3", false, 0},  {"-", false, 0},    {"e5", false, 0},
    };
    for (const Case& c : cases) {
        ExpectValue v;
        std::string reason;
        // Equality accepts every row, since text that is no number becomes a string.
        ASSERT_TRUE(parseExpectValue(c.text, ExpectOp::Equal, v, reason)) << c.text << ": " << reason;
        EXPECT_EQ(v.value.isNumber(), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(v.value.asNumber(), c.value) << c.text;
        }
        // Parsed again for an ordering, where the same text must be refused exactly when it was
        // not read as a number.
        EXPECT_EQ(parseExpectValue(c.text, ExpectOp::Less, v, reason), c.number) << c.text;
    }
}
