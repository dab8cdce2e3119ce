# The two commands: `make run` and `make test`.
BUILD ?= build
export BUILD := $(abspath $(BUILD))

.PHONY: all bootstrap configure build run test bench clean

all: build

bootstrap:
	@bash scripts/bootstrap

configure: bootstrap
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	@cmake --build $(BUILD) --parallel

run: build
	@$(BUILD)/bin/tarvendo

test: build
	@bash scripts/run-tests

# Every benchmark program (the folder also holds CMake's generated folders),
# with a PostgreSQL cluster of its own for those that measure the server,
# unless TARVENDO_PG_PORT already names one.
bench: build
	@if [ -z "$${TARVENDO_PG_PORT:-}" ] && settings=$$(scripts/test-postgres start); then eval "$$settings"; \
	  trap 'scripts/test-postgres stop "$$TARVENDO_PG_DIR"' EXIT; fi; \
	for b in $(BUILD)/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  echo "== $$b"; "$$b" || exit 1; \
	done

clean:
	rm -rf $(BUILD)
