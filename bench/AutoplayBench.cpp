// Headless autoplay as `riposte --headless --autoplay --levels N` plays it: the whole build of the
// content folder, and the bot's test rooms. Counters: how many times faster than real time the
// play runs on one core (the frames' real time, 1/60 s each, over the time they took to compute),
// and where a frame's time goes, per frame in microseconds: the physics world's steps (Bullet and
// the contact reports), the game's logic (every component hook, routine, tween and input
// handler), and the rest (the bot's look and drag, removing objects, loading the next scene); and
// the heap allocations of the bot's share of a frame. Beside it, the bot's map of each level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "Autoplay/BuildLevels.h"
#include "Autoplay/LevelMap.h"
#include "Autoplay/Observer.h"
#include "Autoplay/SceneIndex.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ITextOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path SOURCE = RIPOSTE_SOURCE_DIR;
const std::filesystem::path CONTENT = SOURCE / "content";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Where the frame is: stamped by a system that comes before all others and one after them.
struct FrameMarks {
    Clock::time_point stepStart;
    Clock::time_point advanced;  // every system's Advance is done
    double physics = 0.0;        // seconds in the physics world's steps, all frames
};

class FirstMark : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder ORDER = engine::SystemOrder::First;  // before the physics world's step
    explicit FirstMark(FrameMarks& marks) : _marks(marks) {}
    void FixedStep(float) override { _marks.stepStart = Clock::now(); }

private:
    FrameMarks& _marks;
};

class LastMark : public engine::EngineSystem {
public:
    explicit LastMark(FrameMarks& marks) : _marks(marks) {}
    void FixedStep(float) override { _marks.physics += Seconds(Clock::now() - _marks.stepStart); }
    void Draw() override { _marks.advanced = Clock::now(); }

private:
    FrameMarks& _marks;
};

// The host as the program has it, timed: the bot's share before each frame, and each frame.
class TimedHost : public engine::IHost {
public:
    TimedHost(engine::IHost& inner, FrameMarks& marks) : _inner(inner), _marks(marks) {}
    void CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) override {
        const long long allocationsBefore = bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        _inner.CollectInput(frame, events);
        bot += Seconds(Clock::now() - start);
        const long long allocated = bench::AllocationCount() - allocationsBefore;
        botAllocations += allocated;
        botAllocatingFrames += allocated > 0 ? 1 : 0;
    }
    float FrameTime(std::int64_t frame) override {
        _frameStart = Clock::now();
        return _inner.FrameTime(frame);
    }
    bool EndFrame() override {
        const Clock::time_point end = Clock::now();
        frames += Seconds(end - _frameStart);
        tail += Seconds(end - _marks.advanced);
        return _inner.EndFrame();
    }

    double bot = 0.0;                   // the bot's look and gesture (and the level-end count)
    double frames = 0.0;                // inside Engine::Frame
    double tail = 0.0;                  // after the systems' Advance: the GUI pass, end-of-frame routines, removal, scene loads
    long long botAllocations = 0;       // made in the bot's share, all frames
    long long botAllocatingFrames = 0;  // frames whose bot share allocated at all

private:
    engine::IHost& _inner;
    FrameMarks& _marks;
    Clock::time_point _frameStart;
};

// The event log goes somewhere, as the program's does, and its lines are counted.
class CountingOutput : public engine::ITextOutput {
public:
    bool Write(std::string_view text) override {
        bytes += text.size();
        return true;
    }
    std::size_t bytes = 0;
};

struct Figures {
    double loadSeconds = 0.0;
    double playSeconds = 0.0;
    double playCpuSeconds = 0.0;  // the processor time of the play: what a shared machine's load leaves out
    std::int64_t frames = 0;
    int won = 0;
    int lost = 0;
    double physics = 0.0;
    double game = 0.0;
    double rest = 0.0;
    double bot = 0.0;
    long long botAllocations = 0;
    long long botAllocatingFrames = 0;
    int scenes = 0;  // scenes played, each of which builds its map and lists once
};

// One run: the build read and installed, then played until `levels` level ends.
Figures Play(const engine::ContentBuild& build, int levels, const std::filesystem::path& dataDir) {
    Figures figures;
    CountingOutput log;
    std::filesystem::remove_all(dataDir);
    FrameMarks marks;
    {
        const Clock::time_point loadStart = Clock::now();
        engine::Engine engine;  // a fresh clock and log of its own
        // The seed of the whole-build test (tests/app/AutoplayTest.cpp) and of a run without --seed.
        engine::Random::Seed(1);
        engine::EventLog::SetOutput(&log);
        engine.AddSystem<FirstMark>(marks);
        engine.AddSystem<engine::PointerInput>();
        engine.AddSystem<Autoplay::Autoplayer>();
        engine.SetSettings(std::make_unique<engine::SettingsStore>(dataDir));
        build.Install(engine);
        engine.GetOrAddSystem<engine::PhysicsWorld>();
        engine.AddSystem<LastMark>(marks);
        if (!engine.LoadSceneNow(0)) return figures;
        figures.loadSeconds = Seconds(Clock::now() - loadStart);

        engine::HeadlessHost headless(engine);
        Autoplay::AutoplayHost played(headless, engine.GetSystem<Autoplay::Autoplayer>(), levels);
        TimedHost timed(played, marks);
        const Clock::time_point playStart = Clock::now();
        const std::clock_t playCpuStart = std::clock();
        figures.frames = engine::HostLoop(engine, timed).Run(60 * 60 * 60);
        figures.playSeconds = Seconds(Clock::now() - playStart);
        figures.playCpuSeconds = static_cast<double>(std::clock() - playCpuStart) / CLOCKS_PER_SEC;
        figures.won = played.LevelEnds().Won();
        figures.lost = played.LevelEnds().Lost();
        figures.physics = marks.physics;
        figures.game = timed.frames - marks.physics - timed.tail;
        figures.rest = timed.tail + timed.bot;
        figures.bot = timed.bot;
        figures.botAllocations = timed.botAllocations;
        figures.botAllocatingFrames = timed.botAllocatingFrames;
        figures.scenes = played.LevelEnds().Ends() + 1;
    }
    std::filesystem::remove_all(dataDir);
    return figures;
}

