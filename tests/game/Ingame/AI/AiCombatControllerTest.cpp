// Enemy combat: shots at a fixed pause of scaled time, each stream with its own timing; the line
// of fire for enemies that respect barriers; bullets that pass the enemy's friends; a bullet sent
// back that kills its shooter; melee on the player while in combat; bullets from the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "EnemyRig.h"
#include "Ingame/AI/ActorManager.h"
#include "Ingame/AI/AiCombatController.h"
#include "Support/GameController.h"
#include "Support/PoolManager.h"
#include "engine/core/Time.h"
#include "game/Ingame/BulletRig.h"
#include "game/Ingame/PlayerRig.h"
#include "support/EventListen.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using Ingame::ActorSide;
using Ingame::ActorStats;
using Ingame::Bullet;
using Ingame::AI::AiCombatController;
using Ingame::AI::AiData;
using ingame_tests::ProbeActor;
using testing_support::SetAuthored;

namespace {

// A shot as the test saw it: when the bullet appeared and where it flew.
struct Shot {
    // Read after the frame in which the bullet appeared, so it can lag the real firing by up to
    // one frame (about 0.0167 s). That is why the timing checks allow 0.02.
    double scaledTime;
    // The same moment on the clock that the time scale leaves alone. Comparing the two clocks
    // shows that slow motion stretches the pause.
    double realTime;
    Vec3 direction;
};

// An enemy at the origin with real combat in `world`, started; `combat` is its combat part.
std::unique_ptr<ai_tests::EnemyRig> EnemyWithCombat(testing_support::TestWorld& world, AiData& data, AiCombatController*& combat) {
    // The rig is told to leave out its own combat, and `extend` adds the real controller while the
    // rig is being built, writing its address through the caller's reference. The single frame
    // afterwards starts the components, so callers can attack straight away. `combat` does not own
    // the controller and is good only while that enemy lives.
    ai_tests::EnemyOptions options;
    options.withCombat = false;
    options.withEffects = false;
    options.extend = [&combat](SceneObject& enemy) { combat = &enemy.AddComponent<AiCombatController>(); };
    auto rig = std::make_unique<ai_tests::EnemyRig>(world, data, options);
    world.StepFrame();
    return rig;
}

// An enemy tuning whose bullets are a template of `world`.
std::unique_ptr<AiData> TuningIn(testing_support::TestWorld& world, const std::function<void(AiData&)>& tune = {}) {
    // The bullet template is set first and `tune` runs after it, so a caller may still replace the
    // template. The default `tune` is empty and has to be tested, because calling an empty
    // std::function throws.
    return ai_tests::MakeAiData([&](AiData& d) {
        SetAuthored(d, "bulletTemplate", ingame_tests::RefValue(&ingame_tests::MakeBulletTemplate(world.Engine())));
        if (tune) tune(d);
    });
}

// Member order matters here: the world comes first because the members below are built from it,
// and destruction runs backwards, so the rig goes before its tuning and the world goes last.
class AiCombatTest : public ::testing::Test {
protected:
    // The time scale is global. An ASSERT that fails while it is 0.5 leaves the test early, and
    // without this reset the slow motion would leak into the following tests.
    ~AiCombatTest() override { engine::Time::SetTimeScale(1.0f); }

