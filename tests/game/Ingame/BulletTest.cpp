// Bullets: straight flight, bounces straight away from the surface, the bounce limit, what they
// pass through, the player's reflection, and a spent bullet going back to its pool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "BulletRig.h"
#include "PlayerRig.h"
#include "Support/PoolManager.h"
#include "engine/core/internal/HookCaller.h"
#include "support/EventListen.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using Ingame::ActorSide;
using Ingame::ActorStats;
using Ingame::Bullet;
using ingame_tests::AddActor;
using ingame_tests::BulletTuning;
using ingame_tests::Fire;
using ingame_tests::MakeBulletTemplate;
using ingame_tests::ProbeActor;
using testing_support::Listen;

namespace {

using Reflection = Bullet::ReflectionType;

// What a bullet's OnReflect subscriber sees at the moment of each reflection.
struct SeenReflection {
    Reflection type;
    // Direction and speed are copies taken inside the callback, because the bullet may have turned
    // and sped up by the time a test looks at them.
    Vec3 direction;
    float speed;
};

// Fires one watched bullet at a time: its object is tracked through a reference that notices
// destruction, and its reflections pile up in a list. Tests step frames until the list or the
// spent state shows the outcome they wait for.
class BulletTest : public ::testing::Test {
protected:
    Bullet& FireAndWatch(const BulletTuning& tuning, Vec3 from, Vec3 direction, std::vector<Ref<ActorStats>> ignore = {}) {
        const SceneObject& bulletTemplate = MakeBulletTemplate(world.Engine(), tuning);
        Bullet& bullet = Fire(world.Engine(), bulletTemplate, from, direction, ignore);
        // Subscribing after the launch misses nothing, since no frame is stepped in between.
        Watch(bullet);
        return bullet;
    }
    void Watch(Bullet& bullet) {
        // Kept as a Ref and not a plain pointer, because a spent bullet may be destroyed while the
        // test still asks about it.
        bulletObject = &bullet.GetSceneObject();
        // The callback holds the bullet by reference. That is sound because the bullet itself
        // raises the event and so exists whenever the callback runs.
        Listen(bullet.OnReflect, this, [this, &bullet](Reflection type) {
            seen.push_back({type, bullet.FlyingDirection(), bullet.CurrentSpeed()});
        });
    }
    // Steps frames until `done` holds or `seconds` have passed; false when it never held.
    bool StepUntil(const std::function<bool()>& done, float seconds = 3.0f) {
        const int frames = static_cast<int>(seconds / testing_support::TestWorld::FRAME_TIME);
        for (int i = 0; i < frames; ++i) {
            // Tested before each step, so a condition that already holds costs no frame and the
            // world stops right where it came true.
            if (done()) return true;
            world.StepFrame();
        }
        // The last step is not followed by another pass of the loop, so its result is checked
        // here.
        return done();
    }
    // A spent bullet is either destroyed or, when pooled, switched off. The missing check comes
    // first because the object cannot be asked about its state once it is gone.
    bool Spent() const { return bulletObject.IsMissing() || !bulletObject->ActiveSelf(); }