void Report(benchmark::State& state, const Figures& f, int levels) {
    const double frames = static_cast<double>(f.frames > 0 ? f.frames : 1);
    state.counters["levels"] = levels;
    state.counters["won"] = f.won;  // the rest were lost: a lost level is played again
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["x_real_time"] = (static_cast<double>(f.frames) / 60.0) / f.playSeconds;
    state.counters["x_real_time_cpu"] = (static_cast<double>(f.frames) / 60.0) / f.playCpuSeconds;
    state.counters["x_real_time_with_load"] = (static_cast<double>(f.frames) / 60.0) / (f.playSeconds + f.loadSeconds);
    state.counters["load_ms"] = f.loadSeconds * 1e3;
    state.counters["physics_us"] = f.physics / frames * 1e6;
    state.counters["game_us"] = f.game / frames * 1e6;
    state.counters["rest_us"] = f.rest / frames * 1e6;
    state.counters["bot_us"] = f.bot / frames * 1e6;
    state.counters["bot_allocs_per_frame"] = static_cast<double>(f.botAllocations) / frames;
    state.counters["bot_allocating_frames"] = static_cast<double>(f.botAllocatingFrames);
}

void BM_AutoplayWholeBuild(benchmark::State& state) {
    const engine::ContentBuild build = engine::ContentBuild::Read(CONTENT);
    int levels = 0;
    {
        engine::Engine scratch;
        build.ReadShared(scratch);
        levels = static_cast<int>(Autoplay::BuildLevels::Of(build, scratch).size());
    }
    if (levels == 0) {
        state.SkipWithError("the build holds no level with an exit door");
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "riposte-autoplay-bench";
    Figures f;
    for (auto _ : state) f = Play(build, levels, data);
    Report(state, f, levels);
}
BENCHMARK(BM_AutoplayWholeBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bot's own rooms, one after the other (each a build of one level).
void BM_AutoplayRooms(benchmark::State& state) {
    std::vector<engine::ContentBuild> rooms;
    for (const char* room : {"room.json", "guarded.json", "crossfire.json"}) {
        rooms.push_back(engine::ContentBuild::OfOneScene(CONTENT, SOURCE / "tests" / "app" / "autoplay" / room));
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "riposte-autoplay-rooms-bench";
    Figures total;
    for (auto _ : state) {
        total = Figures();
        for (const engine::ContentBuild& room : rooms) {
            const Figures f = Play(room, 1, data);
            total.loadSeconds += f.loadSeconds;
            total.playSeconds += f.playSeconds;
            total.playCpuSeconds += f.playCpuSeconds;
            total.frames += f.frames;
            total.won += f.won;
            total.lost += f.lost;
            total.physics += f.physics;
            total.game += f.game;
            total.rest += f.rest;
            total.bot += f.bot;
            total.botAllocations += f.botAllocations;
            total.botAllocatingFrames += f.botAllocatingFrames;
        }
    }
    Report(state, total, static_cast<int>(rooms.size()));
}
BENCHMARK(BM_AutoplayRooms)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bot's map of each level of the build, as it makes it at the level's start: the grid of wall
// distances and the hops to the door. Counters: the mean and the largest over the levels, in ms.
void BM_AutoplayLevelMap(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const engine::ContentBuild build = engine::ContentBuild::Read(CONTENT);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "riposte-autoplay-map-bench";
    std::filesystem::remove_all(data);
    struct Level {
        std::unique_ptr<engine::Engine> engine;
        Autoplay::SceneIndex index;
        Autoplay::Observation seen;
    };
    std::vector<Level> levels;
    {
        engine::Engine scratch;
        build.ReadShared(scratch);
        for (const std::string& name : Autoplay::BuildLevels::Of(build, scratch)) {
            Level level{std::make_unique<engine::Engine>(), {}, {}};
            engine::Random::Seed(1);
            level.engine->SetSettings(std::make_unique<engine::SettingsStore>(data));
            build.Install(*level.engine);
            if (!level.engine->LoadSceneNow(level.engine->Scenes().IndexOf(name))) continue;
            // The player comes in its first frames.
            for (int frame = 0; frame < 10 && !level.seen.player.present; ++frame) {
                level.engine->Frame(1.0f / 60.0f);
                level.index.Refresh(*level.engine);
                Autoplay::Observer::Observe(level.index, level.seen);
            }
            if (level.seen.player.present) levels.push_back(std::move(level));
        }
    }
    if (levels.empty()) {
        state.SkipWithError("no level of the build shows a player");
        return;
    }
    std::vector<double> seconds(levels.size(), 0.0);  // each level's, over the iterations
    for (auto _ : state) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            Level& level = levels[i];
            Autoplay::LevelMap map;
            const Clock::time_point start = Clock::now();
            map.Build(*level.engine, level.index, level.seen);
            seconds[i] += Seconds(Clock::now() - start);
            benchmark::DoNotOptimize(map.hops.IsBuilt());
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    double total = 0.0;
    double largest = 0.0;
    for (const double s : seconds) {
        total += s;
        largest = std::max(largest, s);
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["mean_ms"] = total / static_cast<double>(levels.size()) / iterations * 1e3;
    state.counters["largest_ms"] = largest / iterations * 1e3;
    levels.clear();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AutoplayLevelMap)->Unit(benchmark::kMillisecond);

}  // namespace
