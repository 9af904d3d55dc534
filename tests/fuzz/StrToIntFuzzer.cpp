// Feeds arbitrary bytes to StrToInt and compares each outcome with the
// oracle: the same value, or an EConvertError whose message quotes the input
// byte for byte (NULs and broken UTF-8 included). Any other exception escapes
// and libFuzzer reports it as a crash.

#include "Exception.h"
#include "IntegerOracle.h"
#include "SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The bytes in C escapes, so the report shows exactly what went in.
std::string Escaped(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
            out += c;
        } else {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        }
    }
    return out;
}

std::string Describe(const std::optional<std::int32_t>& value)
{
    return value ? std::to_string(*value) : "an error";
}

[[noreturn]] void Mismatch(std::string_view input, const std::string& what)
{
    std::fprintf(stderr, "StrToInt(\"%s\") %s\n", Escaped(input).c_str(), what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = oracle::ExpectedInteger(text);
    std::optional<std::int32_t> actual;
    try {
        actual = StrToInt(text);
    } catch (const EConvertError& e) {
        const std::string wanted = "'" + text + "' is not a valid integer value";
        if (e.Message() != wanted)
            Mismatch(text, "threw \"" + Escaped(e.Message()) + "\"");
    }
    if (actual != expected)
        Mismatch(text, "gave " + Describe(actual) + ", expected " + Describe(expected));
    return 0;
}
