// What the frame-time overlay costs: an empty engine frame with its profile (a steady clock read
// four times, the frame filed into the ring), the host's part, and the overlay's rows read from
// the profile. None of them allocates.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/gl/ui/FrameTimeReadout.h"

namespace {

void BM_ProfiledEmptyFrame(benchmark::State& state) {
    engine::Time::Reset();
    engine::Engine engine;
    engine.ActiveScene().Activate();
    engine.Frame(1.0f / 60.0f);
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        engine.Profile().BeginDrawing();
        engine.Profile().EndDrawing(1);
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(engine.Profile().Latest());
}
BENCHMARK(BM_ProfiledEmptyFrame);

void BM_FrameTimeReadoutRead(benchmark::State& state) {
    engine::FrameProfile profile;
    for (int i = 0; i <= engine::FrameProfile::HISTORY; ++i) {
        profile.BeginFrame(1.0f / 60.0f);
        profile.EndFrame();
    }
    engine::gl::FrameTimeReadout readout;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        readout.Read(profile);
        benchmark::DoNotOptimize(readout.Rows());
    }
    state.counters["allocations_per_read"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameTimeReadoutRead);

}  // namespace
