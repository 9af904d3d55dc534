#include "Exception.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

struct ConversionCase {
    std::string text;
    std::optional<std::int32_t> expected; // nullopt: not an integer
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class StrToIntTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntTest, ConvertsOrRejectsWithTheWholeText)
{
    const ConversionCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(StrToInt(c.text), *c.expected);
        return;
    }
    try {
        StrToInt(c.text);
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + c.text + "' is not a valid integer value");
        EXPECT_STREQ(e.ClassName(), "EConvertError");
    }
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
const std::nullopt_t kError = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Rules, StrToIntTest,
    ::testing::Values(
        // decimal, signs and leading spaces
        ConversionCase{"0", 0}, ConversionCase{"42", 42}, ConversionCase{"+42", 42},
        ConversionCase{"-42", -42}, ConversionCase{"-0", 0}, ConversionCase{"+0", 0},
        ConversionCase{" 42", 42}, ConversionCase{"   -7", -7}, ConversionCase{"050", 50},
        ConversionCase{"0000000000000000000042", 42},
        ConversionCase{"-00000000002147483648", kMin},
        // decimal range: checked, never wrapped
        ConversionCase{"2147483647", kMax}, ConversionCase{"-2147483648", kMin},
        ConversionCase{"+2147483647", kMax}, ConversionCase{"2147483648", kError},
        ConversionCase{"-2147483649", kError}, ConversionCase{"4294967296", kError},
        ConversionCase{"4294967338", kError}, ConversionCase{"99999999999999999999", kError},
        // hexadecimal prefixes and wrap-around
        ConversionCase{"$2A", 42}, ConversionCase{"0x2A", 42}, ConversionCase{"0X2a", 42},
        ConversionCase{"x2A", 42}, ConversionCase{"X2a", 42}, ConversionCase{"  $ff", 255},
        ConversionCase{"$0", 0}, ConversionCase{"$7FFFFFFF", kMax},
        ConversionCase{"$80000000", kMin}, ConversionCase{"$FFFFFFFF", -1},
        ConversionCase{"0xfffffffe", -2}, ConversionCase{"$000000000001", 1},
        ConversionCase{"$00000000FFFFFFFF", -1}, ConversionCase{"$100000000", kError},
        ConversionCase{"$FFFFFFFFF", kError},
        // a sign before a prefix, a prefix without digits
        ConversionCase{"-$2A", kError}, ConversionCase{"+$2A", kError},
        ConversionCase{"-0x2A", kError}, ConversionCase{"$", kError},
        ConversionCase{"0x", kError}, ConversionCase{"x", kError}, ConversionCase{"$-1", kError},
        ConversionCase{"00x2A", kError}, ConversionCase{"0x0x1", kError},
        ConversionCase{"$2G", kError}, ConversionCase{"0b101", kError},
        // nothing may follow or sit between the digits
        ConversionCase{"42 ", kError}, ConversionCase{"4 2", kError},
        ConversionCase{"$2A ", kError}, ConversionCase{"42abc", kError},
        ConversionCase{"1,000", kError}, ConversionCase{"1.0", kError},
        ConversionCase{"1e3", kError}, ConversionCase{"- 42", kError},
        ConversionCase{"+-1", kError}, ConversionCase{"--1", kError},
        // only spaces count as leading blanks
        ConversionCase{"\t42", kError}, ConversionCase{"\n42", kError},
        ConversionCase{"\xC2\xA0" "42", kError},
        // empty, blank, lone signs and other characters
        ConversionCase{"", kError}, ConversionCase{"   ", kError}, ConversionCase{"+", kError},
        ConversionCase{"-", kError}, ConversionCase{"abc", kError},
        ConversionCase{std::string("4\0" "2", 3), kError},
        // only ASCII digits: Arabic-Indic four-two and fullwidth four-two
        ConversionCase{"\xD9\xA4\xD9\xA2", kError}, ConversionCase{"\xEF\xBC\x94\xEF\xBC\x92", kError},
        // player text is data, never a format
        ConversionCase{"%s%n%x", kError}, ConversionCase{"'%d'", kError}));

TEST(IntToStr, WritesPlainDecimal)
{
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {{0, "0"}, {42, "42"}, {-5, "-5"}, {1000, "1000"}, {kMax, "2147483647"},
                 {kMin, "-2147483648"}};
    for (const auto& c : cases)
        EXPECT_EQ(IntToStr(c.value), c.text);
}

TEST(IntToStr, RoundTripsThroughStrToIntAtTheBoundaries)
{
    for (std::int32_t value : {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax})
        EXPECT_EQ(StrToInt(IntToStr(value)), value);
}

} // namespace
