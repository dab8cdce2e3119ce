#pragma once
// Ratios of benchmarks measured in the same run: an action against its floor
// (the same statements in the database shell, a bare program doing the same
// output). On a loaded machine only figures of one run compare.

#include <benchmark/benchmark.h>

#include "bench_run.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// The console's display, keeping the milliseconds of each benchmark by its
// function name: the run's own time, or under --benchmark_repetitions the
// median of its repetitions (never the mean, the deviation or another
// aggregate).
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_Tabular) {}
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.error_occurred) continue;
      const bool unica = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
      const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (unica || mediana) ms[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// Prints "what: a ms against b ms, ratio r (target <= t)", the target left
// out when it is 0, and records a missed target (judgeRatio); nothing when
// either benchmark did not run.
inline void printRatio(const MedianReporter& times, const std::string& what, const std::string& a, const std::string& b,
                       double target = 0) {
  const auto x = times.ms.find(a), y = times.ms.find(b);
  if (x == times.ms.end() || y == times.ms.end() || y->second <= 0) return;
  const double r = x->second / y->second;
  std::printf("%s: %.2f ms against %.2f ms, ratio %.2f", what.c_str(), x->second, y->second, r);
  if (target > 0) std::printf(" (target <= %.1f)%s", target, r > target ? " MISSED" : "");
  std::printf("\n");
  judgeRatio(what, r, target);
}

// The same against the sum of several floors (each measured in the run),
// printed "a ms against b ms (f1 + f2 ...)"; nothing when any did not run.
inline void printRatio(const MedianReporter& times, const std::string& what, const std::string& a,
                       const std::vector<std::string>& floors, double target = 0) {
  const auto x = times.ms.find(a);
  if (x == times.ms.end() || floors.empty()) return;
  double soma = 0;
  std::string partes;
  for (const std::string& f : floors) {
    const auto y = times.ms.find(f);
    if (y == times.ms.end()) return;
    soma += y->second;
    partes += (partes.empty() ? "" : " + ") + std::to_string(y->second).substr(0, 5);
  }
  if (soma <= 0) return;
  const double r = x->second / soma;
  std::printf("%s: %.2f ms against %.2f ms (%s), ratio %.2f", what.c_str(), x->second, soma, partes.c_str(), r);
  if (target > 0) std::printf(" (target <= %.1f)%s", target, r > target ? " MISSED" : "");
  std::printf("\n");
  judgeRatio(what, r, target);
}

}  // namespace benchsupport
