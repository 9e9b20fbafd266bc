# The two commands that matter: `make run` plays the game, `make test` runs every check.
PRESET ?= release
BUILD   = build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: run test setup configure build asan fuzz bench install clean check-scenes check-layers monkey assets

# `make run` installs and builds only what the game needs; the test targets bring their tools.
setup:
	@tools/setup --for test

configure: setup
	@cmake --preset $(PRESET) -DFD_TESTS=ON -DFD_BENCH=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run:
	@tools/setup --for run
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target familyday fd_walkable
	@tools/run-game $(BUILD)/src/app/familyday $(ARGS)

test: build
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure
	@$(BUILD)/src/app/familyday --check-scenes
	@tools/check-layers

# `make install PREFIX=/usr/local` (DESTDIR honoured): the game as `cmake --install` puts it.
PREFIX ?= /usr/local
install:
	@tools/setup --for run
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target familyday fd_walkable
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The layers, the libraries' dependencies and the formatting (no build needed).
check-layers:
	@tools/setup --for test
	@tools/check-layers

# Regenerates the committed models, textures, sprites and icons from tools/assets (Python 3 only).
assets:
	@tools/setup --for test
	@python3 tools/assets/make_assets.py

asan:
	@tools/setup --for test
	@cmake --preset asan -DFD_TESTS=ON >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && ctest -j $(JOBS) --output-on-failure -L 'unit|scenario'

fuzz:
	@tools/setup --for fuzz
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
