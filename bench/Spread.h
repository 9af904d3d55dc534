#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

// Median and spread of repeated measurements: on a shared machine a single
// figure says little, so every timing is quoted with its quartiles and range.
struct Spread {
    double median = 0;
    double lowQuartile = 0;
    double highQuartile = 0;
    double min = 0;
    double max = 0;
};

// The value at fraction `q` of the sorted values, interpolated between neighbours.
inline double Quantile(const std::vector<double>& sorted, double q)
{
    const double at = q * double(sorted.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
}

inline Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75), values.front(), values.back()};
}

// "12.3 (IQR 11.9-13.0, range 11.2-20.4)", to `unitDigits` decimals.
inline void PrintSpread(const Spread& s, int digits)
{
    std::printf("%.*f (IQR %.*f-%.*f, range %.*f-%.*f)", digits, s.median, digits, s.lowQuartile, digits,
                s.highQuartile, digits, s.min, digits, s.max);
}
