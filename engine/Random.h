// The shared random engine: one 32-bit Mersenne Twister for the whole game.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

std::mt19937& randomEngine();
void seedRandom(uint32_t seed);
int randomInt(int lo, int hi);        // uniform, both ends included
float randomFloat(float lo, float hi);

}  // namespace eng
