// The debug overlay's legend explains every guide the game draws: over the bot's play of the
// build (dashes, trails, afterimages, bullets, enemies, cameras), no guide comes without a meaning.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"
#include "engine/render/Guides.h"
#include "support/GameContent.h"
#include "support/TestWorld.h"

namespace {

// Gathers the scene's guides after every frame's drawing step, as the overlay does.
class GuideWatch : public engine::EngineSystem {
public:
    explicit GuideWatch(engine::Engine& engine) : _engine(engine) {}
    void Draw() override {
        guides.GatherFrom(_engine.ActiveScene());
        for (const engine::GuideShape& shape : guides.Shapes()) {
            const std::string_view meaning = guides.MeaningOf(shape);
            if (meaning.empty()) {
                unexplained.insert(std::to_string(shape.color.r) + "," + std::to_string(shape.color.g) + "," +
                                   std::to_string(shape.color.b));
            } else {
                meanings.emplace(meaning);
            }
        }
    }

    engine::Guides guides;
    std::set<std::string> meanings;
    std::set<std::string> unexplained;  // by colour, to find the component that drew them

private:
    engine::Engine& _engine;
};

TEST(GuideMeaningsTest, EveryGuideOfTheBotsPlayHasAMeaningForTheLegend) {
    testing_support::TestWorld world;
    engine::Random::Seed(1);
    engine::Engine& engine = world.Engine();
    engine.AddSystem<Autoplay::Autoplayer>();
    auto& watch = engine.AddSystem<GuideWatch>();
    engine.SetSettings(std::make_unique<engine::SettingsStore>(world.TempDir() / "data"));
    testing_support::GameContent::Install(engine);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    engine::HeadlessHost headless(engine);
    Autoplay::AutoplayHost played(headless, engine.GetSystem<Autoplay::Autoplayer>(), 2);
    engine::HostLoop(engine, played).Run(60 * 60);

    ASSERT_EQ(played.LevelEnds().Ends(), 2) << "the bot played two levels";
    std::string seen;
    for (const std::string& meaning : watch.meanings) seen += "\n  " + meaning;
    std::string colours;
    for (const std::string& colour : watch.unexplained) colours += " (" + colour + ")";
    EXPECT_TRUE(watch.unexplained.empty()) << "guides without a meaning, by colour:" << colours << "\nexplained:" << seen;
    // The guides that come and go were met too, not only those standing in a level.
    for (const char* passing : {"bullet", "dash:", "dash trail", "afterimage"}) {
        const bool met = std::any_of(watch.meanings.begin(), watch.meanings.end(),
                                     [&](const std::string& meaning) { return meaning.starts_with(passing); });
        EXPECT_TRUE(met) << passing << " among:" << seen;
    }
}

}  // namespace