    testing_support::TestWorld world;
    Ref<SceneObject> bulletObject;
    std::vector<SeenReflection> seen;
};

TEST_F(BulletTest, FliesStraightAtItsSpeedEveryPhysicsStep) {
    // The direction is not of unit length: (0, 3, 4) has length 5, so the flight goes along (0,
    // 0.6, 0.8) and the speed must not grow with it.
    Bullet& bullet = FireAndWatch({.speed = 4.0f}, {0, 0, 0}, {0, 3, 4});
    world.StepSeconds(1.0f);
    const Vec3 position = bullet.GetTransform().Position();
    // Whole physics steps only: the distance is a multiple of one step's travel.
    const float step = 4.0f * engine::Time::FixedDeltaTime();
    const float travelled = position.Magnitude();
    // One step of tolerance, since the second of frames may end just before or after a physics
    // step.
    EXPECT_NEAR(travelled, 4.0f, step + 1e-3f);
    // The small addition keeps rounding from spoiling the remainder. With a step of 0.08, a travel
    // of 3.99999 would leave nearly 0.08, though it is a whole number of steps.
    EXPECT_NEAR(std::fmod(travelled + 1e-4f, step), 0.0f, 1e-3f);
    EXPECT_TRUE(position.Normalized() == Vec3(0, 0.6f, 0.8f));
    EXPECT_TRUE(bullet.GetTransform().Forward() == Vec3(0, 0.6f, 0.8f)) << "it looks where it flies";
}

TEST_F(BulletTest, BouncesStraightAwayFromTheSurfaceWhateverTheAngleItCameIn) {
    // Head on, slanted up, slanted down and slanted in two axes. The wall reaches 10 units to each
    // side, so every one of these lines meets it.
    const Vec3 incoming[] = {{1, 0, 0}, {1, 1, 0}, {1, -1, 0}, {2, 1, 1}};
    for (const Vec3 direction : incoming) {
        SCOPED_TRACE(testing::Message() << "coming in along " << direction.x << ", " << direction.y << ", " << direction.z);
        // A world for each direction, so no wall or bullet of an earlier pass is in the way.
        testing_support::TestWorld fresh;
        SceneObject& wall = ingame_tests::AddWallFacingLeft(fresh.Scene(), "Wall", 3.0f);
        // Slow enough that no step carries its centre into the wall.
        const SceneObject& bulletTemplate = MakeBulletTemplate(fresh.Engine(), {.speed = 4.0f, .maxNumberOfBounces = 1});
        Bullet& bullet = Fire(fresh.Engine(), bulletTemplate, {0, 0, 0}, direction);
        std::vector<Reflection> types;
        Listen(bullet.OnReflect, this, [&types](Reflection type) { types.push_back(type); });
        // Stops at the first reflection, before the bullet can travel on. The frame limit ends the
        // loop if it misses the wall.
        for (int i = 0; i < 120 && types.empty(); ++i) fresh.StepFrame();
        ASSERT_EQ(types, std::vector<Reflection>{Reflection::Surface});
        // A mirror would turn (1, 1, 0) into (-1, 1, 0), keeping the upward part. Here the result
        // depends on the wall's face alone.
        EXPECT_TRUE(bullet.FlyingDirection() == Vec3(-1, 0, 0)) << "not a mirror reflection";
        EXPECT_TRUE(bullet.GetTransform().Forward() == Vec3(-1, 0, 0));
        EXPECT_EQ(bullet.BounceCount(), 1);
        (void)wall;
    }
}

// Two facing walls send the bullet back and forth along x, so it meets one after another until its
// bounces run out.
TEST_F(BulletTest, SurvivesItsBouncesAndIsSpentByTheNextWall) {
    for (const int bounces : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << bounces << " bounces");
        testing_support::TestWorld fresh;
        ingame_tests::AddWallFacingLeft(fresh.Scene(), "Right wall", 3.0f);
        ingame_tests::AddWallFacingRight(fresh.Scene(), "Left wall", -3.0f);
        const SceneObject& bulletTemplate = MakeBulletTemplate(fresh.Engine(), {.speed = 4.0f, .maxNumberOfBounces = bounces});
        Bullet& bullet = Fire(fresh.Engine(), bulletTemplate, {0, 0, 0}, {1, 0, 0});
        // Taken before stepping: once the bullet is destroyed its own reference can no longer be
        // used, so the loop and the checks ask this one.
        Ref<SceneObject> object = &bullet.GetSceneObject();
        int surfaceBounces = 0;
        Listen(bullet.OnReflect, this, [&surfaceBounces](Reflection) { ++surfaceBounces; });
        // Three bounces are the longest case: 3 units to the first wall and three crossings of 6
        // make 21 units, a little over 5 seconds at speed 4.
        for (int i = 0; i < 600 && !object.IsMissing(); ++i) fresh.StepFrame();
        EXPECT_TRUE(object.IsMissing()) << "a bullet instantiated on its own is destroyed";
        // The hit that spends the bullet raises no reflection, so with 0 bounces the count stays 0
        // although a wall was struck.
        EXPECT_EQ(surfaceBounces, bounces);
    }
}

