// The `set NAME VALUE` fixture on the game's globals: values a global cannot
// hold are refused and leave it as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/Registry.h"
#include "game/Globals.h"

namespace {

struct Refused {
    const char* name;
    const char* value;
};

constexpr Refused kRefused[] = {
    {"countViewDone", "1e20"},          // beyond an int
    {"countViewDone", "nan"},
    {"GetLevelPos", "1e300"},           // beyond a float
    {"GetLevelPos", "inf"},
    {"ViewResolutionSize", "[1e300, 640]"},
    {"AdSequence[nan]", "true"},        // an index that is no whole number
    {"AdSequence[-1]", "true"},
    {"AdSequence[10]", "true"},
    {"AdSequence[1.5]", "true"},
    {"CandyItemMaintain[2]", "1e20"},
    {"BG_Music_Vol", "1"},              // read-only
};

TEST(Globals, SetRefusesWhatAGlobalCannotHold) {
    registerGlobals();
    countViewDone = 3;
    GetLevelPos = -40;
    ViewResolutionSize = {1136, 640};
    CandyItemMaintain[2] = 0;
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(std::string(r.name) + " " + r.value);
        EXPECT_FALSE(eng::GlobalRegistry::set(r.name, r.value));
    }
    EXPECT_EQ(countViewDone, 3);
    EXPECT_EQ(GetLevelPos, -40.f);
    EXPECT_EQ(ViewResolutionSize, eng::Size(1136, 640));
    EXPECT_EQ(CandyItemMaintain[2], 0);
    for (bool b : AdSequence) EXPECT_FALSE(b);
}

TEST(Globals, SetTakesWhatAGlobalCanHold) {
    registerGlobals();
    EXPECT_TRUE(eng::GlobalRegistry::set("countViewDone", "4"));
    EXPECT_EQ(countViewDone, 4);
    EXPECT_TRUE(eng::GlobalRegistry::set("AdSequence[2]", "true"));
    EXPECT_TRUE(AdSequence[2]);
    AdSequence[2] = false;
    EXPECT_TRUE(eng::GlobalRegistry::set("CandyItemMaintain[4]", "7"));
    EXPECT_EQ(CandyItemMaintain[4], 7);
    CandyItemMaintain[4] = 0;
    EXPECT_TRUE(eng::GlobalRegistry::set("screenSize", "[640, 1136]"));
    EXPECT_EQ(screenSize, eng::Size(640, 1136));
    screenSize = {0, 0};
}

}  // namespace
