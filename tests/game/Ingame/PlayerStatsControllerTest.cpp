// The player's health and charges: hurting what it touches while invincible, dying at the first
// damaging hit otherwise, spending and regenerating charges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/TestActor.h"
#include "Ingame/AI/HitBox.h"
#include "Ingame/UI/UiCharge.h"
#include "Ingame/UI/UiController.h"
#include "Ingame/UI/UiPlayerDashesController.h"
#include "PlayerRig.h"
#include "engine/ui/Image.h"
#include "support/UiTestScene.h"
#include "engine/core/internal/HookCaller.h"
#include "support/EventListen.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestType.h"

using engine::FieldValue;
using engine::Vec3;
using Ingame::PlayerStatsController;
using ingame_tests::KindHaptics;
using ingame_tests::PlayerRig;
using ingame_tests::TestActor;
using testing_support::Listen;
using testing_support::SetAuthored;

namespace {

const testing_support::TestType<TestActor> registration{"Tests.StatsTestActor"};

// The haptic kind expected when the player hurts an enemy, compared with the last kind recorded.
constexpr int RIGID_IMPACT = 7;

class PlayerStatsControllerTest : public ::testing::Test {
protected:
    // An enemy's hit volume: a trigger sphere whose HitBox names a test actor.
    engine::Collider& AddEnemyVolume(TestActor*& actor) {
        // The actor lives on its own object and is reached from the volume only through the HitBox
        // field set below.
        actor = &world.Add<TestActor>("Enemy");
        // At x = 20 it is far from the player's 0.5 radius at the origin, so nothing touches until
        // a test moves it.
        engine::SceneObject& volume = testing_support::AddSphere(world.Scene(), "Enemy Volume", {20, 0, 0}, 0.5f, true);
        auto& hitBox = volume.AddComponent<Ingame::AI::HitBox>();
        SetAuthored(hitBox, "attachedStatsController", FieldValue(static_cast<engine::Object*>(actor)));
        return *volume.GetComponent<engine::Collider>();
    }

    // Declared before the haptics so that it is destroyed after them. A rig is local to its test
    // body and goes before both, which it needs because it keeps a reference to the world.
    testing_support::TestWorld world;
    KindHaptics haptics;
};

TEST_F(PlayerStatsControllerTest, StartsWithTheTunedChargesNoHealthAndThePlayerSide) {
    PlayerRig rig(world, [](PlayerData& d) { SetAuthored(d, "initialNumberOfCharges", FieldValue(3)); });
    // Read before any frame has run, so the count must already be set when the rig activates the
    // player.
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 3);
    EXPECT_EQ(rig.stats->CurrentHp(), 0.0f) << "not taken from the tuning";
    EXPECT_EQ(rig.stats->ActorSide(), Ingame::ActorSide::Player);
    EXPECT_FALSE(rig.stats->IsInvincible());
    // Registration happens in the start hook, so the registry can only be asked after a frame.
    world.StepFrame();
    const auto players = Ingame::AI::ActorManager::Instance()->GetActorsOfTypes(std::vector{Ingame::ActorSide::Player});
    ASSERT_TRUE(players.has_value());
    ASSERT_EQ(players->size(), 1u);
    EXPECT_EQ((*players)[0].Get(), rig.stats) << "registered with the actor registry at start";
}