// What stands between the bullet and a target actor further along its line.
struct InTheWayCase {
    const char* name;
    // Puts the obstacle into the world and adds to the ignore list the actors the bullet is to be
    // launched with.
    std::function<void(testing_support::TestWorld&, std::vector<Ref<ActorStats>>& ignore)> place;
    bool passes;  // false: it bounces off (the bullet survives one bounce)
};

// GoogleTest finds this overload by argument lookup and shows the case's name in its output in
// place of the raw bytes of the struct.
void PrintTo(const InTheWayCase& c, std::ostream* out) { *out << c.name; }

// Every obstacle stands at x = 2, between the muzzle at 0 and the target at 5, so the bullet must
// deal with it before it can reach the target.
const InTheWayCase IN_THE_WAY[] = {
    {"a friend's hit volume",
     [](testing_support::TestWorld& w, std::vector<Ref<ActorStats>>& ignore) {
         ignore.emplace_back(&AddActor(w.Scene(), "Friend", {2, 0, 0}, ActorSide::Alie));
     },
     true},
    {"a friend's solid body without a hit volume",
     [](testing_support::TestWorld& w, std::vector<Ref<ActorStats>>& ignore) {
         SceneObject& friendObject = testing_support::AddBox(w.Scene(), "Friend", {2, 0, 0}, {1, 1, 1});
         // With no hit volume, the bullet has to recognise the friend by the actor on the object
         // it touched.
         ignore.emplace_back(&friendObject.AddComponent<ProbeActor>());
     },
     true},
    {"a detection area (a trigger without a hit volume)",
     [](testing_support::TestWorld& w, std::vector<Ref<ActorStats>>&) {
         testing_support::AddBox(w.Scene(), "Detection area", {2, 0, 0}, {1, 4, 4}, true);
     },
     true},
    {"a hit volume whose actor is gone",
     [](testing_support::TestWorld& w, std::vector<Ref<ActorStats>>&) {
         ProbeActor& gone = AddActor(w.Scene(), "Gone", {2, 0, 0});
         // The actor is destroyed after its hit volume was set up to point at it. The frame
         // stepped before firing lets that take effect.
         engine::Destroy(gone);
     },
     true},
    {"a solid body of an actor that is not ignored, without a hit volume",
     [](testing_support::TestWorld& w, std::vector<Ref<ActorStats>>&) {
         // The same box and actor as the friend's solid body above, but left off the ignore list,
         // which is what turns passing into bouncing.
         testing_support::AddBox(w.Scene(), "Crate", {2, 0, 0}, {1, 1, 1}).AddComponent<ProbeActor>();
     },
     false},
};

class BulletInTheWay : public BulletTest, public ::testing::WithParamInterface<InTheWayCase> {};

