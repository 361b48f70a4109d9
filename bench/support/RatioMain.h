#ifndef BENCH_SUPPORT_RATIOMAIN_H
#define BENCH_SUPPORT_RATIOMAIN_H

// A benchmark main that runs every benchmark, then prints the time of each
// named benchmark as a ratio to its baseline measured in the same run, and
// the ratio of each counter the two both report (the medians of the runs when
// the benchmarks are repeated):
//   RATIO_MAIN({"BM_Ours", "BM_Baseline"}, ...)
//   RATIO_MAIN_INTERLEAVED({"BM_Ours", "BM_Baseline"}, ...)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  explicit RecordingReporter(OutputOptions options) : ConsoleReporter(options) {}
  // A benchmark run with repetitions is taken at its median, which a drift of
  // the machine's speed between runs moves least; a single run as it is.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians.count(name);
      if (!median && !single) continue;
      if (median) medians.insert(name);
      times[name] = run.GetAdjustedRealTime();
      for (const auto& counter : run.counters) counters[name][counter.first] = counter.second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, std::map<std::string, double>> counters;
  std::set<std::string> medians;
};

// The console colours as --benchmark_color asks (read before the library
// takes its flags out of argv): on, off, or by default only on a terminal.
inline benchmark::ConsoleReporter::OutputOptions outputOptions(int argc, char** argv) {
  const std::string flag = "--benchmark_color=";
  std::string value = "auto";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag.c_str(), flag.size()) == 0) value = argv[i] + flag.size();
  }
  bool color = isatty(fileno(stdout)) != 0;
  if (value == "true" || value == "yes" || value == "1") color = true;
  if (value == "false" || value == "no" || value == "0") color = false;
  return color ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

// The command line with `defaults` before the given flags, so that a flag
// given on the command line wins.
inline std::vector<char*> withDefaultFlags(int argc, char** argv, const std::vector<const char*>& defaults) {
  std::vector<char*> args{argv[0]};
  for (const char* flag : defaults) args.push_back(const_cast<char*>(flag));
  args.insert(args.end(), argv + 1, argv + argc);
  args.push_back(nullptr);
  return args;
}

inline int runWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs,
                         const std::vector<const char*>& defaultFlags = {}) {
  std::vector<char*> args = withDefaultFlags(argc, argv, defaultFlags);
  argc = static_cast<int>(args.size()) - 1;
  argv = args.data();
  RecordingReporter reporter(outputOptions(argc, argv));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& pair : pairs) {
    auto ours = reporter.times.find(pair.first);
    auto baseline = reporter.times.find(pair.second);
    if (ours == reporter.times.end() || baseline == reporter.times.end()) continue;
    std::printf("ratio %s / %s = %.3f\n", pair.first.c_str(), pair.second.c_str(), ours->second / baseline->second);
    const auto& baselineCounters = reporter.counters[pair.second];
    for (const auto& counter : reporter.counters[pair.first]) {
      auto other = baselineCounters.find(counter.first);
      if (other == baselineCounters.end() || other->second == 0) continue;
      std::printf("ratio %s of %s / %s = %.3f\n", counter.first.c_str(), pair.first.c_str(), pair.second.c_str(),
                  counter.second / other->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchsupport

#define RATIO_MAIN(...) \
  int main(int argc, char** argv) { return benchsupport::runWithRatios(argc, argv, {__VA_ARGS__}); }

// The same for benchmarks whose runs the machine's drift moves by more than
// the margins they are judged by: each is repeated, the repetitions of all
// run in a random order, and the ratios are taken between medians.
#define RATIO_MAIN_INTERLEAVED(...)                                                                                 \
  int main(int argc, char** argv) {                                                                                 \
    return benchsupport::runWithRatios(argc, argv, {__VA_ARGS__},                                                   \
                                       {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true", \
                                        "--benchmark_report_aggregates_only=true"});                                \
  }

#endif
