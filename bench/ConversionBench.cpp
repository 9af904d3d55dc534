// StrToInt against std::from_chars on the same valid decimal texts. Hex stays
// out of the comparison: from_chars knows neither "$" nor "0x", so it would
// not be doing the same work.

#include "RatioReporter.h"
#include "SysUtils.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

// A fixed mix of what a player types and what the limits allow: short and
// long, positive and negative. No leading spaces or "+": from_chars rejects them.
const std::array<std::string, 16> kTexts = {
    "0",      "7",      "42",      "-1",        "100",       "-365",       "2024",       "65535",
    "-40000", "123456", "9999999", "-87654321", "123456789", "1000000000", "2147483647", "-2147483648",
};

void StrToIntDecimal(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& text : kTexts)
            benchmark::DoNotOptimize(StrToInt(text));
    }
    state.SetItemsProcessed(state.iterations() * kTexts.size());
}

void FromCharsDecimal(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& text : kTexts) {
            std::int32_t value = 0;
            // Checked like StrToInt checks: the whole text, no error.
            const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
            if (result.ec != std::errc() || result.ptr != text.data() + text.size())
                state.SkipWithError("from_chars rejected a valid text");
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTexts.size());
}

} // namespace

BENCHMARK(StrToIntDecimal)->Name("StrToInt");
BENCHMARK(FromCharsDecimal)->Name("from_chars");

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter({RatioReporter::Pair{"StrToInt", "from_chars"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