TEST_P(BulletInTheWay, PassesThroughWhatItIgnoresAndBouncesOffTheRest) {
    std::vector<Ref<ActorStats>> ignore;
    GetParam().place(world, ignore);
    // Damage here proves that the bullet got past the obstacle; no damage and one reflection prove
    // that it was turned back.
    ProbeActor& target = AddActor(world.Scene(), "Target", {5, 0, 0});
    world.StepFrame();  // the gone actor's object is removed
    // One bounce is allowed so that a solid obstacle shows up as a reflection; with none the
    // bullet would simply be spent there.
    FireAndWatch({.maxNumberOfBounces = 1}, {0, 0, 0}, {1, 0, 0}, ignore);
    // Ends on either outcome. Running out of time is not checked here, because the expectations
    // below fail in that case.
    StepUntil([&] { return Spent() || !seen.empty(); });
    if (GetParam().passes) {
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(target.damageTaken, std::vector<float>{3.0f});
        EXPECT_TRUE(Spent()) << "the hit volume it damaged spends it";
        for (const Ref<ActorStats>& ignored : ignore) {
            // The cast holds because the cases above put nothing but ProbeActor objects on the
            // list.
            EXPECT_TRUE(static_cast<ProbeActor*>(ignored.Get())->damageTaken.empty());
        }
    } else {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].type, Reflection::Surface);
        EXPECT_TRUE(target.damageTaken.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Bullet, BulletInTheWay, ::testing::ValuesIn(IN_THE_WAY));

