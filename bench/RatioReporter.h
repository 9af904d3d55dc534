#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The usual console table, then for each pair of benchmarks the time per
// item of both and their ratio. Per item, because a benchmark may handle a
// batch of items in each iteration; it must call SetItemsProcessed.
// With --benchmark_repetitions the median is used, and a spread (coefficient
// of variation) above 5 % is pointed out: on a shared machine such runs
// mostly measure the neighbours.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string subject;
        std::string baseline;
    };

    explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<Pair> pairs_;
    std::map<std::string, double> nanosecondsPerItem_;
    std::map<std::string, double> spread_;
};
