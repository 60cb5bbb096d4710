#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// One comparison: our code's benchmark against the baseline that does only the bare work, and
// the largest ratio of their times that we accept. With a counter named, each side's time is
// first divided by that counter (an average per iteration), so that input that changes while
// the benchmarks run (the number of processes) weighs alike on both sides.
struct BenchPair {
    std::string label;
    std::string ours;
    std::string baseline;
    double goal;
    std::string perCounter = {};
};

// The console report, plus the times of every repetition kept by benchmark name so that the
// pairs can be compared once all runs are done.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real;
        double cpu;
    };

    // Coloured on a terminal only, so that a report sent to a file reads plainly.
    RatioReporter();

    void ReportRuns(const std::vector<Run>& reports) override;

    // Over the repetitions of one benchmark: the median times, and the real time of the
    // fastest repetition, the one least disturbed by the rest of the machine.
    struct Summary {
        Times median;
        double fastestReal;
    };

    // Each repetition's times are divided by its counter when one is named. Only the reported
    // median is known when only aggregates came through. None when the benchmark did not run
    // or failed.
    std::optional<Summary> SummaryOf(const std::string& name, const std::string& perCounter) const;

    // One line per pair: the ratio of the medians of real time (the goal's measure), whether
    // the goal is met, and beside it the ratios of the median CPU times and of the fastest
    // repetitions; a pair left out by the filter or failed says so.
    void PrintRatios(const std::vector<BenchPair>& pairs, std::ostream& out) const;

    // Whether a benchmark stopped with an error.
    bool AnyFailed() const { return anyFailed_; }

private:
    struct Measured {
        Times times;
        benchmark::UserCounters counters;
    };

    bool anyFailed_ = false;
    std::map<std::string, std::vector<Measured>> repetitions_;
    std::map<std::string, Measured> reportedMedians_;
};
