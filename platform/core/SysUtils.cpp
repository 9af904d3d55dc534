#include "SysUtils.h"

#include "Exception.h"

#include <charconv>
#include <optional>

namespace {

using Parsed = std::optional<std::int32_t>;

constexpr std::uint64_t kMaxPositive = 2147483647u;
constexpr std::uint64_t kMaxNegative = 2147483648u;
constexpr int kMaxHexDigits = 8;

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decimal values are range-checked, never wrapped.
Parsed ParseDecimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    const std::uint64_t limit = negative ? kMaxNegative : kMaxPositive;
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// Up to eight significant digits; the top half of the range stands for the
// negative numbers with the same 32-bit pattern.
Parsed ParseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > kMaxHexDigits)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

Parsed Parse(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::string_view number = text.substr(start);
    switch (number[0]) {
    case '+':
    case '-':
        return ParseDecimal(number.substr(1), number[0] == '-');
    case '$':
    case 'x':
    case 'X':
        return ParseHex(number.substr(1));
    default:
        if (number.size() >= 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X'))
            return ParseHex(number.substr(2));
        return ParseDecimal(number, false);
    }
}

// The text is data: it is pasted into the message, never used as a format.
// Kept out of line so that the path of a valid number stays lean.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowNotAnInteger(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(std::move(message));
}

} // namespace

std::int32_t StrToInt(std::string_view text)
{
    const Parsed value = Parse(text);
    if (!value)
        ThrowNotAnInteger(text);
    return *value;
}

std::string IntToStr(std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
