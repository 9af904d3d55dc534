#pragma once

#include <cstdint>

// The game's pseudo-random generator: a 32-bit linear congruential sequence
// that starts from seed 0 in every run, so every run offers the same secrets.
class RandomSource {
public:
    // Advances the seed and returns a number from 0 to n - 1.
    std::uint32_t NextBelow(std::uint32_t n);

private:
    static constexpr std::uint32_t kMultiplier = 0x08088405u;
    std::uint32_t seed_ = 0;
};
