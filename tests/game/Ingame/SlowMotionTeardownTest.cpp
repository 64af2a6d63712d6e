// The slow-motion effects and the heads-up display when the player dies and the level unloads:
// the hub goes with the player's object first, and every listener unsubscribes later.
#include <gtest/gtest.h>

#include <memory>

#include "Ingame/Graphics/VFX/ChromaticAbberationController.h"
#include "Ingame/Graphics/VFX/SlowMotionEffect.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerStatsController.h"
#include "Ingame/SlowMotionController.h"
#include "Ingame/UI/UiOutOfCharges.h"
#include "engine/core/Time.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/CanvasGroup.h"
#include "support/TestWorld.h"
#include "PlayerRig.h"

namespace {

using testing_support::TestWorld;

// Takes a level with running slow motion, its effects and its messages through the player's death
// and a scene change, and requires that no exception or error is logged. Aiming through the hub
// slows the clock, fatal damage ends the level and restores it, and the next frame removes the
// player. The scene is replaced only then, so the remaining components are destroyed with no hub
// left.
TEST(SlowMotionTeardown, ALevelLostByDeathDuringSlowMotionUnloadsCleanly) {
    TestWorld world;
    ingame_tests::PlayerRig rig(world);
    world.Add<Ingame::SlowMotionController>("SlowMotion");
    auto& volume = world.Add<engine::PostProcessVolume>("Volume");
    (void)volume;
    for (int i = 0; i < 3; ++i) {
        world.Add<Ingame::Graphics::VFX::SlowMotionEffect>("Effect");
        world.Add<Ingame::Graphics::VFX::ChromaticAbberationController>("Aberration");
        engine::SceneObject& message = world.CreateObject("Message");
        message.AddComponent<engine::CanvasGroup>();
        message.AddComponent<Ingame::UI::UiOutOfCharges>();
    }
    // Lets the components start before the aim they have to react to.
    world.StepFrame();

    rig.Hub().Aim({2, 0, 0});
    // Gives the effect time to lower the time scale, so that death really interrupts slow motion.
    world.StepSeconds(0.3f);
    ASSERT_LT(engine::Time::TimeScale(), 1.0f);

    rig.stats->TakeDamage(1.0f);  // vulnerable: fatal
    EXPECT_TRUE(rig.game->IsLevelEnded());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the level end ended slow motion";
    world.StepFrame();
    EXPECT_EQ(Ingame::PlayerEventController::Instance(), nullptr) << "the hub went with the player";

    world.Engine().ReplaceScene(std::make_unique<engine::Scene>("Next"));
    world.StepFrame();
    EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), 0u);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0u);
}

}  // namespace
