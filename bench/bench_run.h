#pragma once
// Running a benchmark program: the usual display, and an exit status that
// says whether every benchmark completed and met its ratio targets. A
// benchmark that reported an error (SkipWithError) or a missed target makes
// the program exit 1, so `make bench` names it.

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace benchsupport {

// Tidying the program asks for: after each benchmark (databases no longer
// in use) and once at the end, also after a benchmark failed (the rest).
struct Tidying {
  std::vector<std::function<void()>> afterEach;
  std::vector<std::function<void()>> atEnd;
};
inline Tidying& tidying() {
  static Tidying t;
  return t;
}

// Passes everything to a display (the one the command line asks for unless
// the program brings its own) and keeps the benchmarks that reported an error.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
 public:
  explicit ErrorCountingReporter(benchmark::BenchmarkReporter* display = nullptr)
      : owned_(display ? nullptr : benchmark::CreateDefaultDisplayReporter()), display_(display ? display : owned_.get()) {}

  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.error_occurred) failed_.push_back(r.benchmark_name() + ": " + r.error_message);
    display_->ReportRuns(runs);
    for (const auto& task : tidying().afterEach) task();
  }
  void Finalize() override { display_->Finalize(); }

  const std::vector<std::string>& failed() const { return failed_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> owned_;
  benchmark::BenchmarkReporter* display_;
  std::vector<std::string> failed_;
};

// Ratio targets missed in this run: "what: ratio r (target <= t)".
inline std::vector<std::string>& ratioMisses() {
  static std::vector<std::string> m;
  return m;
}

// Whether this run only checks that every road runs (scripts/bench-smoke):
// then the benchmarks run at their smallest size and no ratio is judged.
inline bool smokeRun() { return qEnvironmentVariableIntValue("TARVENDO_BENCH_SMOKE") == 1; }

// Records a ratio against its target, unless this is a smoke run; a miss
// makes the program exit non-zero.
inline void judgeRatio(const std::string& what, double ratio, double target) {
  if (target <= 0 || smokeRun() || ratio <= target) return;
  char texto[64];
  std::snprintf(texto, sizeof texto, ": ratio %.2f (target <= %.2f)", ratio, target);
  ratioMisses().push_back(what + texto);
}

// The machine's load while the run ends, as /proc/loadavg gives it.
inline std::string machineLoad() {
  std::string carga;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    char linha[128] = {};
    if (std::fgets(linha, sizeof linha, f)) carga = linha;
    std::fclose(f);
  }
  while (!carga.empty() && (carga.back() == '\n' || carga.back() == ' ')) carga.pop_back();
  return carga.empty() ? std::string("unknown") : carga;
}

// Ends the program's runs: shuts the library down, tidies up and returns the
// exit status, naming each benchmark that reported an error.
inline int finish(const ErrorCountingReporter& reporter) {
  benchmark::Shutdown();
  for (const auto& task : tidying().atEnd) task();
  tidying() = {};
  int status = 0;
  if (!reporter.failed().empty()) {
    std::fprintf(stderr, "%zu benchmark(s) reported an error:\n", reporter.failed().size());
    for (const std::string& f : reporter.failed()) std::fprintf(stderr, "  %s\n", f.c_str());
    status = 1;
  }
  if (!ratioMisses().empty()) {
    std::fflush(stdout);
    std::fprintf(stderr, "%zu ratio target(s) missed (load average %s):\n", ratioMisses().size(), machineLoad().c_str());
    for (const std::string& f : ratioMisses()) std::fprintf(stderr, "  %s\n", f.c_str());
    status = 1;
  }
  ratioMisses().clear();
  return status;
}

// Runs the benchmarks the command line selects and returns the exit status.
inline int runBenchmarks(benchmark::BenchmarkReporter* display = nullptr) {
  ErrorCountingReporter reporter(display);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return finish(reporter);
}

}  // namespace benchsupport
