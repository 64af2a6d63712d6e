// The audio callback's work and the load-time synthesis of the game's clips.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynthesizer.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Executable.h"

namespace {

constexpr std::size_t BLOCK_FRAMES = 512;  // what the SDL2 output asks for at a time

// One second of 48 kHz stereo from 32 voices that play throughout, each at a pitch of its own (so
// every voice interpolates) on a slowed bus, mixed in device-sized blocks. Time per iteration over
// one second is the share of a core the audio thread needs.
void BM_MixThirtyTwoVoicesForOneSecond(benchmark::State& state) {
    engine::SoundClip clip;
    clip.SetWave(engine::SoundWave::Sawtooth);
    clip.SetNoise(0.2f);
    clip.SetEnvelope(0.01f, 0.5f, engine::SoundClip::MAX_LENGTH);
    const std::vector<float> samples = engine::ClipSynthesizer::Render(clip, engine::AudioSystem::SAMPLE_RATE);
    std::vector<float> out(BLOCK_FRAMES * 2);
    engine::Mixer mixer;
    long long allocations = 0;
    for (auto _ : state) {
        mixer.Submit({.kind = engine::MixerCommand::Kind::StopAll});
        mixer.Submit({.kind = engine::MixerCommand::Kind::SetBusRate, .bus = engine::SoundBus::Game, .rate = 0.8f});
        for (int v = 0; v < 32; ++v) {
            mixer.Submit({.kind = engine::MixerCommand::Kind::Play,
                          .samples = samples.data(),
                          .length = samples.size(),
                          .gain = 0.03f,
                          .pitch = 1.0f + 0.01f * static_cast<float>(v)});
        }
        const long long before = bench::AllocationCount();
        for (std::size_t done = 0; done < static_cast<std::size_t>(engine::AudioSystem::SAMPLE_RATE); done += BLOCK_FRAMES) {
            mixer.Render(out.data(), BLOCK_FRAMES);
        }
        allocations += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(out.data());
        if (mixer.PlayingVoices() != 32) state.SkipWithError("a voice ended early");
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Seconds of sound mixed per second of one core: 50 is the 2% budget.
    state.counters["realtimeFactor"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixThirtyTwoVoicesForOneSecond)->Unit(benchmark::kMillisecond);

// The game's clips as content gives them, all rendered, as a sound bank does when its level loads.
void BM_RenderTheGamesClips(benchmark::State& state) {
    const std::filesystem::path program = engine::Executable::Location(nullptr);
    const std::filesystem::path file = program.parent_path().parent_path() / "content" / "sounds" / "sounds.json";
    engine::Engine engine;
    engine::Scene scene{"Sounds"};
    try {
        engine::SceneFileReader::ReadFile(file, scene, engine);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    std::vector<const engine::SoundClip*> clips;
    for (const char* name : {"dash", "dashCancelled", "enemyKilled", "bulletFired", "bulletSentBack", "playerHit", "levelWon", "levelLost",
                             "buttonPressed", "slowMotionEnter"}) {
        if (const auto* clip = dynamic_cast<const engine::SoundClip*>(engine.Assets().Find(name))) clips.push_back(clip);
    }
    if (clips.size() != 10) state.SkipWithError("the sounds file lacks some of the game's clips");
    std::size_t samples = 0;
    for (auto _ : state) {
        for (const engine::SoundClip* clip : clips) {
            std::vector<float> rendered = engine::ClipSynthesizer::Render(*clip, engine::AudioSystem::SAMPLE_RATE);
            samples += rendered.size();
            benchmark::DoNotOptimize(rendered.data());
        }
    }
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderTheGamesClips)->Unit(benchmark::kMillisecond);

}  // namespace
