#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Seconds per iteration, whatever time unit the benchmark reports in.
RatioReporter::Times PerIteration(const benchmark::BenchmarkReporter::Run& run) {
    const auto iterations = static_cast<double>(run.iterations);
    return {run.real_accumulated_time / iterations, run.cpu_accumulated_time / iterations};
}

std::string Seconds(double seconds) {
    char text[32];
    if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    }
    return text;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred || run.iterations <= 0) {
            continue;
        }
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Iteration) {
            repetitions_[name].push_back(PerIteration(run));
        } else if (run.aggregate_name == "median") {
            reportedMedians_[name] = PerIteration(run);
        }
    }
}

std::optional<RatioReporter::Times> RatioReporter::MedianOf(const std::string& name) const {
    if (const auto found = repetitions_.find(name); found != repetitions_.end()) {
        std::vector<double> real;
        std::vector<double> cpu;
        for (const Times& times : found->second) {
            real.push_back(times.real);
            cpu.push_back(times.cpu);
        }
        return Times{Median(real), Median(cpu)};
    }
    if (const auto found = reportedMedians_.find(name); found != reportedMedians_.end()) {
        return found->second;
    }
    return std::nullopt;
}

bool RatioReporter::PrintRatios(const std::vector<BenchPair>& pairs, std::ostream& out) const {
    bool complete = true;
    out << "\nMedians over the repetitions; the goal is on real time.\n";
    for (const BenchPair& pair : pairs) {
        const std::optional<Times> ours = MedianOf(pair.ours);
        const std::optional<Times> baseline = MedianOf(pair.baseline);
        if (!ours || !baseline || baseline->real <= 0 || baseline->cpu <= 0) {
            out << "ratio " << pair.label << " = not measured (" << pair.ours << " or "
                << pair.baseline << " did not run)\n";
            complete = false;
            continue;
        }
        const double real = ours->real / baseline->real;
        const double cpu = ours->cpu / baseline->cpu;
        char line[256];
        std::snprintf(line, sizeof line, " = %.2f (goal <= %g): %s; cpu ratio %.2f", real,
                      pair.goal, real <= pair.goal ? "met" : "MISSED", cpu);
        out << "ratio " << pair.label << line << "  [" << Seconds(ours->real) << " vs "
            << Seconds(baseline->real) << "]\n";
    }
    return complete;
}
