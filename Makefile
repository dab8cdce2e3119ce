# The two commands: `make run` and `make test`.
BUILD ?= build
export BUILD := $(abspath $(BUILD))
# Further settings for the first configuration, e.g. compiler flags.
CMAKE_ARGS ?=
# How many jobs the build and the tests run at once (default: one per
# core); `make JOBS=4 test` keeps a shared machine usable.
JOBS ?=
export JOBS

.PHONY: all bootstrap configure build run test bench bench-smoke clean

all: build

bootstrap:
	@bash scripts/bootstrap

configure: bootstrap
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: configure
	@cmake --build $(BUILD) --parallel $(JOBS)

run: build
	@$(BUILD)/bin/tarvendo

test: build
	@bash scripts/run-tests

# Every benchmark program (the folder also holds CMake's generated folders),
# with a PostgreSQL cluster of its own for those that measure the server,
# unless TARVENDO_PG_PORT already names one. Every one runs; those that
# failed, or missed a ratio target, are named at the end.
bench: build
	@if [ -z "$${TARVENDO_PG_PORT:-}" ] && settings=$$(scripts/test-postgres start); then eval "$$settings"; \
	  trap 'scripts/test-postgres stop "$$TARVENDO_PG_DIR"' EXIT; fi; \
	failed=""; \
	for b in $(BUILD)/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  echo "== $$b"; QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} "$$b" || failed="$$failed $$(basename $$b)"; \
	done; \
	if [ -n "$$failed" ]; then echo "benchmarks that failed:$$failed" >&2; exit 1; fi

# Every benchmark program once, each benchmark at its smallest size, on both
# databases: fails when a program fails or a road it times reports an error;
# no ratio is judged.
bench-smoke: build
	@if [ -z "$${TARVENDO_PG_PORT:-}" ] && settings=$$(scripts/test-postgres start); then eval "$$settings"; \
	  trap 'scripts/test-postgres stop "$$TARVENDO_PG_DIR"' EXIT; fi; \
	if [ -z "$${TARVENDO_PG_PORT:-}" ] && [ "$${TARVENDO_REQUIRE_PG:-0}" = 1 ]; then \
	  echo "PostgreSQL pass required but no test cluster could be started" >&2; exit 1; fi; \
	/usr/bin/python3 scripts/bench-smoke $(BUILD)

clean:
	rm -rf $(BUILD)
