// The shared random engine.
#include "engine/Random.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace eng {

std::mt19937& randomEngine() {
    // Seeded from the system until a run seeds it (scenarios pass --seed).
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

namespace {
std::optional<uint32_t> g_runSeed;
}

void seedRandom(uint32_t seed) {
    randomEngine().seed(seed);
    std::srand(seed);
    g_runSeed = seed;
}

uint32_t runSeedOr(uint32_t fallback) { return g_runSeed ? *g_runSeed : fallback; }

int randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(randomEngine());
}

float randomFloat(float lo, float hi) {
    if (lo > hi) std::swap(lo, hi);
    if (lo == hi) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(randomEngine());
}

}  // namespace eng
