#pragma once
// Running a benchmark program: the usual display, and an exit status that
// says whether every benchmark completed. A benchmark that reported an error
// (SkipWithError) makes the program exit 1, so `make bench` names it.

#include <benchmark/benchmark.h>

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

// Ends the program's runs: shuts the library down, tidies up and returns the
// exit status, naming each benchmark that reported an error.
inline int finish(const ErrorCountingReporter& reporter) {
  benchmark::Shutdown();
  for (const auto& task : tidying().atEnd) task();
  tidying() = {};
  if (reporter.failed().empty()) return 0;
  std::fprintf(stderr, "%zu benchmark(s) reported an error:\n", reporter.failed().size());
  for (const std::string& f : reporter.failed()) std::fprintf(stderr, "  %s\n", f.c_str());
  return 1;
}

// Runs the benchmarks the command line selects and returns the exit status.
inline int runBenchmarks(benchmark::BenchmarkReporter* display = nullptr) {
  ErrorCountingReporter reporter(display);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return finish(reporter);
}

}  // namespace benchsupport
