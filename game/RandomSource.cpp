/*
 * Steps the seed, then scales it into the requested range.
 */
#include "RandomSource.h"

std::uint32_t RandomSource::NextBelow(std::uint32_t n)
{
    seed_ = seed_ * kMultiplier + 1u; // wraps modulo 2^32
    // On the first call seed_ becomes 1, and 1 * 101 >> 32 gives 0.
    const std::uint64_t scaled = static_cast<std::uint64_t>(seed_) * n;
    return static_cast<std::uint32_t>(scaled >> 32);
}