// The bullet starts just in front of its shooter and flies at an invincible player. The reflection
// swaps whom it ignores, doubles its speed from 10 to 20 and sends it back.
TEST_F(BulletTest, ThePlayerSendsItBackFasterAtItsShooterAndIsNoLongerHurtByIt) {
    ProbeActor& shooter = AddActor(world.Scene(), "Shooter", {-5, 0, 0});
    ProbeActor& player = AddActor(world.Scene(), "Player", {3, 0, 0}, ActorSide::Player);
    // Invincibility at the moment of contact is what makes the player reflect the bullet and not
    // take its damage.
    player.invincible = true;
    Bullet& bullet = FireAndWatch({.maxNumberOfBounces = 2}, {-4, 0, 0}, {1, 0, 0}, {Ref<ActorStats>(&shooter)});
    // Read before any step, to show that the list given at launch is in force from the start.
    EXPECT_TRUE(bullet.Ignores(shooter));
    EXPECT_FALSE(bullet.Ignores(player));

    ASSERT_TRUE(StepUntil([&] { return !seen.empty(); }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, Reflection::Player);
    // What the bot reads to leave it out of the threats.
    EXPECT_TRUE(bullet.Ignores(player));
    EXPECT_FALSE(bullet.Ignores(shooter));
    EXPECT_TRUE(seen[0].direction == Vec3(1, 0, 0)) << "subscribers see the flight before the change";
    EXPECT_FLOAT_EQ(seen[0].speed, 10.0f);
    EXPECT_TRUE(bullet.FlyingDirection() == Vec3(-1, 0, 0));
    EXPECT_FLOAT_EQ(bullet.CurrentSpeed(), 20.0f);
    // Set to the limit of 2 and not raised by one, so the next solid surface spends the bullet.
    EXPECT_EQ(bullet.BounceCount(), 2) << "its bounces are used up";

    // Still invincible or not, the player is ignored from now on; the shooter no longer is.
    player.invincible = false;
    ASSERT_TRUE(StepUntil([&] { return Spent(); }));
    EXPECT_TRUE(player.damageTaken.empty());
    EXPECT_EQ(shooter.damageTaken, std::vector<float>{3.0f});
    // Reaching the shooter is a hit and not a reflection, so the count has not moved.
    EXPECT_EQ(seen.size(), 1u);
}

// Five bounces would normally carry the bullet on from the wall. The single recorded reflection,
// the player's, shows that the wall ended the flight without raising one.
TEST_F(BulletTest, APlayerReflectedBulletIsSpentByTheFirstWallWhateverItsBounces) {
    ingame_tests::AddWallFacingRight(world.Scene(), "Wall", -6.0f);
    ProbeActor& player = AddActor(world.Scene(), "Player", {3, 0, 0}, ActorSide::Player);
    player.invincible = true;
    FireAndWatch({.maxNumberOfBounces = 5}, {0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return Spent(); }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, Reflection::Player);
}

// Uses the full player rig and not a probe actor, so the damage runs through the real stats to the
// game controller's end of the level.
TEST_F(BulletTest, AVulnerablePlayerTakesTheDamageAndTheLevelIsLost) {
    ingame_tests::PlayerRig rig(world, ingame_tests::PlayerRigOptions{.withAnimation = false, .withAim = false, .playerFloats = true});
    SceneObject& volume = world.CreateObject("Player hit volume", &rig.player->GetTransform());
    // Larger than the body's own sphere, so the bullet enters the hit volume before it can touch
    // the solid body and count that as a surface.
    volume.AddComponent<engine::SphereCollider>().SetRadius(0.8f);  // around the body's sphere
    testing_support::SetAuthored(volume.AddComponent<Ingame::AI::HitBox>(), "attachedStatsController", ingame_tests::RefValue(rig.stats));
    std::vector<bool> outcomes;
    Listen(rig.game->OnLevelEnded, this, [&outcomes](bool victory) { outcomes.push_back(victory); });

    const SceneObject& bulletTemplate = MakeBulletTemplate(world.Engine());
    SceneObject& copy = world.Engine().Instantiate(bulletTemplate, {-5, 0, 0}, engine::Quat::Identity());
    Bullet& bullet = *copy.GetComponent<Bullet>();
    // This overload is given the player's transform to aim at in place of a direction.
    bullet.Launch(rig.player->GetTransform(), {});
    Watch(bullet);
    ASSERT_TRUE(StepUntil([&] { return Spent(); }));
    // Comparing the whole list also checks that the end was announced once.
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

// Feeds zero, negative, infinite and NaN tuning, an empty direction and a start inside a wall
// through the same flight. What matters is that position, direction and speed stay finite, not
// where the bullet goes.
TEST_F(BulletTest, EdgeValuesGiveNoNonFiniteFlight) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct EdgeCase {
        const char* name;
        BulletTuning tuning;
        Vec3 from;
        Vec3 direction;
        bool edit;  // the validation pass runs before the copy is made
    };
    const EdgeCase cases[] = {
        {"launched along no direction", {}, {0, 0, 0}, {0, 0, 0}, false},
        {"speed 0", {.speed = 0.0f}, {0, 0, 0}, {1, 0, 0}, false},
        {"negative speed, edited", {.speed = -3.0f}, {0, 0, 0}, {1, 0, 0}, true},
        {"speed not a number, edited", {.speed = nan}, {0, 0, 0}, {1, 0, 0}, true},
        {"infinite speed, edited", {.speed = inf, .speedAfterPlayerReflection = inf}, {0, 0, 0}, {1, 0, 0}, true},
        {"centre inside the wall it bounces off", {.maxNumberOfBounces = 1}, {3.5f, 0, 0}, {1, 0, 0}, false},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld fresh;
        ingame_tests::AddWallFacingLeft(fresh.Scene(), "Wall", 3.0f);
        SceneObject& bulletTemplate = MakeBulletTemplate(fresh.Engine(), c.tuning);
        // Runs on the template before firing, because the fired bullet is a copy and takes over
        // the values as they stand then.
        if (c.edit) engine::HookCaller::Edit(*bulletTemplate.GetComponent<Bullet>());
        Bullet& bullet = Fire(fresh.Engine(), bulletTemplate, c.from, c.direction);
        fresh.StepSeconds(0.5f);
        const Vec3 p = bullet.GetTransform().Position();
        const Vec3 d = bullet.FlyingDirection();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
        // The lower bound rejects a negative speed that got through; zero is accepted, as a bullet
        // at rest is still finite.
        EXPECT_TRUE(std::isfinite(bullet.CurrentSpeed()) && bullet.CurrentSpeed() >= 0.0f);
    }
}

// The wall spans x from 3 to 4 and the bullet starts at 3.5, so its centre has no outside point to
// be pushed away from. The bounce then takes a random direction, which is why ranges are checked
// and not one value.
TEST_F(BulletTest, ACentreInsideTheWallLeavesUpAndForwardInThePlane) {
    ingame_tests::AddWallFacingLeft(world.Scene(), "Wall", 3.0f);
    FireAndWatch({.maxNumberOfBounces = 1}, {3.5f, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return !seen.empty(); }));
    // Fetched again through the tracked object, which still exists because the one allowed bounce
    // kept the bullet alive.
    Bullet& bullet = *bulletObject->GetComponent<Bullet>();
    const Vec3 d = bullet.FlyingDirection();
    EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-5f);
    EXPECT_GT(d.x, 0.0f);
    EXPECT_GT(d.y, 0.0f);
    EXPECT_EQ(d.z, 0.0f);
    // Both drawn from 0.1..1, so neither leans more than ten to one.
    EXPECT_LE(d.y / d.x, 10.0f + 1e-4f);
    // The other end of the same range: 0.1 / 1 = 0.1. Normalising scales both parts alike, so the
    // ratio of the drawn numbers survives it.
    EXPECT_GE(d.y / d.x, 0.1f - 1e-5f);
}

