#pragma once
// A benchmark measured against its floor at several sizes: both registered
// per backend and size, and the ratio of each printed after the run.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_ratio.h"
#include "bench_server.h"

namespace benchsupport {

// An action and its floor, each registered at each size for each backend,
// named "action/<backend>/<size>" and "floor/<backend>/<size>", timed in
// milliseconds of real time, `iterations(size)` runs each.
using SizedBody = void (*)(benchmark::State&, db::Backend, int);
inline void registerAgainstFloor(const std::string& action, SizedBody body, const std::string& floor, SizedBody floorBody,
                                 const std::vector<int>& sizes, int (*iterations)(int)) {
  for (const auto& [backend, suffix] : backends())
    for (int size : sizes)
      for (const auto& [name, run] : {std::pair{action, body}, std::pair{floor, floorBody}})
        benchmark::RegisterBenchmark((name + '/' + suffix + '/' + std::to_string(size)).c_str(),
                                     [run = run, backend = backend, size](benchmark::State& st) { run(st, backend, size); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations(size));
}

// Prints the ratio of each size on each backend: "what (<backend>/<size>): ...".
inline void printRatios(const MedianReporter& times, const std::string& what, const std::string& action,
                        const std::string& floor, const std::vector<int>& sizes, double target) {
  for (const auto& [backend, suffix] : backends())
    for (int size : sizes) {
      const std::string n = std::string(suffix) + '/' + std::to_string(size);
      printRatio(times, what + " (" + n + ")", action + '/' + n, floor + '/' + n, target);
    }
}

}  // namespace benchsupport
