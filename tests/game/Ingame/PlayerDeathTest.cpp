// A player's death in a level of the game as the content builds it: in the frame of the fatal
// hit the player's burst plays where it was, the camera shakes harder than a cancelled dash and a
// heavy haptic plays, all before the level ends as lost (the failure haptic and the lose screen);
// the player's object is still removed at the end of that frame, and a second fatal hit in the
// same frame shows nothing twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Ingame/Graphics/VFX/BloodSprayEffect.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerStatsController.h"
#include "PlayerRig.h"
#include "Support/GameController.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EventListen.h"
#include "support/GameContent.h"
#include "support/TestWorld.h"

namespace {

using testing_support::GameContent;
using testing_support::TestWorld;

constexpr int FAILURE = 3;
constexpr int HEAVY_IMPACT = 6;
constexpr int FIRST_LEVEL = 1;  // the build's first scene after the tutorial

// The bursts spawned so far, with their particles.
std::vector<engine::ParticleSystem*> Bursts(engine::Scene& scene) {
    std::vector<engine::ParticleSystem*> bursts;
    for (engine::Component* component : scene.AllComponents()) {
        if (dynamic_cast<Ingame::Graphics::VFX::BloodSprayEffect*>(component) && component->GetSceneObject().Name() == "Player Burst") {
            bursts.push_back(component->GetComponent<engine::ParticleSystem>());
        }
    }
    return bursts;
}

class PlayerDeathTest : public ::testing::Test {
protected:
    PlayerDeathTest() {
        GameContent::Install(world.Engine());
        EXPECT_TRUE(world.Engine().LoadSceneNow(FIRST_LEVEL));
        world.StepFrame();
        haptics = std::make_unique<ingame_tests::KindHaptics>();  // after the scene's own mode
        stats = Ingame::PlayerEventController::Instance()->StatsController();
        noise = &GameContent::Find<engine::CameraNoise>(world.Engine(), "Camera Rig/Play Camera");
        loseScreen = &GameContent::Find<engine::CanvasGroup>(world.Engine(), "End Screens/Lose");
    }

    TestWorld world;
    std::unique_ptr<ingame_tests::KindHaptics> haptics;
    Ingame::PlayerStatsController* stats = nullptr;
    engine::CameraNoise* noise = nullptr;
    engine::CanvasGroup* loseScreen = nullptr;
};

TEST_F(PlayerDeathTest, TheBurstTheShakeAndTheHapticComeBeforeTheLoseScreen) {
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(noise->AmplitudeGain(), 0.0f) << "still before the death";
    const engine::Vec3 where = stats->GetTransform().Position();
    const engine::Ref<engine::SceneObject> player = &stats->GetSceneObject();

    // What had happened at the death, and when the level ended.
    std::vector<const char*> moments;
    std::size_t burstsAtTheDeath = 0;
    float amplitudeAtTheDeath = 0.0f;
    bool loseScreenAtTheDeath = true;
    std::vector<int> hapticsAtTheEnd;
    int key = 0;
    testing_support::Listen(stats->OnDied, &key, [&] {
        moments.push_back("died");
        burstsAtTheDeath = Bursts(world.Scene()).size();
        amplitudeAtTheDeath = noise->AmplitudeGain();
        loseScreenAtTheDeath = loseScreen->GetSceneObject().ActiveSelf();
    });
    testing_support::Listen(Support::GameController::Instance()->OnLevelEnded, &key, [&](bool) {
        moments.push_back("ended");
        hapticsAtTheEnd = haptics->Kinds();
    });

    stats->TakeDamage(1.0f);
    stats->TakeDamage(1.0f);  // a second fatal hit in the same frame
    EXPECT_EQ(moments, (std::vector<const char*>{"died", "ended"}));
    EXPECT_EQ(burstsAtTheDeath, 1u);
    EXPECT_GT(amplitudeAtTheDeath, 0.6f) << "harder than a cancelled dash";
    EXPECT_FALSE(loseScreenAtTheDeath) << "the screen comes after";
    EXPECT_EQ(hapticsAtTheEnd, (std::vector<int>{HEAVY_IMPACT, FAILURE})) << "the death's haptic, then the failure's";
    EXPECT_EQ(haptics->Kinds(), (std::vector<int>{HEAVY_IMPACT, FAILURE})) << "once, for the two hits";

    world.StepFrame();
    EXPECT_TRUE(player.IsMissing()) << "the player's object goes at the end of the frame, as before";
    EXPECT_TRUE(loseScreen->GetSceneObject().ActiveSelf());
    const std::vector<engine::ParticleSystem*> bursts = Bursts(world.Scene());
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_GT(bursts[0]->ParticleCount(), 0) << "the burst outlives the player";
    EXPECT_EQ(bursts[0]->GetTransform().Position(), where);

    // Short: over well within the lose screen's fade-in, and the camera at rest again.
    world.StepSeconds(0.5f);
    EXPECT_EQ(noise->AmplitudeGain(), 0.0f);
    world.StepSeconds(0.6f);
    EXPECT_EQ(bursts[0]->ParticleCount(), 0);
}

}  // namespace
