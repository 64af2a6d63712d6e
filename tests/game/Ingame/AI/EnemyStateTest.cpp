// The enemy's state machine through its controller: rest patrols and turns a sighting into
// detection effects and combat; combat ignores further sightings; death stops what the state runs
// and destroys the enemy; a return to rest patrols again while the shooting goes on.
#include <gtest/gtest.h>

#include "EnemyRig.h"

using namespace engine;
using namespace ai_tests;
using Ingame::ActorSide;
using Ingame::Graphics::VFX::EffectType;

namespace {

class EnemyStates : public ::testing::Test {
protected:
    // An empty point list is replaced by three points, the first 5 units along x. The frame at the
    // end runs OnStart, which building the rig alone does not do. Changes to the tuning belong
    // before this call, because the enemy goes live in here.
    void Build(EnemyOptions options = {}) {
        if (options.patrolPoints.empty()) options.patrolPoints = {{5, 0, 0}, {5, 5, 0}, {0, 5, 0}};
        rig = std::make_unique<EnemyRig>(world, *data, options);
        world.StepFrame();  // started: resting and patrolling
    }

    testing_support::TestWorld world;
    // Declared before rig: Build passes it by reference and the controller's aiData field refers
    // to it.
    std::unique_ptr<Ingame::AI::AiData> data = MakeAiData([](Ingame::AI::AiData& d) { SetAuthored(d, "speed", 1.0f); });
    std::unique_ptr<EnemyRig> rig;
    ingame_tests::TestActor& player = AddActor(world, "Player", ActorSide::Player);
    ingame_tests::TestActor& other = AddActor(world, "Other", ActorSide::Player, {200, 0, 0});
};

TEST_F(EnemyStates, RestPatrolsFromTheStart) {
    Build();
    EXPECT_TRUE(rig->patrol->IsPatrolling());
    EXPECT_EQ(rig->patrol->CurrentPatrolPointIndex(), 0);
    EXPECT_GT(rig->Position().x, 0.0f) << "walking towards the first point";
}

TEST_F(EnemyStates, ASightingPlaysTheDetectionOnceAndCombatKeepsItsFirstTarget) {
    Build();
    rig->controller->SpotEnemy(player);
    // Comparing the whole list also rules out other effects, not just a second detection.
    EXPECT_EQ(rig->played, std::vector{EffectType::Detection});
    ASSERT_EQ(rig->combat->attacked.size(), 1u);
    EXPECT_EQ(rig->combat->attacked[0].Get(), &player);
    EXPECT_TRUE(rig->patrol->IsPatrolling()) << "it keeps walking while it shoots";

    rig->controller->SpotEnemy(player);
    rig->controller->SpotEnemy(other);
    rig->controller->TakeDamage();
    EXPECT_EQ(rig->played.size(), 1u) << "no further detection in combat";
    EXPECT_EQ(rig->combat->attacked.size(), 1u) << "no new target";
}

TEST_F(EnemyStates, ASightingWithoutEffectManagerStillStartsCombat) {
    EnemyOptions options;
    options.withEffects = false;
    Build(options);
    rig->controller->SpotEnemy(player);
    ASSERT_EQ(rig->combat->attacked.size(), 1u);
    EXPECT_EQ(rig->combat->attacked[0].Get(), &player);
}

TEST_F(EnemyStates, DeathAtRestStopsThePatrolAndEveryMovementThenDestroys) {
    SetAuthored(*data, "useGravity", true);
    EnemyOptions options;
    options.patrolPoints = {{0, 0, 0}};  // reached at once: the enemy stands under gravity
    Build(options);
    ASSERT_TRUE(rig->movement->IsGravityRunning());
    // No frame runs between the death and the checks. The enemy is only marked for destruction so
    // far, so the rig's raw pointers to its parts can still be read.
    rig->controller->Die();
    EXPECT_FALSE(rig->patrol->IsPatrolling());
    EXPECT_FALSE(rig->movement->IsGravityRunning());
    EXPECT_EQ(rig->played, std::vector{EffectType::Destruction});
    EXPECT_EQ(rig->combat->stops, 0) << "nothing to stop at rest";
    EXPECT_TRUE(rig->IsDestroyed());
}

TEST_F(EnemyStates, DeathInCombatStopsTheShootingThenDestroys) {
    Build();
    rig->controller->SpotEnemy(player);
    rig->controller->Die();
    EXPECT_EQ(rig->combat->stops, 1);
    EXPECT_EQ(rig->Played(EffectType::Destruction), 1);
    EXPECT_TRUE(rig->IsDestroyed());
}

TEST_F(EnemyStates, BackToRestPatrolsOnAndALaterSightingStartsAnotherShooting) {
    Build();
    rig->controller->SpotEnemy(player);
    // Leaving combat this way differs from dying: Die calls StopCombat, EnterRest does not. That
    // is why the later sighting adds a second attack while the stop count is still 0.
    rig->controller->EnterRest();
    EXPECT_EQ(rig->combat->stops, 0) << "the shooting goes on";
    EXPECT_EQ(rig->patrol->CurrentPatrolPointIndex(), 1) << "the patrol restarts with the next point";
    rig->controller->EnterRest();
    EXPECT_EQ(rig->patrol->CurrentPatrolPointIndex(), 1) << "rest again at rest changes nothing";

    rig->controller->SpotEnemy(other);
    EXPECT_EQ(rig->Played(EffectType::Detection), 2);
    ASSERT_EQ(rig->combat->attacked.size(), 2u);
    EXPECT_EQ(rig->combat->attacked[1].Get(), &other);
}

// Builds its own world and rig, as the fixture's Build would start the enemy with tuning. With
// activation held back, the field can be emptied after the rig has filled it and before the hooks
// run.
TEST_F(EnemyStates, AnEnemyWithoutTuningGetsNoStateMachine) {
    testing_support::TestWorld plain;
    auto tuning = MakeAiData();
    EnemyOptions options;
    options.activate = false;
    EnemyRig bare(plain, *tuning, options);
    SetAuthored(*bare.controller, "aiData", FieldValue(static_cast<Object*>(nullptr)));
    bare.Activate();
    plain.StepFrame();
    auto& someone = AddActor(plain, "Someone", ActorSide::Player);
    bare.controller->SpotEnemy(someone);
    // With no state machine to handle it, the death must neither destroy the enemy nor fail.
    bare.controller->Die();
    EXPECT_TRUE(bare.combat->attacked.empty());
    EXPECT_FALSE(bare.IsDestroyed());
}

}  // namespace
