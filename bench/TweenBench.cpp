// One frame of the tween system with many tweens running, and the heap allocations it makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "AllocationCounter.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace {

enum class Made {
    Starters,     // the starters of engine/ui and engine/tween (a getter and setter per type)
    Functions,    // the same values through std::function getters and setters
    InSequences,  // the starters' tweens, four to an endless sequence
};

// Any value through a std::function getter and setter, as game code without a starter would.
template <class T, class Get, class Set>
engine::Tween ThroughFunctions(engine::Engine& engine, Get get, Set set, T to) {
    return engine::Tweens::To<T>(engine, get, set, to, 1.0f);
}

// A quarter of the tweens on each kind of target: canvas-group alphas, image colours, local
// scales and world positions of children (the dearest, through the parent's transform).
void MakeTweens(engine::Scene& scene, int count, Made made) {
    engine::Transform& parent = scene.CreateObject("Parent").GetTransform();
    parent.SetLocalPosition({5, 5, 0});
    for (int i = 0; i < count; i += 4) {
        auto& group = scene.CreateObject("Group").AddComponent<engine::CanvasGroup>();
        auto& image = scene.CreateObject("Image").AddComponent<engine::Image>();
        engine::Transform& scaled = scene.CreateObject("Scaled").GetTransform();
        engine::Transform& moved = scene.CreateObject("Moved", &parent).GetTransform();
        engine::Tween tweens[4];
        if (made == Made::Functions) {
            tweens[0] = ThroughFunctions(
                scene.GetEngine(), [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, 0.0f);
            tweens[1] = ThroughFunctions(
                scene.GetEngine(), [&image] { return image.Color(); }, [&image](engine::ColorRGBA c) { image.SetColor(c); },
                engine::ColorRGBA{1, 0, 0, 1});
            tweens[2] = ThroughFunctions(
                scene.GetEngine(), [&scaled] { return scaled.LocalScale(); }, [&scaled](engine::Vec3 v) { scaled.SetLocalScale(v); },
                engine::Vec3{2, 2, 2});
            tweens[3] = ThroughFunctions(
                scene.GetEngine(), [&moved] { return moved.Position(); }, [&moved](engine::Vec3 v) { moved.SetPosition(v); },
                engine::Vec3{10, 3, 0});
        } else {
            tweens[0] = engine::UiTweens::Fade(group, 0.0f, 1.0f);
            tweens[1] = engine::UiTweens::Color(image, {1, 0, 0, 1}, 1.0f);
            tweens[2] = engine::Tweens::Scale(scaled, {2, 2, 2}, 1.0f);
            tweens[3] = engine::Tweens::Move(moved, {10, 3, 0}, 1.0f);
        }
        if (made == Made::InSequences) {
            engine::Sequence sequence = engine::Tweens::NewSequence(scene.GetEngine());
            for (engine::Tween& t : tweens) sequence.Append(t);
            sequence.SetLoops(-1);
        } else {
            for (engine::Tween& t : tweens) t.SetLoops(-1);
        }
    }
}

void RunFrames(benchmark::State& state, Made made) {
    engine::Time::Reset();
    engine::Engine engine;
    engine::TweenSystem& system = engine::TweenSystem::Of(engine);
    MakeTweens(engine.ActiveScene(), static_cast<int>(state.range(0)), made);
    // Warm up: every tween has started and the lists have their final size.
    for (int i = 0; i < 3; ++i) {
        engine::Time::BeginFrame(1.0f / 60.0f);
        system.Advance(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    }
    long long inFrames = 0;  // counted around the frames only, leaving the benchmark library out
    long long frames = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        engine::Time::BeginFrame(1.0f / 60.0f);
        system.Advance(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        inFrames += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["running"] = static_cast<double>(system.ActiveCount());
    if (frames > 0) {
        state.counters["allocs/frame"] = static_cast<double>(inFrames) / static_cast<double>(frames);
    }
}

void BM_TweenFrame(benchmark::State& state) { RunFrames(state, Made::Starters); }
void BM_TweenFrameThroughFunctions(benchmark::State& state) { RunFrames(state, Made::Functions); }
void BM_TweenFrameInSequences(benchmark::State& state) { RunFrames(state, Made::InSequences); }

}  // namespace

BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenFrameThroughFunctions)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenFrameInSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);
