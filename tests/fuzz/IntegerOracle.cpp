#include "IntegerOracle.h"

#include <string>

namespace oracle {
namespace {

constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

enum class Base { Decimal, Hex };

struct Form {
    std::string_view prefix;
    Base base;
    bool negative;
};

// Every accepted form is a prefix followed by one or more digits and nothing
// else. No text can fit two forms: a prefix ends in a character the shorter
// forms do not allow among their digits.
constexpr Form kForms[] = {
    {"", Base::Decimal, false}, {"+", Base::Decimal, false}, {"-", Base::Decimal, true},
    {"$", Base::Hex, false},    {"x", Base::Hex, false},     {"X", Base::Hex, false},
    {"0x", Base::Hex, false},   {"0X", Base::Hex, false},
};

bool OnlyDigitsOf(std::string_view text, Base base)
{
    const std::string_view digitSet = base == Base::Hex ? kHexDigits : kDecimalDigits;
    return !text.empty() && text.find_first_not_of(digitSet) == std::string_view::npos;
}

// The digits without their leading zeros; "0" when only zeros were there.
std::string Significant(std::string_view digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

// Decimal digit strings without leading zeros order like their numbers:
// by length first, then as text.
bool AtMost(const std::string& digits, std::string_view bound)
{
    if (digits.size() != bound.size())
        return digits.size() < bound.size();
    return digits <= bound;
}

std::optional<std::int32_t> Decimal(std::string_view digits, bool negative)
{
    const std::string significant = Significant(digits);
    if (!AtMost(significant, negative ? "2147483648" : "2147483647"))
        return std::nullopt;
    const long long magnitude = std::stoll(significant);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> Hex(std::string_view digits)
{
    const std::string significant = Significant(digits);
    if (significant.size() > 8)
        return std::nullopt;
    // Converting the 32-bit pattern to int32_t keeps the bits (C++20), which
    // is the wrap-around the rules ask for.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoul(significant, nullptr, 16)));
}

} // namespace

std::optional<std::int32_t> ExpectedInteger(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    for (const Form& form : kForms) {
        if (!text.starts_with(form.prefix))
            continue;
        const std::string_view digits = text.substr(form.prefix.size());
        if (!OnlyDigitsOf(digits, form.base))
            continue;
        return form.base == Base::Hex ? Hex(digits) : Decimal(digits, form.negative);
    }
    return std::nullopt;
}

} // namespace oracle
