// The bot plays the whole build without a heap allocation in a warm frame: it allocates only in a
// frame in which its scene is new to it (its first look lists the scene's components), holds more
// components than ever before (a bullet made, not taken from a pool: the lists grow), or in which
// it makes the level's map. Counted with the benchmarks' allocation counter, which replaces the
// global operator new in this binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "AllocationCounter.h"
#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "Autoplay/BuildLevels.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"
#include "support/TestWorld.h"

namespace {

// Feeds the bot after the inner host's input, counting what each of its looks allocates.
class CountingBotHost : public engine::IHost {
public:
    CountingBotHost(engine::IHost& inner, engine::Engine& engine, Autoplay::Autoplayer& bot) : _inner(inner), _engine(engine), _bot(bot) {}

    void CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) override {
        _inner.CollectInput(frame, events);
        const engine::Scene* scene = &_engine.ActiveScene();
        const std::size_t components = scene->AllComponents().size();
        const bool newScene = scene != _lastScene;
        const bool grown = newScene || components > _mostComponents;
        _mostComponents = newScene ? components : std::max(_mostComponents, components);
        const bool hadMap = _bot.HasMap();
        const long long before = bench::AllocationCount();
        _bot.Feed(events);
        const long long allocated = bench::AllocationCount() - before;
        const bool madeMap = !hadMap && _bot.HasMap();
        _lastScene = scene;
        ++frames;
        if (allocated > 0 && !grown && !madeMap) {
            warmAllocations += allocated;
            if (++_framesListed <= 20) warmFramesThatAllocated << " " << frame << " (" << allocated << ")";
        }
    }
    float FrameTime(std::int64_t frame) override { return _inner.FrameTime(frame); }
    bool EndFrame() override { return _inner.EndFrame(); }

    long long warmAllocations = 0;
    std::ostringstream warmFramesThatAllocated;
    std::int64_t frames = 0;

private:
    engine::IHost& _inner;
    engine::Engine& _engine;
    Autoplay::Autoplayer& _bot;
    const engine::Scene* _lastScene = nullptr;
    std::size_t _mostComponents = 0;  // in this scene so far
    int _framesListed = 0;
};

TEST(AutoplayAllocationTest, AWarmFrameOfTheBotAllocatesNothingAcrossTheWholeBuild) {
    testing_support::TestWorld world;  // a data folder of the test's own
    const engine::ContentBuild build = engine::ContentBuild::Read(RIPOSTE_CONTENT_DIR);
    int levels = 0;
    {
        engine::Engine scratch;
        build.ReadShared(scratch);
        levels = static_cast<int>(Autoplay::BuildLevels::Of(build, scratch).size());
    }
    ASSERT_GT(levels, 0);

    engine::Engine engine;
    engine::Random::Seed(1);
    engine.AddSystem<engine::PointerInput>();
    Autoplay::Autoplayer& bot = engine.AddSystem<Autoplay::Autoplayer>();
    engine.SetSettings(std::make_unique<engine::SettingsStore>(world.TempDir() / "data"));
    build.Install(engine);
    engine.GetOrAddSystem<engine::PhysicsWorld>();
    ASSERT_TRUE(engine.LoadSceneNow(0));

    engine::HeadlessHost headless(engine);
    CountingBotHost counted(headless, engine, bot);
    // The level ends are counted here; the bot is fed by the counting host.
    Autoplay::AutoplayHost played(counted, nullptr, levels);
    engine::HostLoop(engine, played).Run(60 * 60 * 20);

    EXPECT_EQ(played.LevelEnds().Ends(), levels) << "the run plays every level";
    EXPECT_GT(counted.frames, 1000);
    EXPECT_EQ(counted.warmAllocations, 0) << "the first warm frames that allocated (frame and count):"
                                          << counted.warmFramesThatAllocated.str();
}

}  // namespace