TEST_F(PlayerStatsControllerTest, ATouchedHitVolumeTakesThePlayersDamageOnlyWhileThePlayerIsInvincible) {
    struct TouchCase {
        const char* name;
        bool chargesUsed;
        bool dash;         // release towards the aim point before the touch
        bool spendCharge;  // open a window without dashing
        float waitBefore;  // seconds between that and the touch
        bool hurts;
    };
    const TouchCase cases[] = {
        {"idle", true, false, false, 0.0f, false},
        {"dashing, window open", true, true, false, 0.0f, true},
        {"dashing, charges not used", false, true, false, 0.0f, true},
        {"window just opened", true, false, true, 0.1f, true},
        {"window closed", true, false, true, 0.25f, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld caseWorld;
        KindHaptics caseHaptics;
        PlayerRig rig(caseWorld,
                      [&](PlayerData& d) {
                          SetAuthored(d, "areChargesUsed", FieldValue(c.chargesUsed));
                          SetAuthored(d, "damage", FieldValue(2.5f));
                      },
                      {.aimRest = {0, 0, 0}});  // a zero-length dash stays a dash until its timer
        TestActor& enemy = caseWorld.Add<TestActor>("Enemy");
        engine::SceneObject& volume = testing_support::AddSphere(caseWorld.Scene(), "Volume", {20, 0, 0}, 0.5f, true);
        SetAuthored(volume.AddComponent<Ingame::AI::HitBox>(), "attachedStatsController", FieldValue(static_cast<engine::Object*>(&enemy)));
        if (c.dash) rig.Tap();
        if (c.spendCharge) rig.stats->UseCharges(1);
        caseWorld.StepSeconds(c.waitBefore);
        const std::size_t hapticsBefore = caseHaptics.Kinds().size();

        engine::HookCaller::TriggerEntry(*rig.stats, *volume.GetComponent<engine::Collider>());
        if (c.hurts) {
            EXPECT_EQ(enemy.damageTaken, std::vector<float>{2.5f});
            EXPECT_EQ(caseHaptics.Kinds().size(), hapticsBefore + 1);
            EXPECT_EQ(caseHaptics.Kinds().back(), RIGID_IMPACT);
        } else {
            EXPECT_TRUE(enemy.damageTaken.empty());
            EXPECT_EQ(caseHaptics.Kinds().size(), hapticsBefore);
        }
    }
}

TEST_F(PlayerStatsControllerTest, ATouchedColliderWithoutAHitVolumeIsLeftAlone) {
    PlayerRig rig(world);
    // Opens the window first, so that the missing HitBox is the only reason left for nothing to
    // happen.
    rig.stats->UseCharges(1);
    engine::SceneObject& wall = testing_support::AddBox(world.Scene(), "Wall", {5, 0, 0}, {1, 1, 1});
    engine::HookCaller::TriggerEntry(*rig.stats, *wall.GetComponent<engine::Collider>());
    EXPECT_TRUE(haptics.Kinds().empty());
}

TEST_F(PlayerStatsControllerTest, ADashThroughAnEnemyVolumeHurtsItThroughThePhysicsReports) {
    PlayerRig rig(world, {.aimRest = {8, 0, 0}});
    TestActor* enemy = nullptr;
    engine::Collider& volume = AddEnemyVolume(enemy);
    // The dash runs from x = 0 towards x = 8. Two radii of 0.5 touch while the player's centre is
    // between x = 2 and x = 4, so the path crosses the volume.
    volume.GetTransform().SetPosition({3, 0, 0});
    rig.Tap();
    world.StepSeconds(0.15f);
    // One element means one hit: passing through the volume must not deal damage on every step.
    EXPECT_EQ(enemy->damageTaken, std::vector<float>{1.0f});
}

// The player with a hit volume of its own, as the content builds it: a larger trigger on a child
// that moves with the body. Floating, so that it stays where a case puts it.
class PlayerWithHitVolume {
public:
    PlayerWithHitVolume(testing_support::TestWorld& world, bool chargesUsed = true)
        : rig(world,
              [chargesUsed](PlayerData& d) {
                  SetAuthored(d, "damage", FieldValue(2.5f));
                  SetAuthored(d, "areChargesUsed", FieldValue(chargesUsed));
              },
              {.playerFloats = true, .aimRest = {0, 0, 0}}) {
        engine::SceneObject& volume = world.CreateObject("Hit Volume", &rig.player->GetTransform());
        volume.AddComponent<engine::SphereCollider>().SetRadius(0.7f);
        SetAuthored(volume.AddComponent<Ingame::AI::HitBox>(), "attachedStatsController",
                    FieldValue(static_cast<engine::Object*>(rig.stats)));
    }
    PlayerRig rig;
};

int RigidImpacts(const KindHaptics& haptics) {
    int count = 0;
    for (const int kind : haptics.Kinds()) count += kind == RIGID_IMPACT ? 1 : 0;
    return count;
}

// The body (radius 0.5) and the hit volume (0.7) both enter an enemy's volume (0.5): in one step,
// or the hit volume first. Either way it is one touch, and one hit.
TEST_F(PlayerStatsControllerTest, TheBodyAndTheHitVolumeEnteringOneVolumeAreOneHit) {
    struct EntryCase {
        const char* name;
        std::vector<Vec3> steps;  // where the enemy's volume goes, one physics step after another
    };
    const EntryCase cases[] = {
        {"in the same step", {{0.5f, 0, 0}}},
        {"the hit volume a step before the body", {{1.1f, 0, 0}, {0.5f, 0, 0}}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld caseWorld;
        KindHaptics caseHaptics;
        PlayerWithHitVolume player(caseWorld);
        TestActor& enemy = caseWorld.Add<TestActor>("Enemy");
        engine::SceneObject& volume = testing_support::AddSphere(caseWorld.Scene(), "Enemy Volume", {20, 0, 0}, 0.5f, true);
        SetAuthored(volume.AddComponent<Ingame::AI::HitBox>(), "attachedStatsController", FieldValue(static_cast<engine::Object*>(&enemy)));
        caseWorld.StepFrames(2);
        player.rig.stats->UseCharges(1);
        for (const Vec3& at : c.steps) {
            volume.GetTransform().SetPosition(at);
            caseWorld.StepSeconds(0.03f);  // at least one physics step
        }
        ASSERT_TRUE(player.rig.stats->IsInvincible());
        EXPECT_EQ(enemy.damageTaken, std::vector<float>{2.5f});
        EXPECT_EQ(RigidImpacts(caseHaptics), 1);
    }
}

// An overlap that began while the player could not hurt is never reported again; a window that
// opens on it strikes it at once (so that a dying enemy is gone before the next physics step),
// once, and the next window strikes it again.
TEST_F(PlayerStatsControllerTest, AVolumeTouchedWhenAWindowOpensIsStruckAtOnceAndOncePerWindow) {
    for (const bool chargesUsed : {true, false}) {
        SCOPED_TRACE(chargesUsed ? "a dash that spends a charge" : "a dash without charges in use");
        testing_support::TestWorld caseWorld;
        KindHaptics caseHaptics;
        PlayerWithHitVolume player(caseWorld, chargesUsed);
        TestActor& enemy = caseWorld.Add<TestActor>("Enemy");
        engine::SceneObject& volume = testing_support::AddSphere(caseWorld.Scene(), "Enemy Volume", {0.5f, 0, 0}, 0.5f, true);
        SetAuthored(volume.AddComponent<Ingame::AI::HitBox>(), "attachedStatsController", FieldValue(static_cast<engine::Object*>(&enemy)));
        caseWorld.StepSeconds(0.1f);
        ASSERT_TRUE(enemy.damageTaken.empty()) << "touched while vulnerable";

        player.rig.Tap();  // a dash of no length, aimed at the player itself: it lasts 0.15 s
        ASSERT_TRUE(player.rig.movement->IsDashing());
        EXPECT_EQ(enemy.damageTaken, std::vector<float>{2.5f}) << "struck in the frame of the release";
        caseWorld.StepSeconds(0.1f);
        EXPECT_EQ(enemy.damageTaken.size(), 1u) << "staying inside the window";
        caseWorld.StepSeconds(0.2f);
        ASSERT_FALSE(player.rig.stats->IsInvincible());

        player.rig.Tap();
        EXPECT_EQ(enemy.damageTaken.size(), 2u) << "a new window";
        EXPECT_EQ(RigidImpacts(caseHaptics), 2);
    }
}

// After a win the player is out of harm's way: a late bullet or touch does not kill it behind the
// win screen. (The hit that kills it ends the level too, and another in the same frame still
// counts: see the next test.)
TEST_F(PlayerStatsControllerTest, OnceTheLevelIsWonNothingHurtsThePlayer) {
    PlayerRig rig(world);
    const engine::Ref<engine::SceneObject> player = rig.player;
    rig.game->EndLevel(true);
    rig.stats->TakeDamage(1.0f);
    EXPECT_EQ(rig.stats->CurrentHp(), 0.0f);
    world.StepFrame();
    EXPECT_FALSE(player.IsMissing());
}

TEST_F(PlayerStatsControllerTest, TheFirstDamagingHitOutsideInvincibilityEndsTheLevelAsLostAndDestroysThePlayer) {
    PlayerRig rig(world);
    std::vector<bool> outcomes;
    int key = 0;
    Listen(rig.game->OnLevelEnded, &key, [&](bool won) { outcomes.push_back(won); });
    // Checked references report when their target is gone, whereas the rig's raw pointers would
    // dangle after the frame that destroys the player.
    const engine::Ref<engine::SceneObject> player = rig.player;
    const engine::Ref<Ingame::PlayerEventController> hub = rig.hub;

    rig.stats->TakeDamage(0.0f);
    EXPECT_TRUE(outcomes.empty()) << "a hit of 0 changes nothing";
    rig.stats->TakeDamage(1.0f);
    EXPECT_EQ(rig.stats->CurrentHp(), -1.0f);
    // Health starts at 0, so the first hit left -1, and 3 more gives -4. The damage still counts,
    // but the end of the level must not be announced again.
    rig.stats->TakeDamage(-3.0f);  // a second fatal hit in the same frame
    EXPECT_EQ(rig.stats->CurrentHp(), -4.0f) << "amounts are used as absolute values";
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "the level ends once";
    EXPECT_FALSE(player.IsMissing()) << "removed at the end of the frame";
    world.StepFrame();
    EXPECT_TRUE(player.IsMissing());
    EXPECT_TRUE(hub.IsMissing());
    EXPECT_EQ(Ingame::PlayerEventController::Instance(), nullptr);
}

TEST_F(PlayerStatsControllerTest, DamageIsIgnoredWhileDashingAndWithinTheWindowAfterASpentCharge) {
    PlayerRig rig(world, {.aimRest = {0, 0, 0}});
    rig.Tap();  // a zero-length dash: dashing for 0.15 s, window for 0.2 s
    ASSERT_TRUE(rig.movement->IsDashing());
    rig.stats->TakeDamage(5.0f);
    // Lands between the end of the dash at 0.15 s and the end of the window at 0.2 s, so only the
    // window can refuse the second hit.
    world.StepSeconds(0.17f);
    ASSERT_FALSE(rig.movement->IsDashing());
    ASSERT_TRUE(rig.stats->IsInvincible()) << "the window outlasts the dash";
    rig.stats->TakeDamage(5.0f);
    EXPECT_EQ(rig.stats->CurrentHp(), 0.0f);
    // About 0.22 s in total, past the 0.2 s window.
    world.StepSeconds(0.05f);
    EXPECT_FALSE(rig.stats->IsInvincible());
}

// The first window ends protection at 0.2 s although the second would run until 0.3 s, so spending
// charges in quick succession does not extend invincibility.
TEST_F(PlayerStatsControllerTest, TheEarliestWindowClosesInvincibilityEvenWhenALaterOneIsOpen) {
    PlayerRig rig(world);
    rig.stats->UseCharges(1);
    world.StepSeconds(0.1f);
    rig.stats->UseCharges(1);
    world.StepSeconds(0.12f);  // 0.22 s after the first, 0.12 s after the second
    EXPECT_FALSE(rig.stats->IsInvincible());
    // Two of the default five are spent, and 0.22 s is too short for a regeneration tick.
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 3);
}

TEST_F(PlayerStatsControllerTest, FiveQuickDashesSpendEveryChargeTheSixthIsCancelledAndOneComesBackEachSecond) {
    PlayerRig rig(world, {.aimRest = {0, 0, 0}});
    int cancelled = 0;
    int key = 0;
    Listen(rig.hub->OnDashCancelled, &key, [&] { ++cancelled; });
    std::vector<int> told;
    Listen(rig.stats->OnChargesChanged, &key, [&](int count) { told.push_back(count); });
    world.StepFrame();  // the level starts: so does the regeneration period
    // Each tap takes one frame, so all six fall well inside the first second and no charge comes
    // back between them.
    for (int i = 0; i < 6; ++i) rig.Tap();
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(rig.stats->IsAbleToDash());
    world.StepSeconds(1.0f - 6 * testing_support::TestWorld::FRAME_TIME);  // one second since the start
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 1);
    // Stops at 1.9 s, just short of the second tick, which the following 0.1 s reaches.
    world.StepSeconds(0.9f);
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 1) << "spending did not restart the period";
    world.StepSeconds(0.1f);
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 2);
    // Five more ticks would make 7 without the cap.
    world.StepSeconds(5.0f);
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 5) << "never above the initial number";
    // Each change is told once; the ticks at full charge and the cancelled dash change nothing.
    EXPECT_EQ(told, (std::vector<int>{4, 3, 2, 1, 0, 1, 2, 3, 4, 5}));
}

