/*
 * Collects each benchmark's results while the console table prints, then compares pairs of
 * benchmarks once every run is done. ReportRuns stores each run's per-iteration real and CPU times
 * and counters under the benchmark's function name, either per repetition or as the reported
 * median. SummaryOf turns one name into median times and the fastest real time, optionally divided
 * by a counter, and PrintRatios divides each pair's summaries and checks the result against the
 * pair's goal. Any run that ended in error sets the failure flag that the program's exit code
 * reads.
 */
#include "RatioReporter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// Works on a copy and averages the two middle values of an even count, so {1, 2, 3, 4} gives 2.5.
// SummaryOf returns early on an empty set, so this is only called with at least one value.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Seconds per iteration, whatever time unit the benchmark reports in.
RatioReporter::Times PerIteration(const benchmark::BenchmarkReporter::Run& run) {
    // The accumulated times cover all iterations, so 0.5 s over 1000 iterations gives 0.5 ms each.
    // ReportRuns skips runs with no iterations, so the divisor is always positive.
    const auto iterations = static_cast<double>(run.iterations);
    return {run.real_accumulated_time / iterations, run.cpu_accumulated_time / iterations};
}

std::string Seconds(double seconds) {
    char text[32];
    // At 1 ms or more the value prints in milliseconds: 0.0025 gives "2.500 ms", and 0.0004 gives
    // "400.000 us".
    if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    }
    return text;
}

}  // namespace

RatioReporter::RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    // The normal table is printed first, so this reporter only adds to the usual console output.
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred) {
            anyFailed_ = true;
            continue;
        }
        if (run.iterations <= 0) {
            continue;
        }
        // Results are keyed by function name, which must equal the names listed in kPairs.
        const std::string& name = run.run_name.function_name;
        // Of the aggregates only the median is kept. It stands in when no single repetition came
        // through.
        if (run.run_type == Run::RT_Iteration) {
            repetitions_[name].push_back({PerIteration(run), run.counters});
        } else if (run.aggregate_name == "median") {
            reportedMedians_[name] = {PerIteration(run), run.counters};
        }
    }
}

std::optional<RatioReporter::Summary> RatioReporter::SummaryOf(
    const std::string& name, const std::string& perCounter) const {
    std::vector<Measured> measured;
    if (const auto found = repetitions_.find(name); found != repetitions_.end()) {
        measured = found->second;
    } else if (const auto median = reportedMedians_.find(name); median != reportedMedians_.end()) {
        measured.push_back(median->second);
    }
    std::vector<double> real;
    std::vector<double> cpu;
    for (const Measured& m : measured) {
        double divisor = 1;
        // If any repetition lacks the counter, or the counter is not positive, there is no
        // summary, so divided and undivided times are never mixed. For example, 2 ms with 400
        // processes gives 5 us.
        if (!perCounter.empty()) {
            const auto counter = m.counters.find(perCounter);
            if (counter == m.counters.end() || counter->second.value <= 0) {
                return std::nullopt;
            }
            divisor = counter->second.value;
        }
        real.push_back(m.times.real / divisor);
        cpu.push_back(m.times.cpu / divisor);
    }
    if (real.empty()) {
        return std::nullopt;
    }
    return Summary{{Median(real), Median(cpu)}, *std::min_element(real.begin(), real.end())};
}

void RatioReporter::PrintRatios(const std::vector<BenchPair>& pairs, std::ostream& out) const {
    out << "\nRatios of the medians over the repetitions; the goal is on real time.\n";
    for (const BenchPair& pair : pairs) {
        const std::optional<Summary> ours = SummaryOf(pair.ours, pair.perCounter);
        const std::optional<Summary> baseline = SummaryOf(pair.baseline, pair.perCounter);
        // A baseline median that is not positive is reported as not measured, so that no ratio
        // divides by zero.
        if (!ours || !baseline || baseline->median.real <= 0 || baseline->median.cpu <= 0) {
            out << "ratio " << pair.label << " = not measured (" << pair.ours << " or "
                << pair.baseline << " did not run)\n";
            continue;
        }
        const double real = ours->median.real / baseline->median.real;
        char line[256];
        std::snprintf(line, sizeof line,
                      " = %.2f (goal <= %g): %s; cpu ratio %.2f, fastest-repetition ratio %.2f",
                      real, pair.goal, real <= pair.goal ? "met" : "MISSED",
                      ours->median.cpu / baseline->median.cpu,
                      ours->fastestReal / baseline->fastestReal);
        const std::string per =
            pair.perCounter.empty() ? "" : ", each divided by " + pair.perCounter;
        out << "ratio " << pair.label << line << "  [" << Seconds(ours->median.real) << " vs "
            << Seconds(baseline->median.real) << per << "]\n";
    }
}
