// The state's JSON: what the writer emits is what the reader (and any other
// JSON reader) reads back, and numbers look like the values they are.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/headless/Json.h"

using tidy::headless::formatNumber;
using tidy::headless::Json;

TEST(Json, NumbersAreWrittenAsTheyRead) {
    struct Case {
        double value;
        const char* text;
    };
    // The widened float needs all 16 digits to read back as the same double. Negative zero loses
    // its sign, and NaN and infinity become null because JSON has no way to write them.
    const Case cases[] = {
        {0, "0"},          {-0.0, "0"},        {254, "254"},      {-35, "-35"},
        {100000, "100000"}, {0.5, "0.5"},      {0.1, "0.1"},      {double(0.97135417f), "0.9713541865348816"},
        {1e20, "1e+20"},   {std::nan(""), "null"}, {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
    // A float (the engine's positions, scales) is written as its own shortest decimal.
    EXPECT_EQ(Json(0.97135417f).write(), "0.9713542");
    // Json has to remember that it was given a float: widened to a double first, the value would
    // come out with a longer tail, as 0.97135417f does in the table above.
    EXPECT_EQ(Json(41.69873f).write(), "41.69873");
}

TEST(Json, WriterAndReaderAgree) {
    Json state = Json::object();
    state.set("scene", "ToiletClean");
    state.set("time", 2.5);
    state.set("music", nullptr);
    state.set("visible", true);
    // Puts in what a JSON string must escape: quotes, a backslash, a newline, a tab and a raw
    // control byte. The space after \x01 ends the hex escape, which would otherwise take in the c
    // of control.
    state.set("text", "a \"quoted\"\\ line\n\twith\x01 control");
    Json played = Json::array();
    played.push("germ 2.mp3");
    played.push(Json::array());
    state.set("played", played);
    Json nested = Json::object();
    // The fractions used here, 2.25 and 2.5, are exact in binary, so comparing after the round
    // trip needs no tolerance.
    nested.set("box", Json(Json::Array{Json(1), Json(2.25f), Json(-3), Json(4)}));
    state.set("nodes", nested);

    // Indentation may change only the text, so both forms must read back equal to the same state.
    for (bool pretty : {false, true}) {
        Json back;
        std::string reason;
        ASSERT_TRUE(Json::parse(state.write(pretty), back, reason)) << reason << "\n" << state.write(pretty);
        EXPECT_EQ(back, state);
    }
    EXPECT_EQ(state.write().find('\x01'), std::string::npos);  // control characters are escaped
}

TEST(Json, SetReplacesAndKeepsOrder) {
    Json o = Json::object();
    o.set("b", 1);
    o.set("a", 2);
    o.set("b", 3);
    EXPECT_EQ(o.write(), "{\"b\":3,\"a\":2}");
}

TEST(Json, ReaderRefusesBrokenText) {
    // The last row opens 100 lists and closes none.
    const std::string broken[] = {"", "[1,", "{\"a\" 1}", "[1] 2", "\"open", "nul", "1.2.3", "{\"a\":}",
                                  "[\"\\q\"]", std::string(100, '[')};
    for (const std::string& text : broken) {
        Json v;
        // Fresh for each text, so a reason left by an earlier one cannot pass the check below.
        std::string reason;
        EXPECT_FALSE(Json::parse(text, v, reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
}
