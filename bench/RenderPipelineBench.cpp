// One frame of the render pipeline with the full-screen material pass, for two cameras: the
// passes collected, sorted and recorded, the pooled command buffers lent and given back, and the
// temporary target got and released. Headless: commands are recorded, nothing is drawn.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Ingame/Graphics/BlintFeature.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

namespace {

void BM_FullScreenPassTwoCameras(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Time::Reset();
    engine::Engine engine;
    engine.ActiveScene().Activate();
    engine.ActiveScene().CreateObject("First").AddComponent<engine::Camera>();
    engine.ActiveScene().CreateObject("Second").AddComponent<engine::Camera>().SetMain(false);
    engine::Material invert;
    invert.SetShader(engine::MaterialShader::Invert);
    auto& pipeline = engine.AddSystem<engine::RenderPipeline>();
    auto& blint = pipeline.DefaultRenderer().AddFeature<Ingame::Graphics::BlintFeature>();
    blint.settings.Material.asset = &invert;
    blint.Create();
    pipeline.RenderFrame();  // the pool and the frame's record reach their size

    const long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        pipeline.RenderFrame();
        benchmark::DoNotOptimize(pipeline.LastFrame().Commands().data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    state.counters["buffers"] = static_cast<double>(pipeline.CommandBuffers().CreatedCount());
}
BENCHMARK(BM_FullScreenPassTwoCameras);

}  // namespace
