#include "RandomSource.h"
#include "SecretNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

const std::vector<std::int32_t> kFirstSecrets = {0, 3, 86, 20, 27, 67, 32, 16, 37, 42, 8, 47};

TEST(SecretNumber, IsZeroBeforeAnyDraw)
{
    EXPECT_EQ(SecretNumber().NumeroSegreto(), 0);
}

TEST(SecretNumber, DrawsTheSameSequenceInEveryRun)
{
    for (int run = 0; run < 2; ++run) {
        SecretNumber secret;
        std::vector<std::int32_t> drawn;
        for (std::size_t i = 0; i < kFirstSecrets.size(); ++i) {
            secret.DrawSecret();
            drawn.push_back(secret.NumeroSegreto());
        }
        EXPECT_EQ(drawn, kFirstSecrets);
    }
}

TEST(RandomSource, StaysBelowItsBoundAndReachesTheTop)
{
    // The seed walks a full-period sequence; a million steps are enough to
    // show that every value from 0 to 100 comes up and nothing above it.
    RandomSource source;
    std::vector<int> seen(101, 0);
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint32_t value = source.NextBelow(101);
        ASSERT_LT(value, 101u);
        ++seen[value];
    }
    for (int value = 0; value <= 100; ++value)
        EXPECT_GT(seen[value], 0) << value;
}

TEST(RandomSource, ScalesTheSeedByTheBound)
{
    // The first seed is 1, the second 134775814: with n = 2^32 - 1 the result
    // is the seed less one whenever the seed is not zero.
    RandomSource source;
    EXPECT_EQ(source.NextBelow(0xFFFFFFFFu), 0u);
    EXPECT_EQ(source.NextBelow(0xFFFFFFFFu), 134775813u);
    EXPECT_EQ(RandomSource().NextBelow(1), 0u);
}

} // namespace
