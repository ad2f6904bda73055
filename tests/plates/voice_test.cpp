// The praise voices of the plate-washing level: drawn from the minimal
// standard generator (48271, 0, 2^31 - 1) seeded by the run's seed, by the
// rule "r1 even: amzing; else r2 % 3 == 0: GOOD_JOB; else r3 % 4 == 0:
// GOOD_JOB; else r4 % 5 == 0: owsome; else r5 % 6 == 0: perfect; else
// Well_Done", each voice starting from the generator where the last one left
// it. Expected voices worked out from the rule by hand (the generator's
// values written out), so a seed gives the same voices on every standard
// library, the web build's as the desktop's.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "scenes/levels/plates/phase_4_plates_cleaning.h"

namespace {

struct Case {
    uint32_t seed;
    std::array<const char*, 8> voices;  // the first eight praises of a play
};

// The generator reduces a seed modulo 2^31 - 1 and runs 0 as 1: seeds 0 and
// 2^31 - 1 give seed 1's voices.
constexpr Case kCases[] = {
    {1, {"GOOD_JOB.mp3", "amzing.mp3", "Well_Done.mp3", "Well_Done.mp3", "GOOD_JOB.mp3", "Well_Done.mp3",
         "amzing.mp3", "Well_Done.mp3"}},
    {4, {"amzing.mp3", "amzing.mp3", "amzing.mp3", "GOOD_JOB.mp3", "amzing.mp3", "perfect.mp3", "amzing.mp3",
         "owsome.mp3"}},
    {12345, {"perfect.mp3", "amzing.mp3", "amzing.mp3", "amzing.mp3", "amzing.mp3", "Well_Done.mp3", "amzing.mp3",
             "amzing.mp3"}},
    {0, {"GOOD_JOB.mp3", "amzing.mp3", "Well_Done.mp3", "Well_Done.mp3", "GOOD_JOB.mp3", "Well_Done.mp3",
         "amzing.mp3", "Well_Done.mp3"}},
    {2147483647u, {"GOOD_JOB.mp3", "amzing.mp3", "Well_Done.mp3", "Well_Done.mp3", "GOOD_JOB.mp3", "Well_Done.mp3",
                   "amzing.mp3", "Well_Done.mp3"}},
};

TEST(PraiseVoices, TheMinimalStandardGeneratorDecidesThemBySeed) {
    for (const Case& c : kCases) {
        std::minstd_rand draws(c.seed);
        for (size_t k = 0; k < c.voices.size(); ++k)
            EXPECT_EQ(std::string(phase_4_plates_cleaning::PickVoice(draws)), c.voices[k])
                << "seed " << c.seed << ", praise " << k + 1;
    }
}

}  // namespace