// The first flight changes everything a flight can change: the player reflects the bullet, so it
// gains speed, uses up its bounces and ignores the player, until the wall spends it. The second
// flight must show none of that.
TEST_F(BulletTest, APooledBulletGoesBackToItsPoolAndStartsAFreshFlight) {
    auto& pool = world.Add<Support::PoolManager>("Pools");
    ingame_tests::AddWallFacingRight(world.Scene(), "Wall", -6.0f);
    ProbeActor& player = AddActor(world.Scene(), "Player", {3, 0, 0}, ActorSide::Player);
    player.invincible = true;
    const SceneObject& bulletTemplate = MakeBulletTemplate(world.Engine(), {.maxNumberOfBounces = 2});
    // A pool of one, so the second request can be met by the very same object and any leftover
    // state would show.
    pool.CreatePool(bulletTemplate, 1);

    SceneObject* copy = pool.ReuseObject(bulletTemplate, {0, 0, 0});
    ASSERT_NE(copy, nullptr);
    Bullet& bullet = *copy->GetComponent<Bullet>();
    bullet.Launch(Vec3(1, 0, 0), {});
    Watch(bullet);
    ASSERT_TRUE(StepUntil([&] { return Spent(); }));
    EXPECT_FALSE(bulletObject.IsMissing()) << "kept for the next shot";
    // Switched off but not destroyed, so the copy and the bullet reference stay usable for the
    // second flight.
    EXPECT_FALSE(copy->ActiveSelf());

    player.invincible = false;
    ASSERT_EQ(pool.ReuseObject(bulletTemplate, {0, 0, 0}), copy);
    // Checked before the new launch: taking the copy from the pool already has to bring the speed
    // back from 20 and the bounce count from 2.
    EXPECT_FLOAT_EQ(bullet.CurrentSpeed(), 10.0f);
    EXPECT_EQ(bullet.BounceCount(), 0);
    bullet.Launch(Vec3(1, 0, 0), {});
    ASSERT_TRUE(StepUntil([&] { return Spent(); }));
    EXPECT_EQ(player.damageTaken, std::vector<float>{3.0f}) << "the last flight's ignored player is hit";
}

}  // namespace

namespace {

// The two volumes overlap and lie almost level: along y = 0 the bullet's sphere touches the first
// at x = 1.4 and the second at about 1.43.
TEST_F(BulletTest, ADestroyedBulletHurtsNoSecondActorInItsLastStep) {
    // Two hit volumes entered in one physics step.
    ProbeActor& first = AddActor(world.Scene(), "First", {2, 0, 0});
    ProbeActor& second = AddActor(world.Scene(), "Second", {2, 0.2f, 0});
    FireAndWatch({}, {0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return Spent(); }));
    // The sum is checked because which of the two is reported first is left open; what counts is
    // that the spent bullet hurts just one.
    EXPECT_EQ(first.damageTaken.size() + second.damageTaken.size(), 1u);
}

}  // namespace
