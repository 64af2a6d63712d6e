# Quick start: `make run` builds and starts the game, `make test` builds and runs every test.
# Both install the Debian packages that are missing first.
# `make run` builds the game alone, and its standard output is the game's (the event log), so
# `make run | jq .` works: every line of the build goes to standard error.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
RUN_ARGS ?=
# make fuzz-run FUZZ_TARGET=save_decoder FUZZ_SECONDS=600
FUZZ_TARGET ?= save_decoder
FUZZ_SECONDS ?= 60
# make level-curve CURVE_SEEDS=16 for a quicker look
CURVE_SEEDS ?= 64
# The Debian interpreter, which python3-matplotlib installs for
CURVE_PYTHON ?= /usr/bin/python3

# make serve-web WEB_HOST=0.0.0.0 serves the page to the network (a phone on the same Wi-Fi).
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

.PHONY: run game test test-sanitize bench bench-build format format-check level-curve fuzz fuzz-run deps browser-deps build clean web web-test test-web serve-web

deps:
	@tools/install-deps.sh >&2

$(BUILD)/build.ninja: | deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2

# The game alone: what `make run` needs.
game: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target riposte >&2

# Everything: the game, the tests and the benchmarks.
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The house style (.clang-format): `make format` applies it, `make format-check` (CI) checks it.
format:
	@tools/format.sh --fix

format-check:
	@tools/format.sh

run: game
	@$(BUILD)/riposte $(RUN_ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIPOSTE_SANITIZE=ON -DRIPOSTE_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench-build: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIPOSTE_TESTS=OFF -DRIPOSTE_ASSERTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target riposte_bench

bench: bench-build
	$(BENCH_BUILD)/bench/riposte_bench

# The bot's difficulty curve of the build: docs/levels.md and its picture (docs/levels-curve.png).
# A manual measurement, not part of CI: a few minutes with JOBS=3.
level-curve: game
	@tools/install-deps.sh python3-matplotlib >&2
	$(CURVE_PYTHON) bench/level-curve.py --riposte $(BUILD)/riposte --seeds $(CURVE_SEEDS) --jobs $(JOBS)

# Fuzz targets need clang's libFuzzer (fuzz/README.md).
fuzz: deps
	@tools/install-deps.sh clang libclang-rt-14-dev >&2
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DRIPOSTE_FUZZ=ON -DRIPOSTE_TESTS=OFF -DRIPOSTE_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# New corpus entries and findings go to the build folder; the tracked seeds (if the target has
# any) are only read.
fuzz-run: fuzz
	mkdir -p $(FUZZ_BUILD)/corpus/$(FUZZ_TARGET) $(FUZZ_BUILD)/findings/$(FUZZ_TARGET)
	$(FUZZ_BUILD)/fuzz/fuzz_$(FUZZ_TARGET) -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/findings/$(FUZZ_TARGET)/ \
	  $(FUZZ_BUILD)/corpus/$(FUZZ_TARGET) $(wildcard fuzz/corpus/$(FUZZ_TARGET))

# The game as a web page in build-web/; the first time this makes a build root in the user's cache
# folder (tools/web/build-root.sh: about a quarter of an hour, once).
web:
	JOBS=$(JOBS) tools/web/build.sh page

# The unit suite built for the browser and run under node.
web-test:
	JOBS=$(JOBS) tools/web/build.sh test

# What the browser test runs on: Debian's chromium, and Debian's nodejs and npm where no node
# and npm are on PATH. Asked of PATH, not of the package list: a machine's own Node.js may bring
# its npm inside a package that conflicts with Debian's npm.
browser-deps: deps
	@tools/install-deps.sh chromium $$(command -v node >/dev/null && command -v npm >/dev/null || echo nodejs npm) >&2

# The page in headless chromium: a finger's dash, the replay of its input, a reload, a screenshot;
# then the page as a phone's app: start failures, the progress bar, install, offline, a new build.
# Its tools first, so that a missing one shows before the page's build.
test-web: browser-deps web game
	tools/web/browser-test.sh

serve-web: web
	tools/web/serve.py --host $(WEB_HOST) --port $(WEB_PORT) build-web

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) build-web
