# Quick start: `make run` builds and starts the game, `make test` builds and runs every test.
# Both install the Debian packages that are missing first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
RUN_ARGS ?=

.PHONY: run test test-sanitize bench bench-build fuzz deps build clean

deps:
	@tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/riposte $(RUN_ARGS)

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

# Fuzz targets need clang's libFuzzer; run one with e.g. build-fuzz/fuzz/fuzz_save_decoder -max_total_time=600
fuzz: deps
	@tools/install-deps.sh clang libclang-rt-14-dev
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DRIPOSTE_FUZZ=ON -DRIPOSTE_TESTS=OFF -DRIPOSTE_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
