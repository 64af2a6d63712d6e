// Speed of the engine core on the paths the game takes many times a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "Extensions/RoutineExtensions.h"
#include "Support/MonoSingleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/PointerInput.h"

namespace {

// Times core engine operations: a singleton read, an event raise, a frame over many components,
// short routines and pointer delivery. Setup stays outside the timed loops, and the benchmarks
// that need an engine reset the clock before building it and activate the scene before filling it.
// The routine and pointer benchmarks also count the work that arrived and report an error when the
// count is off, so a run that skipped work does not pass as a fast one.
class BenchManager : public Support::MonoSingleton<BenchManager> {
public:
    int value = 1;
};

// The empty body leaves the engine's own per-component cost as what is measured. It also serves as
// a routine owner and as a bystander for pointer input.
class EmptyFrame : public engine::Component {
protected:
    void OnFrame() override {}
};

// A full-screen pointer receiver (handlers, no area), as the game's input surface is.
class PressSurface : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    int presses = 0;
    void OnPointerDown(const engine::PointerEventData&) override { ++presses; }
    void OnPointerUp(const engine::PointerEventData&) override {}
};

struct Receiver {
    int sum = 0;
    void Add(int v) { sum += v; }
};

void BM_SingletonInstanceRead(benchmark::State& state) {
    engine::Time::Reset();
    engine::Engine engine;
    engine.ActiveScene().Activate();
    engine.ActiveScene().CreateObject("Manager").AddComponent<BenchManager>();
    for (auto _ : state) {
        BenchManager* m = BenchManager::Instance();
        // Without this the compiler could drop the read, since nothing else uses the pointer.
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_SingletonInstanceRead);

struct BenchPublisher {
    engine::Event<BenchPublisher, int> event;
    void Raise(int value) { event.Raise(value); }
};

void BM_EventRaiseTenSubscribers(benchmark::State& state) {
    BenchPublisher publisher;
    auto& event = publisher.event;
    // Sized once and never grown, so the addresses given to Subscribe stay valid while events are
    // raised.
    std::vector<Receiver> receivers(10);
    for (Receiver& r : receivers) event.Subscribe(&r, &Receiver::Add);
    // Taken after subscribing, so allocations made by the subscriptions are not counted.
    const long long before = bench::AllocationCount();
    for (auto _ : state) publisher.Raise(1);
    // kAvgIterations divides by the iteration count: 3000 allocations over 1000 raises would show
    // as 3.
    state.counters["allocations_per_raise"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(receivers[0].sum);
}
BENCHMARK(BM_EventRaiseTenSubscribers);

void BM_FrameOverComponents(benchmark::State& state) {
    engine::Time::Reset();
    engine::Engine engine;
    engine.ActiveScene().Activate();
    for (int i = 0; i < state.range(0); ++i) engine.ActiveScene().CreateObject("C").AddComponent<EmptyFrame>();
    engine.Frame(1.0f / 60.0f);  // starts everything
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameOverComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StartAndFinishWaitAndDo(benchmark::State& state) {
    engine::Time::Reset();
    engine::Engine engine;
    engine.ActiveScene().Activate();
    auto& owner = engine.ActiveScene().CreateObject("Owner").AddComponent<EmptyFrame>();
    engine.Frame(1.0f / 60.0f);
    int done = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            // The 0.01 s wait is shorter than one frame of about 0.0167 s, so the single frame
            // below can end it.
            Extensions::RoutineExtensions::WaitAndDo(owner, 0.01f, [&done] { ++done; });
        }
        engine.Frame(1.0f / 60.0f);  // every pause is over: all of them finish
    }
    // With 10000 routines a pass, 20 passes must leave done at 200000.
    if (done != state.range(0) * static_cast<int>(state.iterations())) state.SkipWithError("not every routine finished");
}
BENCHMARK(BM_StartAndFinishWaitAndDo)->Arg(10000)->Unit(benchmark::kMillisecond);

// One press and its release delivered among `range(0)` components, one of which receives them.
void BM_PressAndReleaseAmongComponents(benchmark::State& state) {
    engine::Time::Reset();
    engine::Engine engine;
    auto& pointers = engine.AddSystem<engine::PointerInput>();
    engine.ActiveScene().Activate();
    // Starts at 1 because the surface is the last of the components: for 10, nine bystanders and
    // one receiver.
    for (int i = 1; i < state.range(0); ++i) engine.ActiveScene().CreateObject("C").AddComponent<EmptyFrame>();
    auto& surface = engine.ActiveScene().CreateObject("Surface").AddComponent<PressSurface>();
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        pointers.PointerDown(0, {10.0f, 10.0f});
        pointers.PointerUp(0, {10.0f, 10.0f});
        pointers.DeliverInput();
    }
    // Only presses are counted, exactly one for each iteration.
    if (surface.presses != static_cast<int>(state.iterations())) state.SkipWithError("a press went astray");
}
BENCHMARK(BM_PressAndReleaseAmongComponents)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