TEST(PlayerStatsChargeRowTest, EveryTickAndEverySpentChargeIsShownOnTheChargeRowEvenWhenNothingChanged) {
    for (const bool chargesUsed : {true, false}) {
        SCOPED_TRACE(chargesUsed ? "charges used" : "charges not used");
        testing_support::TestWorld world;
        testing_support::UiTestScene ui(world);
        engine::FieldList indicators;
        std::vector<Ingame::UI::UiCharge*> charges;
        for (int i = 0; i < 2; ++i) {
            auto& image = ui.Add<engine::Image>("Charge " + std::to_string(i), {{i * 50.0f, 0}, {40, 40}});
            auto& charge = image.GetSceneObject().AddComponent<Ingame::UI::UiCharge>();
            SetAuthored(charge, "chargeImage", static_cast<engine::Object*>(&image));
            charges.push_back(&charge);
            indicators.emplace_back(static_cast<engine::Object*>(&charge));
        }
        auto& row = world.Add<Ingame::UI::UiPlayerDashesController>("Row");
        // The order of the list matters: the row lights its indicators from the first one on.
        SetAuthored(row, "uiCharges", indicators);
        // The rig sets no reference to the row; this field on the controller is the link the test
        // provides to it.
        SetAuthored(world.Add<Ingame::UI::UiController>("Ui"), "uiDashesController", static_cast<engine::Object*>(&row));
        auto shown = [&] { return std::vector<bool>{charges[0]->IsTurnedOn(), charges[1]->IsTurnedOn()}; };

        PlayerRig rig(world, [&](PlayerData& d) {
            SetAuthored(d, "initialNumberOfCharges", 2);
            SetAuthored(d, "areChargesUsed", chargesUsed);
        });
        world.StepFrame();
        rig.stats->UseCharges(1);
        // One of two charges spent leaves only the first indicator on. With charges not used the
        // count stays 2 and both stay on.
        EXPECT_EQ(shown(), (std::vector<bool>{true, !chargesUsed}));
        row.SetNumberOfActiveCharges(0);  // the row out of step with the charges
        // Covers one tick. It raises the count from 1 to 2 when charges are used and leaves it at
        // 2 otherwise, yet the row must be corrected in both modes.
        world.StepSeconds(1.0f);
        EXPECT_EQ(shown(), (std::vector<bool>{true, true})) << "the tick shows the count, changed or not";
    }
}

