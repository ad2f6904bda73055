// The monkey's kept scenario, shortened: parts dropped while the failure
// still shows, down to the events it needs, in their order, within the limit.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/Keep.h"

using tidy::headless::shortenUnits;
using tidy::headless::shortName;

namespace {
std::vector<std::string> numbered(int n) {
    std::vector<std::string> v;
    // (not "u" + a string: GCC 12 warns falsely of overlapping copies there)
    for (int i = 0; i < n; ++i) v.push_back(std::string("u").append(std::to_string(i)).append("\n"));
    return v;
}
bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
}  // namespace

TEST(KeepShorten, DownToTheEventsTheFailureNeeds) {
    struct Case {
        int units;
        std::vector<std::string> needed;
    };
    const Case cases[] = {
        {64, {"u3\n", "u40\n"}},
        {100, {"u0\n", "u1\n", "u99\n"}},
        {7, {"u6\n"}},
        {1, {"u0\n"}},  // one alone stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        int trials = 0;
        // True means the failure still shows, which here requires all needed units to be present,
        // whatever else remains.
        const auto failsWith = [&](const std::vector<std::string>& v) {
            for (const std::string& s : c.needed)
                if (!has(v, s)) return false;
            return true;
        };
        // The limit of 500 lies above the largest bound checked below, 4 * 100 = 400, so these
        // cases test the shortening itself and not the cutoff.
        const std::vector<std::string> left = shortenUnits(numbered(c.units), failsWith, 500, trials);
        EXPECT_EQ(left, c.needed);  // exactly those, in their order
        EXPECT_LE(trials, 4 * c.units);
    }
}

TEST(KeepShorten, StopsAtTheLimitWithAFailingForm) {
    int trials = 0;
    // Five trials are too few to reduce 200 units to two. The result must still fail and be
    // shorter than the input, though it need not be minimal.
    const auto left = shortenUnits(
        numbered(200), [](const std::vector<std::string>& v) { return has(v, "u7\n") && has(v, "u150\n"); }, 5,
        trials);
    EXPECT_EQ(trials, 5);
    EXPECT_TRUE(has(left, "u7\n") && has(left, "u150\n"));
    EXPECT_LT(left.size(), 200u);
}

TEST(KeepShorten, TheShortFormSitsBesideTheKeptOne) {
    // A trailing .scn is replaced and a name without it is extended; a name that is nothing but
    // .scn has no stem and is extended as well.
    EXPECT_EQ(shortName("out/kept.scn"), "out/kept.short.scn");
    EXPECT_EQ(shortName("kept"), "kept.short.scn");
    EXPECT_EQ(shortName(".scn"), ".scn.short.scn");
}
