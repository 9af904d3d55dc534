#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Converts text to a signed 32-bit integer. Accepts leading spaces, then
// either an optional sign and decimal digits, or (unsigned) a hexadecimal
// number after "$", "x", "X", "0x" or "0X". Nothing may follow the digits.
// Throws EConvertError naming the whole text otherwise.
std::int32_t StrToInt(std::string_view text);

// Plain decimal digits with a leading "-" for negative numbers, in every locale.
std::string IntToStr(std::int32_t value);
