// The shared random engine: one 32-bit Mersenne Twister for the whole game.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

std::mt19937& randomEngine();
// Seeds the shared engine and the C library's rand() alike, and remembers the
// seed for generators of the game's own (runSeedOr).
void seedRandom(uint32_t seed);
// The seed of this run when one was given (every headless run, a desktop run
// with --seed); otherwise `fallback` (a level's own clock seed).
uint32_t runSeedOr(uint32_t fallback);
int randomInt(int lo, int hi);        // uniform, both ends included
float randomFloat(float lo, float hi);

}  // namespace eng
