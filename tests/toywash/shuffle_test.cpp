// The toy order of the toy-washing level: the values 0 to 5 shuffled by
// Fisher-Yates with the minimal standard generator (48271, 0, 2^31 - 1), the
// index rule j = next() % left written out, so a seed gives the same order on
// every standard library. Expected orders worked out by hand from the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "scenes/levels/toywash/ToyCleanView.h"

namespace {

struct Case {
    uint32_t seed;
    std::array<int, 6> order;
};

// Seeds reduced modulo 2^31 - 1, with 0 replaced by 1: 0, 2^31 - 1, 2^31
// and 2^32 - 1 all run as seed 1.
constexpr Case kCases[] = {
    {1, {1, 5, 4, 2, 0, 3}},          {2, {2, 4, 3, 1, 5, 0}},
    {7, {1, 4, 0, 2, 5, 3}},          {12345, {3, 0, 1, 4, 2, 5}},
    {1766700000, {3, 2, 5, 0, 4, 1}}, {0, {1, 5, 4, 2, 0, 3}},
    {2147483647u, {1, 5, 4, 2, 0, 3}}, {2147483648u, {1, 5, 4, 2, 0, 3}},
    {4294967295u, {1, 5, 4, 2, 0, 3}},
};

TEST(ToyOrder, FisherYatesWithTheMinimalStandardGenerator) {
    for (const Case& c : kCases) {
        int order[ToyCleanView::kGroups] = {};
        ToyCleanView::ShuffleToyOrder(order, c.seed);
        EXPECT_TRUE(std::equal(std::begin(order), std::end(order), c.order.begin())) << "seed " << c.seed;
    }
}

}  // namespace
