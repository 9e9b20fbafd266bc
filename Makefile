# The two commands that matter: `make run` plays the game, `make test` runs every check.
PRESET ?= release
BUILD   = build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: run test setup configure build asan fuzz bench clean check-scenes check-layers monkey

setup:
	@tools/setup

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run-game $(BUILD)/src/app/familyday $(ARGS)

test: build
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure
	@$(BUILD)/src/app/familyday --check-scenes
	@tools/check-layers

# The layers, the libraries' dependencies and the formatting (no build needed).
check-layers:
	@tools/check-layers

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && ctest -j $(JOBS) --output-on-failure -L 'unit|scenario'

fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@tools/run-fuzzers build/fuzz $(or $(FUZZ_SECONDS),30)

# Random play: RUNS seeded runs from the main menu and from each level (MONKEY_SECONDS each).
monkey: build
	@tools/run-monkey $(BUILD) $(or $(RUNS),10) $(or $(MONKEY_SECONDS),90)

bench: build
	@$(BUILD)/bench/familyday_bench $(ARGS)

clean:
	@rm -rf build