TEST_F(PlayerStatsControllerTest, WithoutChargesInUseNothingIsSpentAndNoWindowOpens) {
    PlayerRig rig(world, [](PlayerData& d) { SetAuthored(d, "areChargesUsed", FieldValue(false)); });
    // Spends directly, without a dash, since a dash would make the player invincible by itself.
    rig.stats->UseCharges(1);
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 5);
    EXPECT_FALSE(rig.stats->IsInvincible());
    EXPECT_TRUE(rig.stats->IsAbleToDash());
}

TEST_F(PlayerStatsControllerTest, ChargeAndHealthAmountsAreUsedAsAbsoluteValues) {
    // Initial health is only the ceiling for healing. Current health still starts at 0, which
    // leaves room for the heals below.
    PlayerRig rig(world, [](PlayerData& d) { SetAuthored(d, "initialHp", FieldValue(2.0f)); });
    rig.stats->UseCharges(-1);
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 4);
    // Asks for 9 with 4 left. No frame is stepped in this test, so the regeneration timer cannot
    // alter the counts.
    rig.stats->UseCharges(9);
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 0) << "never below 0";
    rig.stats->RegenerateDashingCharge(-2);
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 2);
    rig.stats->Heal(-1.5f);
    EXPECT_EQ(rig.stats->CurrentHp(), 1.5f);
    // 1.5 + 4.0 would be 5.5, so the result is held at 2.0.
    rig.stats->Heal(4.0f);
    EXPECT_EQ(rig.stats->CurrentHp(), 2.0f) << "up to the initial health";
}

}  // namespace
