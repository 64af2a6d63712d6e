// What an enemy shows of its state: its resting look while it walks its route, its alerted look
// from the moment it starts fighting until its first shot, its combat look from then on; only one
// at a time, and a missing look or a missing combat part costs nothing.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "Ingame/AI/ActorManager.h"
#include "Ingame/AI/AiCombatController.h"
#include "Ingame/Graphics/VFX/EnemyStateLook.h"
#include "game/Ingame/AI/EnemyRig.h"
#include "game/Ingame/BulletRig.h"

using engine::SceneObject;
using Ingame::AI::AiCombatController;
using Ingame::AI::AiData;
using Ingame::Graphics::VFX::EnemyLookState;
using Ingame::Graphics::VFX::EnemyStateLook;
using testing_support::SetAuthored;

namespace {

constexpr std::array<const char*, 3> LOOK_FIELDS = {"restingLook", "alertedLook", "combatLook"};

class EnemyStateLookTest : public ::testing::Test {
protected:
    // An enemy at the origin with real combat (unless left out) and a look object per state;
    // `authored` leaves a state's look out when false. Every look is authored shown, so the first
    // frame must choose.
    void Build(std::array<bool, 3> authored = {true, true, true}, bool withCombat = true) {
        data = ai_tests::MakeAiData([&](AiData& d) {
            SetAuthored(d, "bulletTemplate", ingame_tests::RefValue(&ingame_tests::MakeBulletTemplate(world.Engine())));
            SetAuthored(d, "pauseBetweenShots", 1.0f);
        });
        ai_tests::EnemyOptions options;
        options.withCombat = false;
        options.withEffects = false;
        options.extend = [&, authored, withCombat](SceneObject& enemy) {
            if (withCombat) combat = &enemy.AddComponent<AiCombatController>();
            auto& look = enemy.AddComponent<EnemyStateLook>();
            for (std::size_t i = 0; i < looks.size(); ++i) {
                looks[i] = &world.Scene().CreateObject(LOOK_FIELDS[i], &enemy.GetTransform());
                if (authored[i]) SetAuthored(look, LOOK_FIELDS[i], ai_tests::RefTo(looks[i]->GetTransform()));
            }
            stateLook = &look;
        };
        rig = std::make_unique<ai_tests::EnemyRig>(world, *data, options);
        world.StepFrame();
    }
    // Which looks show: resting, alerted, in combat.
    std::array<bool, 3> Shown() const { return {looks[0]->ActiveSelf(), looks[1]->ActiveSelf(), looks[2]->ActiveSelf()}; }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.StepFrame();
    }

    testing_support::TestWorld world;
    SceneObject& managers = world.CreateObject("Managers");
    Ingame::AI::ActorManager& actors = managers.AddComponent<Ingame::AI::ActorManager>();
    std::unique_ptr<AiData> data;
    std::unique_ptr<ai_tests::EnemyRig> rig;
    AiCombatController* combat = nullptr;
    EnemyStateLook* stateLook = nullptr;
    std::array<SceneObject*, 3> looks{};
};

using Shows = std::array<bool, 3>;

TEST_F(EnemyStateLookTest, RestingThenAlertedUntilTheFirstShotThenInCombat) {
    Build();
    EXPECT_EQ(stateLook->ShownState(), EnemyLookState::Resting);
    EXPECT_EQ(Shown(), (Shows{true, false, false})) << "one look at a time, from the first frame";

    auto& target = ingame_tests::AddActor(world.Scene(), "Target", {30, 0, 0}, Ingame::ActorSide::Player);
    combat->Attack(&target);
    world.StepFrame();
    EXPECT_EQ(stateLook->ShownState(), EnemyLookState::Alerted);
    EXPECT_EQ(Shown(), (Shows{false, true, false}));
    EXPECT_EQ(combat->ShotsFired(), 0) << "alerted: no shot before the pause runs out";

    Seconds(1.1f);
    ASSERT_EQ(combat->ShotsFired(), 1);
    EXPECT_EQ(stateLook->ShownState(), EnemyLookState::InCombat);
    EXPECT_EQ(Shown(), (Shows{false, false, true}));

    combat->StopCombat();
    world.StepFrame();
    EXPECT_EQ(Shown(), (Shows{true, false, false})) << "out of combat it rests again";
}

TEST_F(EnemyStateLookTest, AMissingLookShowsNothingForItsStateAndTheOthersStillChange) {
    Build({true, false, true});
    auto& target = ingame_tests::AddActor(world.Scene(), "Target", {30, 0, 0}, Ingame::ActorSide::Player);
    combat->Attack(&target);
    world.StepFrame();
    EXPECT_EQ(stateLook->ShownState(), EnemyLookState::Alerted);
    EXPECT_FALSE(looks[0]->ActiveSelf()) << "the resting look goes although there is no alerted one";
    EXPECT_FALSE(looks[2]->ActiveSelf());
    Seconds(1.1f);
    EXPECT_TRUE(looks[2]->ActiveSelf());
}

TEST_F(EnemyStateLookTest, AnEnemyWithoutCombatAlwaysRests) {
    Build({true, true, true}, false);
    Seconds(0.5f);
    EXPECT_EQ(stateLook->CurrentState(), EnemyLookState::Resting);
    EXPECT_EQ(Shown(), (Shows{true, false, false}));
}

}  // namespace
