// The event log's line formatting (every game event of a headless run goes through it) and the
// random draws, with the heap allocations a formatted line makes.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"

namespace {

void BM_EventLogLine(benchmark::State& state) {
    const engine::Vec2 position(254.0f, 302.5f);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        std::string line = engine::EventLog::FormatLine("touch", {{"position", position}, {"pointer", 3}, {"side", "Left"}});
        allocations += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(line);
    }
    state.counters["allocs/line"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EventLogLine);

void BM_RandomIntRange(benchmark::State& state) {
    engine::Random::Seed(1u);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Random::Range(0, 6));
}
BENCHMARK(BM_RandomIntRange);

void BM_RandomFloatRange(benchmark::State& state) {
    engine::Random::Seed(1u);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Random::Range(-2.5f, 7.25f));
}
BENCHMARK(BM_RandomFloatRange);

}  // namespace
