#pragma once

#include "RandomSource.h"

#include <cstdint>

// The number the player guesses, 0 until the first draw, and the generator
// every new secret comes from.
class SecretNumber {
public:
    static constexpr std::uint32_t kDrawBound = 101; // secrets run from 0 to 100

    std::int32_t NumeroSegreto() const { return numeroSegreto_; }
    void DrawSecret();

private:
    RandomSource randomSource_;
    std::int32_t numeroSegreto_ = 0;
};
