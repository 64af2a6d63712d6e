// An enemy's hit points and death: damage by its absolute value, death once when the points fall
// below 1, healing up to the tuning, and what reaches the enemy before its start has run.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "EnemyRig.h"
#include "Ingame/AI/ActorManager.h"

using namespace engine;
using namespace ai_tests;
using Ingame::ActorSide;
using Ingame::Graphics::VFX::EffectType;

namespace {

// Every test builds an enemy in a fresh world, calls its stats or its behaviour controller
// directly and reads back the hit points, the effects played and whether the enemy was destroyed.
// Whether a frame has been stepped first is what matters: that step runs the enemy's start, which
// registers the actor and creates the state machine that carries out a death. The table of damage
// cases and the healing test work on a started enemy, while the BeforeStart tests make their calls
// first and step afterwards. Destruction shows at once in the rig, but the object itself goes only
// at the end of the frame.
struct DamageCase {
    const char* name;
    float initialHp;
    std::vector<float> damages;  // in one frame, in order
    float hpAfter;
    bool dies;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const DamageCase DAMAGE_CASES[] = {
    {"DefaultDiesFromAnyDamage", 1, {0.01f}, 0.99f, true},
    {"ZeroDamageLeavesOneHp", 1, {0}, 1, false},
    {"NegativeDamageCountsAsItsSize", 5, {-3}, 2, false},
    {"SurvivesDownToOneThenDies", 3, {2, 0.5f}, 0.5f, true},
    {"BelowOneInitiallyIgnoresAllDamage", 0.5f, {1, 100}, 0.5f, false},
    {"SecondHitOnTheDeadIsIgnored", 1, {1, 1}, 0, true},
};

class AiStatsDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    testing_support::TestWorld world;
};

TEST_P(AiStatsDamage, TurnsDamageIntoOneDeath) {
    const DamageCase& c = GetParam();
    auto data = MakeAiData([&](Ingame::AI::AiData& d) { SetAuthored(d, "initialHp", c.initialHp); });
    EnemyRig rig(world, *data);
    // Kept as a handle because the enemy may be gone when it is checked after the last step.
    const ObjectHandle enemy = rig.enemy->Handle();
    world.StepFrame();  // started: the state machine exists
    // No frame passes between the hits, so a later hit reaches an enemy that is already dying but
    // still in the scene.
    for (float damage : c.damages) rig.stats->TakeDamage(damage);
    EXPECT_FLOAT_EQ(rig.stats->CurrentHp(), c.hpAfter);
    EXPECT_EQ(rig.IsDestroyed(), c.dies);
    EXPECT_EQ(rig.Played(EffectType::Destruction), c.dies ? 1 : 0) << "one death, one set of effects";
    world.StepFrame();
    EXPECT_EQ(ObjectRegistry::IsAlive(enemy), !c.dies) << "removed at the end of the frame";
}

INSTANTIATE_TEST_SUITE_P(Cases, AiStatsDamage, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AiStats, HealsByTheSizeOfTheAmountUpToTheTuning) {
    testing_support::TestWorld world;
    auto data = MakeAiData([](Ingame::AI::AiData& d) { SetAuthored(d, "initialHp", 5.0f); });
    EnemyRig rig(world, *data);
    world.StepFrame();
    rig.stats->TakeDamage(3);
    // 5 - 3 = 2, and 2 + 10 is held at the tuning's 5.
    rig.stats->Heal(10);
    EXPECT_FLOAT_EQ(rig.stats->CurrentHp(), 5);
    rig.stats->TakeDamage(3);
    // The sign is dropped: 5 - 3 = 2, then healing by -1 gives 3, not 1.
    rig.stats->Heal(-1);
    EXPECT_FLOAT_EQ(rig.stats->CurrentHp(), 3);
}

TEST(AiStats, ReportsTheTuningsSideAndMeleeDamageAndRegistersAtStart) {
    testing_support::TestWorld world;
    auto& registry = world.Add<Ingame::AI::ActorManager>("Managers");
    auto data = MakeAiData([](Ingame::AI::AiData& d) {
        SetAuthored(d, "actorSide", static_cast<int>(ActorSide::Neutral));
        SetAuthored(d, "meleeDamage", 7.0f);
    });
    EnemyRig rig(world, *data);
    // Side and melee damage are read before any frame is stepped, so they must not depend on
    // start; only the registration does.
    EXPECT_EQ(rig.stats->ActorSide(), ActorSide::Neutral);
    EXPECT_FLOAT_EQ(rig.stats->CurrentDamage(), 7);
    EXPECT_FALSE(rig.stats->IsInvincible());
    EXPECT_TRUE(registry.GetActorsOfTypes(std::vector{ActorSide::Neutral})->empty()) << "not before start";
    world.StepFrame();
    const auto neutral = registry.GetActorsOfTypes(std::vector{ActorSide::Neutral});
    ASSERT_EQ(neutral->size(), 1u);
    EXPECT_EQ((*neutral)[0].Get(), rig.stats);
}

TEST(AiStats, AnEnemyWithoutEffectManagerStillDies) {
    testing_support::TestWorld world;
    auto data = MakeAiData();
    EnemyOptions options;
    options.withEffects = false;
    EnemyRig rig(world, *data, options);
    world.StepFrame();
    // The default tuning has 1 hit point, so this leaves 0 and kills. The missing effects must not
    // keep the death from going through.
    rig.stats->TakeDamage(1);
    EXPECT_TRUE(rig.IsDestroyed());
}

// Instantiated and hit in the same frame, before its start: the state machine does not exist yet.
class BeforeStart : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    // The player's side is hostile, so a sighting that had been kept instead of dropped would show
    // as an attack.
    std::unique_ptr<Ingame::AI::AiData> data =
        MakeAiData([](Ingame::AI::AiData& d) { SetAuthored(d, "hostileSides", Sides({ActorSide::Player})); });
};

TEST_F(BeforeStart, ADeathIsCarriedOutWhenTheEnemyStarts) {
    EnemyRig rig(world, *data);
    ASSERT_FALSE(HookCaller::IsStarted(*rig.controller));
    rig.stats->TakeDamage(1);
    // The second hit finds the enemy already below 1 and must not queue another death for start to
    // carry out.
    rig.stats->TakeDamage(1);
    EXPECT_FALSE(rig.IsDestroyed()) << "nothing to hand the death to yet";
    world.StepFrame();
    EXPECT_TRUE(rig.IsDestroyed()) << "dead at its start, not alive with no hit points";
    EXPECT_EQ(rig.Played(EffectType::Destruction), 1) << "once";
}

TEST_F(BeforeStart, SightingsDamageAndRestAreDropped) {
    EnemyRig rig(world, *data);
    auto& player = AddActor(world, "Player", ActorSide::Player);
    rig.controller->SpotEnemy(player);
    // Called on the controller and not on the stats, so no hit points are lost and start finds no
    // death to carry out.
    rig.controller->TakeDamage();
    rig.controller->EnterRest();
    EXPECT_TRUE(rig.combat->attacked.empty());
    EXPECT_TRUE(rig.played.empty());
    world.StepFrame();
    EXPECT_TRUE(rig.combat->attacked.empty()) << "a dropped sighting is not replayed at start";
    EXPECT_FALSE(rig.IsDestroyed());
    // The same call with the same player as before: only the start in between makes it count.
    rig.controller->SpotEnemy(player);
    EXPECT_EQ(rig.combat->attacked.size(), 1u) << "from start on, sightings count";
}

}  // namespace
