/*
 * Pins down which texts StrToInt accepts, what value each gives and how a refusal reads, then
 * checks IntToStr against fixed texts and against StrToInt. The conversion rules live in one table
 * of named rows, and a single parameterised test runs once per row. A row with a value must
 * convert to it; a row with kError must throw EConvertError. A new rule therefore needs a new row,
 * not a new test body.
 */
#include "NamedRows.h"

#include "Exception.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

struct ConversionCase : NamedRow {
    // A std::string rather than a C string, so that a row can hold a NUL in the middle.
    std::string text;
    std::optional<std::int32_t> expected; // nullopt: not an integer
};

// Being a plain function, this is preferred to the PrintTo template for named rows, so a failure
// shows the input text beside the name.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name << ": \"" << c.text << '"';
}

class StrToIntTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntTest, ConvertsOrRejectsWithTheWholeText)
{
    const ConversionCase& c = GetParam();
    // Tests that the optional holds something, not that the number is nonzero: the row "Zero"
    // expects 0 and takes this branch.
    if (c.expected) {
        EXPECT_EQ(StrToInt(c.text), *c.expected);
        return;
    }
    try {
        StrToInt(c.text);
        // Reached only if StrToInt returned without throwing. An exception of another type is not
        // caught here, and GoogleTest reports it as a failure.
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        // The message quotes the input exactly as given, spaces included: "42 " must give "'42 '
        // is not a valid integer value". There is no full stop here, unlike in
        // kNotAnIntegerAfterEntry, so the two wordings are not interchangeable.
        EXPECT_EQ(e.Message(), "'" + c.text + "' is not a valid integer value");
        EXPECT_STREQ(e.ClassName(), "EConvertError");
    }
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// Lets a row read as a refusal; it leaves `expected` empty.
const std::nullopt_t kError = std::nullopt;

// Decimal is range-checked: 4294967338 is 2^32 + 42 and must be refused, not cut down to 42.
// Hexadecimal may fill all 32 bits and is then read as signed, so $80000000 is 2147483648 -
// 4294967296 = -2147483648. Leading zeros do not count towards that limit, and "050" is 50, not
// octal. Some literals are split on purpose: joined, "\0" and "2" would form one octal escape, and
// "\xA0" would swallow the digits after it. The explicit length 3 keeps the NUL. Row names must
// stay distinct after TestName(), because GoogleTest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(
    Rules, StrToIntTest,
    ::testing::Values(
        // decimal, signs and leading spaces
        ConversionCase{"Zero", "0", 0}, ConversionCase{"Plain", "42", 42}, ConversionCase{"Plus", "+42", 42},
        ConversionCase{"Minus", "-42", -42}, ConversionCase{"MinusZero", "-0", 0},
        ConversionCase{"PlusZero", "+0", 0}, ConversionCase{"LeadingSpace", " 42", 42},
        ConversionCase{"LeadingSpacesAndSign", "   -7", -7}, ConversionCase{"LeadingZero", "050", 50},
        ConversionCase{"ManyLeadingZeros", "0000000000000000000042", 42},
        ConversionCase{"ManyLeadingZerosToTheMinimum", "-00000000002147483648", kMin},
        // decimal range: checked, never wrapped
        ConversionCase{"Maximum", "2147483647", kMax}, ConversionCase{"Minimum", "-2147483648", kMin},
        ConversionCase{"PlusMaximum", "+2147483647", kMax},
        ConversionCase{"OnePastTheMaximum", "2147483648", kError},
        ConversionCase{"OneBelowTheMinimum", "-2147483649", kError},
        ConversionCase{"TwoToThe32", "4294967296", kError},
        ConversionCase{"WouldWrapTo42", "4294967338", kError},
        ConversionCase{"TwentyNines", "99999999999999999999", kError},
        // hexadecimal prefixes and wrap-around
        ConversionCase{"HexDollar", "$2A", 42}, ConversionCase{"Hex0x", "0x2A", 42},
        ConversionCase{"Hex0XLowerDigits", "0X2a", 42}, ConversionCase{"HexX", "x2A", 42},
        ConversionCase{"HexCapitalX", "X2a", 42}, ConversionCase{"HexAfterSpaces", "  $ff", 255},
        ConversionCase{"HexZero", "$0", 0}, ConversionCase{"HexMaximum", "$7FFFFFFF", kMax},
        ConversionCase{"HexWrapsToTheMinimum", "$80000000", kMin},
        ConversionCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
        ConversionCase{"HexWrapsToMinusTwo", "0xfffffffe", -2},
        ConversionCase{"HexLeadingZeros", "$000000000001", 1},
        ConversionCase{"HexLeadingZerosAllOnes", "$00000000FFFFFFFF", -1},
        ConversionCase{"HexNineDigits", "$100000000", kError},
        ConversionCase{"HexNineFs", "$FFFFFFFFF", kError},
        // a sign before a prefix, a prefix without digits
        ConversionCase{"MinusBeforeDollar", "-$2A", kError}, ConversionCase{"PlusBeforeDollar", "+$2A", kError},
        ConversionCase{"MinusBefore0x", "-0x2A", kError}, ConversionCase{"LoneDollar", "$", kError},
        ConversionCase{"Lone0x", "0x", kError}, ConversionCase{"LoneX", "x", kError},
        ConversionCase{"MinusAfterDollar", "$-1", kError}, ConversionCase{"ZeroBefore0x", "00x2A", kError},
        ConversionCase{"Double0x", "0x0x1", kError}, ConversionCase{"HexBadDigit", "$2G", kError},
        ConversionCase{"BinaryPrefix", "0b101", kError},
        // nothing may follow or sit between the digits
        ConversionCase{"TrailingSpace", "42 ", kError}, ConversionCase{"InnerSpace", "4 2", kError},
        ConversionCase{"HexTrailingSpace", "$2A ", kError}, ConversionCase{"TrailingLetters", "42abc", kError},
        ConversionCase{"ThousandsComma", "1,000", kError}, ConversionCase{"Decimals", "1.0", kError},
        ConversionCase{"Exponent", "1e3", kError}, ConversionCase{"SpaceAfterSign", "- 42", kError},
        ConversionCase{"PlusMinus", "+-1", kError}, ConversionCase{"DoubleMinus", "--1", kError},
        // only spaces count as leading blanks
        ConversionCase{"LeadingTab", "\t42", kError}, ConversionCase{"LeadingNewline", "\n42", kError},
        ConversionCase{"LeadingNoBreakSpace", "\xC2\xA0" "42", kError},
        // empty, blank, lone signs and other characters
        ConversionCase{"Empty", "", kError}, ConversionCase{"Blank", "   ", kError},
        ConversionCase{"LonePlus", "+", kError}, ConversionCase{"LoneMinus", "-", kError},
        ConversionCase{"Letters", "abc", kError},
        ConversionCase{"NulBetweenDigits", std::string("4\0" "2", 3), kError},
        // only ASCII digits: Arabic-Indic four-two and fullwidth four-two
        ConversionCase{"ArabicIndicDigits", "\xD9\xA4\xD9\xA2", kError},
        ConversionCase{"FullwidthDigits", "\xEF\xBC\x94\xEF\xBC\x92", kError},
        // player text is data, never a format
        ConversionCase{"PrintfDirectives", "%s%n%x", kError}, ConversionCase{"QuotedDirective", "'%d'", kError}),
    RowName());

TEST(IntToStr, WritesPlainDecimal)
{
    // 1000 shows that no thousands separator is written, and kMin is the one value whose negation
    // does not fit in 32 bits.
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
    // The limits are tried with their inner neighbours. The digits of kMin, 2147483648, are one
    // more than kMax, so reading them as a positive 32-bit number before applying the sign would
    // fail here.
    for (std::int32_t value : {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax})
        EXPECT_EQ(StrToInt(IntToStr(value)), value);
}

} // namespace
