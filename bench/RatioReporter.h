#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// One comparison: our code's benchmark against the baseline that does only the bare work, and
// the largest ratio of their times that we accept.
struct BenchPair {
    std::string label;
    std::string ours;
    std::string baseline;
    double goal;
};

// The console report, plus the times of every repetition kept by benchmark name so that the
// pairs can be compared once all runs are done.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Times {
        double real;
        double cpu;
    };

    void ReportRuns(const std::vector<Run>& reports) override;

    // The median over the repetitions of the benchmark (the reported median when only
    // aggregates came through); none when it did not run or failed.
    std::optional<Times> MedianOf(const std::string& name) const;

    // One line per pair: the ratio of the medians of real time (the goal's measure), the
    // ratio of CPU time beside it, and whether the goal is met. False when a pair could not
    // be compared.
    bool PrintRatios(const std::vector<BenchPair>& pairs, std::ostream& out) const;

  private:
    std::map<std::string, std::vector<Times>> repetitions_;
    std::map<std::string, Times> reportedMedians_;
};