    // Writes into the shared `data`, so the tests call it before BuildEnemy. Leaving out `pause`
    // sets it back to 1 s; it does not keep an earlier value.
    void Tune(bool ignoreBarriers, float pause = 1.0f) {
        SetAuthored(*data, "ignoreBarriers", ignoreBarriers);
        SetAuthored(*data, "pauseBetweenShots", pause);
    }
    // The enemy at the origin with real combat; started when this returns.
    AiCombatController& BuildEnemy() {
        // A second call replaces both the rig and `combat`, so a reference returned by an earlier
        // call must not be used afterwards.
        rig = EnemyWithCombat(world, *data, combat);
        return *combat;
    }
    // The enemy fighting a target far off (`firstTarget`), its first shot fired 1.5 s ago.
    AiCombatController& EnemyAfterItsFirstShot() {
        firstTarget = &ingame_tests::AddActor(world.Scene(), "Target", {30, 0, 0}, ActorSide::Player);
        Tune(true);
        AiCombatController& enemy = BuildEnemy();
        enemy.Attack(firstTarget);
        // With a pause of 1 s the first shot comes at 1.0 and the second is due at 2.0, so callers
        // take over half a second before the next shot.
        Watch(1.5f);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in
        // a function that returns something.
        EXPECT_EQ(shots.size(), 1u);
        return enemy;
    }
    // Every bullet in the scene that is in flight.
    std::vector<Bullet*> Bullets() const {
        std::vector<Bullet*> bullets;
        for (engine::Component* c : world.Scene().AllComponents()) {
            auto* bullet = dynamic_cast<Bullet*>(c);
            // Inactive bullets and those waiting to be destroyed stay among the scene's components
            // for a while, so both are filtered out here.
            if (bullet && !bullet->IsMarkedForDestruction() && bullet->GetSceneObject().ActiveInHierarchy()) bullets.push_back(bullet);
        }
        return bullets;
    }
    // Steps `seconds` of real time, noting each new bullet as a shot.
    void Watch(float seconds) {
        // Rounded, not cut off: a float quotient can land just below the whole number, and 1.5 s
        // must give 90 frames of 1/60 s, not 89.
        const int frames = static_cast<int>(std::lround(seconds / testing_support::TestWorld::FRAME_TIME));
        for (int i = 0; i < frames; ++i) {
            world.StepFrame();
            for (Bullet* bullet : Bullets()) {
                // By reference: a new bullet may take the memory of a spent one.
                const auto seen = [bullet](const Ref<Bullet>& r) { return r.Get() == bullet; };
                // Each Bullet object is noted once for as long as its reference holds. A bullet
                // that is switched off and fired again is therefore not a new shot, so this list
                // cannot count shots that reuse bullets.
                if (std::any_of(seenBullets.begin(), seenBullets.end(), seen)) continue;
                seenBullets.emplace_back(bullet);
                shots.push_back({engine::Time::TimeSinceStart(), engine::Time::UnscaledTimeSinceStart(), bullet->FlyingDirection()});
            }
        }
    }

    // Mutable because the const Bullets() has to reach the scene through it.
    mutable testing_support::TestWorld world;
    SceneObject& managers = world.CreateObject("Managers");
    Ingame::AI::ActorManager& actors = managers.AddComponent<Ingame::AI::ActorManager>();
    std::unique_ptr<AiData> data = TuningIn(world, [](AiData& d) { SetAuthored(d, "hostileSides", ai_tests::Sides({ActorSide::Player})); });
    std::unique_ptr<ai_tests::EnemyRig> rig;
    AiCombatController* combat = nullptr;
    // Set only by EnemyAfterItsFirstShot; null in tests that place their own targets.
    ProbeActor* firstTarget = nullptr;
    // Kept between passes of a looping test, unlike `shots`, so a bullet still flying from the
    // pass before is not counted again.
    std::vector<Ref<Bullet>> seenBullets;
    std::vector<Shot> shots;
};

TEST_F(AiCombatTest, FiresAfterEveryPauseOfScaledTime) {
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        ProbeActor& target = ingame_tests::AddActor(world.Scene(), "Target", {30, 0, 0}, ActorSide::Player);
        Tune(true);
        AiCombatController& enemy = BuildEnemy();
        engine::Time::SetTimeScale(timeScale);
        const double start = engine::Time::TimeSinceStart();
        enemy.Attack(&target);
        // Dividing by the scale keeps 3.5 s of scaled time in both passes: at 0.5 that is 7 real
        // seconds. Shots fall at 1, 2 and 3, and the spare half second keeps the fourth well
        // outside.
        Watch(3.5f / timeScale);
        ASSERT_EQ(shots.size(), 3u);
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NEAR(shots[i].scaledTime - start, static_cast<double>(i + 1), 0.02) << "shot " << i;
            EXPECT_TRUE(shots[i].direction == Vec3(1, 0, 0)) << "at the target";
        }
        // At a scale of 0.5 the gap between two shots is 1 / 0.5 = 2 real seconds, though it is
        // still 1 s of scaled time.
        EXPECT_NEAR(shots[1].realTime - shots[0].realTime, 1.0 / timeScale, 0.02) << "slow motion stretches the pause";
        engine::Time::SetTimeScale(1.0f);
        engine::Destroy(*rig->enemy);
        engine::Destroy(target.GetSceneObject());
        // Gives the destroyed enemy and target a frame to go before the next pass puts new ones in
        // the same places.
        world.StepFrame();
        shots.clear();
    }
}

