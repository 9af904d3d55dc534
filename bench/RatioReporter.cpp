/*
 * Prints the normal console report while collecting each benchmark's time per item, then Finalize
 * compares the given pairs. Entries are keyed by function name, so repetitions and aggregates of
 * one benchmark share an entry. The times come from items_per_second, so a benchmark that does not
 * set it gets no ratio.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // A rate of 2e8 items per second becomes 5 ns per item below; a zero rate would divide by
        // zero.
        const auto items = run.counters.find("items_per_second");
        if (items == run.counters.end() || items->second.value <= 0)
            continue;
        const std::string& name = run.run_name.function_name;
        // For cv the counter holds a fraction, not a rate; the next test keeps it out of the
        // times.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "cv")
            spread_[name] = items->second.value;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        // The median comes after the single repetitions, so it has the last word.
        nanosecondsPerItem_[name] = 1e9 / items->second.value;
    }
}

namespace {

constexpr double kNoisySpread = 0.05;

double SpreadOf(const std::map<std::string, double>& spread, const std::string& name)
{
    const auto found = spread.find(name);
    return found == spread.end() ? 0 : found->second;
}

} // namespace

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    for (const Pair& pair : pairs_) {
        const auto subject = nanosecondsPerItem_.find(pair.subject);
        const auto baseline = nanosecondsPerItem_.find(pair.baseline);
        if (subject == nanosecondsPerItem_.end() || baseline == nanosecondsPerItem_.end())
            continue; // filtered out with --benchmark_filter
        std::printf("%s %.2f ns, %s %.2f ns per item: ratio %.2f\n", pair.subject.c_str(), subject->second,
                    pair.baseline.c_str(), baseline->second, subject->second / baseline->second);
        // The noisier side decides: 0.02 and 0.08 are reported as 8 %. Without a cv aggregate the
        // spread is 0 and no warning appears.
        const double spread = std::max(SpreadOf(spread_, pair.subject), SpreadOf(spread_, pair.baseline));
        if (spread > kNoisySpread)
            std::printf("  noisy: the repetitions vary by up to %.0f %%; run again on a quieter machine\n",
                        spread * 100);
    }
}