TEST_F(AiCombatTest, TwoStreamsKeepTheirOwnTimingAndTargets) {
    ProbeActor& right = ingame_tests::AddActor(world.Scene(), "Right", {30, 0, 0}, ActorSide::Player);
    ProbeActor& up = ingame_tests::AddActor(world.Scene(), "Up", {0, 30, 0}, ActorSide::Player);
    Tune(true);
    AiCombatController& enemy = BuildEnemy();
    const double start = engine::Time::TimeSinceStart();
    enemy.Attack(&right);
    Watch(0.5f);
    enemy.Attack(&up);
    // The first stream began at 0 and fires at 1.0 and 2.0, the second began at 0.5 and fires at
    // 1.5 and 2.5. Watching ends at 2.7, before the first stream's shot at 3.0. A timer shared by
    // both would break the alternating order.
    Watch(2.2f);
    ASSERT_EQ(shots.size(), 4u);
    const Vec3 directions[] = {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}};
    const double times[] = {1.0, 1.5, 2.0, 2.5};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_NEAR(shots[i].scaledTime - start, times[i], 0.02) << "shot " << i;
        EXPECT_TRUE(shots[i].direction == directions[i]) << "shot " << i;
    }
}

TEST_F(AiCombatTest, APauseOfNoLengthOrNoNumberFiresEveryFrameRatherThanNever) {
    // Comparisons with NaN are false, so a wait written as "until the elapsed time reaches the
    // pause" would never end. Zero and negative pauses share the same expectation: about one
    // bullet a frame.
    for (const float pause : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(pause);
        // A world for each pause, so that bullets from the previous value do not add to the count.
        testing_support::TestWorld fresh;
        fresh.CreateObject("Managers").AddComponent<Ingame::AI::ActorManager>();
        ProbeActor& target = ingame_tests::AddActor(fresh.Scene(), "Target", {30, 0, 0}, ActorSide::Player);
        auto tuning = TuningIn(fresh, [pause](AiData& d) { SetAuthored(d, "pauseBetweenShots", pause); });
        AiCombatController* enemyCombat = nullptr;
        auto enemy = EnemyWithCombat(fresh, *tuning, enemyCombat);
        enemyCombat->Attack(&target);
        fresh.StepFrames(10);
        int bullets = 0;
        for (engine::Component* component : fresh.Scene().AllComponents()) bullets += dynamic_cast<Bullet*>(component) ? 1 : 0;
        // One bullet a frame over 10 frames, with one frame of leeway either way for where the
        // first shot falls.
        EXPECT_GE(bullets, 9);
        EXPECT_LE(bullets, 11);
    }
}

TEST_F(AiCombatTest, StoppingLetsThePauseRunOutWithoutAShot) {
    AiCombatController& enemy = EnemyAfterItsFirstShot();
    enemy.StopCombat();
    EXPECT_FALSE(enemy.IsInCombat());
    // The shots due at 2.0, 3.0 and 4.0 would all fall inside these 3 s, so a stream that went on
    // after the stop would show.
    Watch(3.0f);
    EXPECT_EQ(shots.size(), 1u);
}

// A shot after the level's end could only reach the player behind the end screen.
TEST_F(AiCombatTest, OnceTheLevelHasEndedNoMoreShotsAreFired) {
    auto& game = managers.AddComponent<Support::GameController>();
    AiCombatController& enemy = EnemyAfterItsFirstShot();
    game.EndLevel(true);
    // Long enough for three further shots. Combat is checked only after this wait, so the test
    // does not demand that it ends within EndLevel itself.
    Watch(3.0f);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(enemy.IsInCombat());
    enemy.Attack(firstTarget);  // spotted again after the end
    Watch(3.0f);
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(AiCombatTest, RespectingBarriersItFiresOnlyAlongAClearLineToTheTargetsOwnCollider) {
    struct LineCase {
        const char* name;
        bool ignoreBarriers;
        // Runs before the enemy is built, so walls and targets are already standing when it
        // starts.
        std::function<ActorStats&(testing_support::TestWorld&)> place;  // returns the target
        bool fires;
    };
    const LineCase cases[] = {
        {"a clear line", false,
         [](testing_support::TestWorld& w) -> ActorStats& {
             return ingame_tests::AddActor(w.Scene(), "Target", {10, 0, 0}, ActorSide::Player);
         },
         true},
        {"a wall in the way", false,
         [](testing_support::TestWorld& w) -> ActorStats& {
             ingame_tests::AddWallFacingLeft(w.Scene(), "Wall", 5.0f);
             return ingame_tests::AddActor(w.Scene(), "Target", {10, 0, 0}, ActorSide::Player);
         },
         false},
        {"a wall in the way, barriers ignored", true,
         [](testing_support::TestWorld& w) -> ActorStats& {
             ingame_tests::AddWallFacingLeft(w.Scene(), "Wall", 5.0f);
             return ingame_tests::AddActor(w.Scene(), "Target", {10, 0, 0}, ActorSide::Player);
         },
         true},
        {"the target's collider on a child", false,
         [](testing_support::TestWorld& w) -> ActorStats& {
             SceneObject& object = w.CreateObject("Target");
             object.GetTransform().SetPosition({10, 0, 0});
             auto& actor = object.AddComponent<ProbeActor>();
             // The sphere sits exactly where the target is but belongs to a child object, so the
             // line of fire meets a collider that is not the target's own. That counts as blocked.
             testing_support::AddSphere(w.Scene(), "Body", {10, 0, 0}, 0.5f).GetTransform().SetParent(&object.GetTransform());
             return actor;
         },
         false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld fresh;
        fresh.CreateObject("Managers").AddComponent<Ingame::AI::ActorManager>();
        auto tuning = TuningIn(fresh, [&c](AiData& d) { SetAuthored(d, "ignoreBarriers", c.ignoreBarriers); });
        ActorStats& target = c.place(fresh);
        AiCombatController* enemyCombat = nullptr;
        auto enemy = EnemyWithCombat(fresh, *tuning, enemyCombat);
        enemyCombat->Attack(&target);
        int bullets = 0;
        for (int i = 0; i < 90; ++i) {
            fresh.StepFrame();
            // Looked for after every frame, because a bullet that hits something may be gone by
            // the end. The sum may count one bullet repeatedly, which does no harm as only "more
            // than none" matters.
            for (engine::Component* component : fresh.Scene().AllComponents()) bullets += dynamic_cast<Bullet*>(component) ? 1 : 0;
            if (bullets > 0) break;
        }
        EXPECT_EQ(bullets > 0, c.fires);
    }
}

TEST_F(AiCombatTest, TheTargetSteppingIntoTheOpenIsShotWithinAFrame) {
    SceneObject& wall = ingame_tests::AddWallFacingLeft(world.Scene(), "Wall", 5.0f);
    ProbeActor& target = ingame_tests::AddActor(world.Scene(), "Target", {10, 0, 0}, ActorSide::Player);
    Tune(false);
    AiCombatController& enemy = BuildEnemy();
    enemy.Attack(&target);
    // Three whole pauses pass behind the wall. A blocked shot must be held ready, not dropped
    // until the next pause is over.
    Watch(3.0f);
    EXPECT_TRUE(shots.empty());
    wall.GetTransform().SetPosition({5.5f, 50, 0});
    const double opened = engine::Time::TimeSinceStart();
    Watch(0.1f);
    ASSERT_EQ(shots.size(), 1u);
    // Two and a half frames are about 0.04 s. If the enemy began a new pause after each blocked
    // try, the shot could be up to a full second late.
    EXPECT_LE(shots[0].scaledTime - opened, 2.5 * testing_support::TestWorld::FRAME_TIME);
}

TEST_F(AiCombatTest, AMissingTargetKeepsTheStreamWaitingWithoutShots) {
    ProbeActor& target = ingame_tests::AddActor(world.Scene(), "Target", {30, 0, 0}, ActorSide::Player);
    Tune(true);
    AiCombatController& enemy = BuildEnemy();
    enemy.Attack(&target);
    // Destroyed after the attack began but before the first shot was due, so the stream itself has
    // to cope with a target that is gone. It stays in combat and fires nothing.
    engine::Destroy(target.GetSceneObject());
    Watch(3.0f);
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(enemy.IsInCombat());
}

TEST_F(AiCombatTest, BulletsPassTheEnemysFriendsAndHitTheTarget) {
    ProbeActor& friendInTheWay = ingame_tests::AddActor(world.Scene(), "Friend", {5, 0, 0}, ActorSide::Alie);
    ProbeActor& target = ingame_tests::AddActor(world.Scene(), "Target", {10, 0, 0}, ActorSide::Player);
    world.StepFrame();  // both registered before the enemy starts
    Tune(true);
    AiCombatController& enemy = BuildEnemy();
    enemy.Attack(&target);
    Watch(2.5f);
    EXPECT_TRUE(friendInTheWay.damageTaken.empty());
    // Exactly one hit: the shot fired at 1.0 has landed by 2.5, while the one fired at 2.0 must
    // still be on its way.
    EXPECT_EQ(target.damageTaken, std::vector<float>{3.0f});
    EXPECT_TRUE(rig->stats->CurrentHp() > 0.0f) << "nor is the shooter hurt by its own bullet";
}

TEST_F(AiCombatTest, ABulletThePlayerSendsBackKillsItsShooter) {
    // Slow enough on its way back to enter the shooter's hit volume a step before its body.
    SetAuthored(*data, "bulletTemplate",
                ingame_tests::RefValue(&ingame_tests::MakeBulletTemplate(world.Engine(), {.speedAfterPlayerReflection = 4.0f})));
    ProbeActor& player = ingame_tests::AddActor(world.Scene(), "Player", {10, 0, 0}, ActorSide::Player);
    player.invincible = true;  // dashing
    Tune(true);
    AiCombatController& enemy = BuildEnemy();
    enemy.Attack(&player);
    Watch(6.0f);
    EXPECT_TRUE(rig->IsDestroyed());
    // The invincible player records no damage, so the test covers both halves: the bullet did not
    // hurt the player, and it did reach its shooter.
    EXPECT_TRUE(player.damageTaken.empty());
}

TEST_F(AiCombatTest, AnEnemyInCombatHurtsAVulnerablePlayerByTouchOnly) {
    // All cases use the same volume and the same touch; only the owner of the volume and the state
    // of the enemy change.
    struct TouchCase {
        const char* name;
        bool inCombat;
        bool playerHitBox;  // the toucher is the player's hit volume (else another actor's)
        bool hurt;
    };
    const TouchCase cases[] = {
        {"at rest", false, true, false},
        {"in combat", true, true, true},
        {"in combat, another actor", true, false, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld fresh;
        ingame_tests::PlayerRig player(
            fresh,
            ingame_tests::PlayerRigOptions{.withAnimation = false, .withAim = false, .playerFloats = true, .playerPosition = {20, 0, 0}});
        std::vector<bool> outcomes;
        testing_support::Listen(player.game->OnLevelEnded, this, [&outcomes](bool victory) { outcomes.push_back(victory); });
        SceneObject& volume = fresh.CreateObject("Player hit volume", &player.player->GetTransform());
        volume.AddComponent<engine::SphereCollider>().SetRadius(0.8f);
        auto& hitBox = volume.AddComponent<Ingame::AI::HitBox>();
        ProbeActor& bystander = ingame_tests::AddActor(fresh.Scene(), "Bystander", {-20, 0, 0}, ActorSide::Player);
        SetAuthored(hitBox, "attachedStatsController",
                    ingame_tests::RefValue(c.playerHitBox ? static_cast<ActorStats*>(player.stats) : &bystander));
        // With 100 s between shots no bullet can fly during the 3 frames watched, so damage can
        // come only from the touch.
        auto tuning = TuningIn(fresh, [](AiData& d) { SetAuthored(d, "pauseBetweenShots", 100.0f); });
        AiCombatController* enemyCombat = nullptr;
        auto enemy = EnemyWithCombat(fresh, *tuning, enemyCombat);
        // The enemy fights the bystander, not the player, so being in combat at all is enough for
        // its touch to hurt the player.
        if (c.inCombat) enemyCombat->Attack(&bystander);
        // Half a unit from the enemy at the origin, inside the volume's radius of 0.8, so the two
        // overlap.
        player.player->GetTransform().SetPosition({0.5f, 0, 0});
        fresh.StepFrames(3);
        // The single `false` is a level ended without victory; an empty list means the player is
        // still alive.
        EXPECT_EQ(outcomes, c.hurt ? std::vector<bool>{false} : std::vector<bool>{}) << "any damage kills the player";
    }
}

TEST_F(AiCombatTest, WithAPoolManagerShotsReuseThePooledBullets) {
    // Added before the enemy is built, because the pool for its bullets is expected to exist as
    // soon as the enemy has started.
    auto& pool = managers.AddComponent<Support::PoolManager>();
    ProbeActor& target = ingame_tests::AddActor(world.Scene(), "Target", {8, 0, 0}, ActorSide::Player);
    Tune(true, 0.5f);
    AiCombatController& enemy = BuildEnemy();
    ASSERT_TRUE(pool.HasPool(*data->BulletTemplate()));
    // Counted once the pool is there, so bullets made in advance are already included and any
    // growth would come from shooting.
    const std::size_t objectsBefore = world.Scene().Objects().size();
    enemy.Attack(&target);
    Watch(12.0f);
    // A pause of 0.5 s gives about 24 shots in 12 s, and 20 leaves room for those still flying.
    // Hits are counted instead of `shots`, because Watch notes a reused bullet only once.
    EXPECT_GE(target.damageTaken.size(), 20u);
    EXPECT_EQ(world.Scene().Objects().size(), objectsBefore) << "no new object per shot";
}

}  // namespace
