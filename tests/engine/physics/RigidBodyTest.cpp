// Rigid bodies: gravity, forces and impulses, kinematic motion, continuous collision, collision
// reports, bodies and their colliders, and copies from templates.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::ContactRecorder;

namespace {

// Drives dynamic and kinematic bodies through a live test world and checks what the physics does
// to them. The tests share one pattern: build objects, let frames or single fixed steps pass, then
// read transforms, velocities, raycasts or the logs of recorder components. The framework
// constructs this fixture anew for every test, so bodies and layer settings in the world do not
// carry over. Expected values come from closed formulas such as g·t²/2, with tolerances wide
// enough for the error of stepping. Changes are often made between two advances of the clock,
// because several tests are about when a change takes effect.
class RigidBodyTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    // Members are initialised in declaration order, so this must stay below `world`: the reference
    // is taken from the engine that `world` has already built.
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());

    // The final false makes the sphere dynamic rather than kinematic. The scene object owns the
    // returned component, so the reference is good only until that object is destroyed.
    RigidBody& Ball(Vec3 position, float radius = 0.5f) {
        return *testing_support::AddBodySphere(world.Scene(), "Ball", position, radius, false).GetComponent<RigidBody>();
    }
};

TEST_F(RigidBodyTest, FallsUnderWorldGravityOnlyWhenGravityIsOn) {
    RigidBody& falling = Ball({0, 100, 0});
    RigidBody& floating = Ball({10, 100, 0});
    floating.SetUseGravity(false);
    EXPECT_EQ(physics.Gravity(), Vec3(0, -9.81f, 0));
    world.StepSeconds(1.0f);
    const float fallen = 100.0f - falling.GetTransform().Position().y;
    // Advancing the velocity before the position gives g·t·(t + step)/2. With 0.02 s steps that is
    // about 5.00 after one second against the exact 4.905, well inside the tolerance.
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.25f);  // the step integration leads by about a step's fall
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 0.1f);
    EXPECT_EQ(floating.GetTransform().Position(), Vec3(10, 100, 0));

    // Switching gravity on must also reach a body that is already in the world. Half a second of
    // falling covers about 1.2 units, from 100 to roughly 98.8, so the bound of 99 is passed.
    floating.SetUseGravity(true);
    world.StepSeconds(0.5f);
    EXPECT_LT(floating.GetTransform().Position().y, 99.0f);
}

TEST_F(RigidBodyTest, SlowMotionKeepsStepsPerRealSecondAndSlowsTheFall) {
    RigidBody& ball = Ball({0, 100, 0});
    Time::SetTimeScale(0.5f);
    // The fixed step counts game time. Halving it along with the time scale gives 0.5 s / 0.01 s =
    // 50 steps per real second, as many as at full speed.
    Time::SetFixedDeltaTime(0.02f * 0.5f);
    world.StepSeconds(1.0f);  // half a second of game time
    const float fallen = 100.0f - ball.GetTransform().Position().y;
    // Half a second of game time gives 0.5 × 9.81 × 0.5² ≈ 1.23 units. A fall at full speed would
    // be about 4.9, so the tolerance cannot confuse the two.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.1f);
}

// One row per force mode. Impulse and Force divide by the mass of 2, while VelocityChange and
// Acceleration ignore it; Force and Acceleration are also multiplied by the step length.
struct ForceCase {
    ForceMode mode;
    Vec3 force;
    Vec3 velocityAfterOneStep;  // of a body of mass 2 without gravity, after one 0.02 s step
};

TEST_F(RigidBodyTest, ForceModesChangeVelocityAsTheirNamesSay) {
    const ForceCase cases[] = {
        {ForceMode::Impulse, {10, 0, 0}, {5, 0, 0}},          // Δv = J / m
        {ForceMode::VelocityChange, {10, 0, 0}, {10, 0, 0}},  // Δv = v
        {ForceMode::Force, {100, 0, 0}, {1, 0, 0}},           // Δv = F / m × step
        {ForceMode::Acceleration, {100, 0, 0}, {2, 0, 0}},    // Δv = a × step
    };
    for (const ForceCase& c : cases) {
        RigidBody& body = Ball({0, 0, 0});
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        body.AddForce(c.force, c.mode);
        // Stepping the physics directly runs exactly one step of known length. Going through
        // frames would tie the number of steps to the frame time.
        physics.FixedStep(0.02f);
        EXPECT_EQ(body.Velocity(), c.velocityAfterOneStep) << static_cast<int>(c.mode) << " " << body.Velocity();
        // If the force were not cleared after its step, the Force row would read 2 here instead of
        // 1.
        physics.FixedStep(0.02f);
        EXPECT_EQ(body.Velocity(), c.velocityAfterOneStep) << "a force lasts one step only";
        Destroy(body.GetSceneObject());
        // Destruction is carried out at the end of the frame. Without this frame the next ball
        // would be made inside the old one, and the contact between them would disturb its
        // velocity.
        world.StepFrame();
    }
}

TEST_F(RigidBodyTest, ImpulseTakesEffectAtOnceAndMovesTheBody) {
    RigidBody& body = Ball({0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({3, 0, 0});
    body.AddForce({-3, 4, 0}, ForceMode::Impulse);
    // No step has run yet. The result (3 − 3, 0 + 4) also relies on a new body having a mass of 1.
    EXPECT_EQ(body.Velocity(), Vec3(0, 4, 0)) << "an instantaneous change of momentum";
    world.StepSeconds(0.5f);
    // 4 units per second for half a second is 2 units; the tolerance leaves room for one step more
    // or less, 0.08 units.
    EXPECT_NEAR(body.GetTransform().Position().y, 2.0f, 0.1f);
    EXPECT_NEAR(body.GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    SceneObject& pusher = world.CreateObject("Pusher");
    pusher.GetTransform().SetPosition({-3, 0.5f, 0});
    auto& kinematic = pusher.AddComponent<RigidBody>();
    kinematic.SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>();
    testing_support::AddBox(world.Scene(), "Floor", {0, -0.5f, 0}, {40, 1, 40});
    RigidBody& ball = Ball({0, 0.5f, 0});
    world.StepSeconds(0.2f);
    EXPECT_EQ(pusher.GetTransform().Position(), Vec3(-3, 0.5f, 0)) << "no gravity on a kinematic body";

    for (int i = 0; i < 60; ++i) {
        // Only the transform is moved, and the physics has to derive the velocity from it. 0.05
        // per frame at 60 frames a second is 3 units per second, and 60 frames bring the pusher
        // from x = −3 to 0.
        pusher.GetTransform().SetPosition(pusher.GetTransform().Position() + Vec3(0.05f, 0, 0));
        world.StepFrame();
    }
    EXPECT_NEAR(kinematic.Velocity().x, 3.0f, 0.5f) << "how fast the transform moved";
    EXPECT_GT(ball.GetTransform().Position().x, 0.3f) << "pushed ahead";
    // Half the box plus the ball's radius is 0.5 + 0.5 = 1, so a ball still in front is about one
    // unit ahead. The limit of 0.9 allows for slight penetration.
    EXPECT_GT(ball.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f) << "not passed through";
}

// A dash: a fast body against a wall one unit thick. Continuous collision keeps it in front.
TEST_F(RigidBodyTest, FastContinuousBodyDoesNotPassThroughAThinWall) {
    testing_support::AddBox(world.Scene(), "Wall", {10, 0, 0}, {1, 10, 10});  // faces x = 9.5
    // With 0.02 s steps these speeds cover 1, 4 and 20 units per step. The last two could jump the
    // whole wall between two steps if only end positions were tested.
    for (float speed : {50.0f, 200.0f, 1000.0f}) {
        SceneObject& dasher = world.CreateObject("Dasher");
        auto& body = dasher.AddComponent<RigidBody>();
        body.SetUseGravity(false);
        body.SetCollisionDetection(CollisionDetectionMode::Continuous);
        auto& capsule = dasher.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.6f);
        body.SetVelocity({speed, 0, 0});
        world.StepSeconds(0.5f);
        EXPECT_LT(dasher.GetTransform().Position().x, 9.5f) << "at " << speed << " units per second";
        // The capsule's radius of 0.3 stops its centre near x = 9.2. The lower bound shows that
        // the body really arrived and was not merely halted early or thrown far back.
        EXPECT_GT(dasher.GetTransform().Position().x, 8.0f) << "reached the wall at " << speed;
        Destroy(dasher);
        // The old dasher must be gone before the next one starts, or it would stand in the way in
        // front of the wall.
        world.StepFrame();
    }
}

TEST_F(RigidBodyTest, CollisionIsReportedOnceWhenADynamicBodyStartsTouching) {
    SceneObject& floor = testing_support::AddBox(world.Scene(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    // The centre drops from 2.5 to 0.5, where the radius meets the floor's top at y = 0. That fall
    // of 2 units takes about 0.64 s and ends at √(2 × 9.81 × 2) ≈ 6.26 units per second.
    RigidBody& ball = Ball({0, 2.5f, 0});
    auto& ballLog = ball.GetSceneObject().AddComponent<ContactRecorder>();
    world.StepSeconds(2.0f);  // falls, lands, rests

    ASSERT_EQ(ballLog.collisions.size(), 1u);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    const auto& hit = ballLog.collisions.front();
    EXPECT_EQ(hit.other, "Floor");
    EXPECT_FALSE(hit.otherHasBody);
    // Each side gets the normal pointing from the other object towards itself, so the floor's own
    // record below has the opposite sign.
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "from the floor towards the ball";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2.0f * 9.81f * 2.0f), 0.5f) << "the speed of the impact";
    EXPECT_EQ(floorLog.collisions.front().other, "Ball");
    EXPECT_NEAR(floorLog.collisions.front().normal.y, -1.0f, 1e-3f);
    EXPECT_TRUE(floorLog.collisions.front().otherHasBody);
    EXPECT_TRUE(ballLog.triggers.empty());

    // Settings changed while resting (a dash switches gravity) are no new contact.
    ball.SetUseGravity(false);
    // Mass and gravity must be changed in place. Taking the body out of the world and adding it
    // again would begin the contact anew and raise the count to 2.
    ball.SetMass(4.0f);
    world.StepSeconds(0.1f);
    ball.SetUseGravity(true);
    world.StepSeconds(0.5f);
    EXPECT_EQ(ballLog.collisions.size(), 1u);

    // Lifted off and dropped again: a new contact.
    ball.GetTransform().SetPosition({0, 1.5f, 0});
    // Placed at 1.5, the ball has a gap of one unit below it, which ends the old contact. It lands
    // again after about 0.45 s, well within this second.
    world.StepSeconds(1.0f);
    EXPECT_EQ(ballLog.collisions.size(), 2u);
}

TEST_F(RigidBodyTest, SwitchingKinematicStopsTheBody) {
    RigidBody& ball = Ball({0, 10, 0});
    ball.SetVelocity({5, 0, 0});
    ball.SetIsKinematic(true);
    EXPECT_EQ(ball.Velocity(), Vec3::Zero());
    world.StepSeconds(0.5f);
    EXPECT_EQ(ball.GetTransform().Position(), Vec3(0, 10, 0));
    ball.SetIsKinematic(false);
    world.StepSeconds(0.5f);
    // The 5 units per second from before the switch must not come back; they would have carried
    // the ball 2.5 units sideways.
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-4f) << "from rest";
    EXPECT_LT(ball.GetTransform().Position().y, 9.0f) << "falls again";
}

TEST_F(RigidBodyTest, OnlyPairsWithADynamicBodyReportCollisions) {
    // Static against static, kinematic against static: nothing; dynamic against dynamic: both.
    SceneObject& wall = testing_support::AddBox(world.Scene(), "Wall", {0, 0, 0}, {2, 2, 2});
    auto& wallLog = wall.AddComponent<ContactRecorder>();
    testing_support::AddBox(world.Scene(), "Overlapping", {0.5f, 0, 0}, {2, 2, 2});
    SceneObject& kinematic = testing_support::AddBodySphere(world.Scene(), "Kinematic", {0, 1, 0}, 0.5f, true);
    auto& kinematicLog = kinematic.AddComponent<ContactRecorder>();
    RigidBody& a = Ball({20, 0, 0});
    // The centres are 0.9 apart and the radii add up to 1, so the balls overlap from the start.
    // Without gravity nothing else moves them, and at x = 20 they are clear of the wall group.
    RigidBody& b = Ball({20, 0.9f, 0});
    a.SetUseGravity(false);
    b.SetUseGravity(false);
    auto& aLog = a.GetSceneObject().AddComponent<ContactRecorder>();
    world.StepSeconds(0.5f);
    EXPECT_TRUE(wallLog.collisions.empty());
    EXPECT_TRUE(kinematicLog.collisions.empty());
    ASSERT_EQ(aLog.collisions.size(), 1u);
    EXPECT_TRUE(aLog.collisions.front().otherHasBody);
}

TEST_F(RigidBodyTest, LayerMatrixLetsBodiesPassThrough) {
    constexpr int GHOSTS = 12;
    physics.IgnoreLayerCollision(GHOSTS, Layers::DEFAULT);
    // Set as (GHOSTS, DEFAULT) and read the other way round: the matrix is symmetric.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::DEFAULT, GHOSTS));
    testing_support::AddBox(world.Scene(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
    RigidBody& ghost = Ball({0, 1, 0});
    ghost.GetSceneObject().SetLayer(GHOSTS);
    // The control: it has the same start height and floor but stays on its own layer, so the
    // ghost's fall can only come from the matrix.
    RigidBody& solid = Ball({3, 1, 0});
    world.StepSeconds(1.0f);
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.05f);

    physics.IgnoreLayerCollision(GHOSTS, Layers::DEFAULT, false);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(GHOSTS, Layers::DEFAULT));
}

TEST_F(RigidBodyTest, ChildCollidersMoveWithTheNearestBodyAbove) {
    SceneObject& root = world.CreateObject("Root");
    // Kinematic, so the root stays where it is while the body below it falls, and it can serve as
    // the next body up once that one is disabled.
    root.AddComponent<RigidBody>().SetIsKinematic(true);
    SceneObject& body = world.CreateObject("Body", &root.GetTransform());
    body.GetTransform().SetLocalPosition({0, 10, 0});
    auto& dynamic = body.AddComponent<RigidBody>();
    SceneObject& limb = world.CreateObject("Limb", &body.GetTransform());
    limb.GetTransform().SetLocalPosition({1, 0, 0});
    auto& limbCollider = limb.AddComponent<BoxCollider>();
    auto& core = body.AddComponent<SphereCollider>();
    EXPECT_EQ(limbCollider.AttachedRigidBody(), &dynamic);
    EXPECT_EQ(core.AttachedRigidBody(), &dynamic);

    testing_support::AddBox(world.Scene(), "Floor", {0, -0.5f, 0}, {40, 1, 40});
    // Falling from 10 to 0.5 takes about 1.4 s, which leaves time to settle. Box and sphere both
    // reach 0.5 below their centres, so the two come to rest at the same height.
    world.StepSeconds(3.0f);
    EXPECT_NEAR(limb.GetTransform().Position().y, 0.5f, 0.1f) << "the limb came down with its body and stands on the floor";
    EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.1f);

    dynamic.SetEnabled(false);
    // The answer changes without a step in between: a disabled body is passed over at once in the
    // search upwards.
    EXPECT_EQ(limbCollider.AttachedRigidBody(), root.GetComponent<RigidBody>()) << "the next body up";
    root.GetComponent<RigidBody>()->SetEnabled(false);
    EXPECT_EQ(limbCollider.AttachedRigidBody(), nullptr) << "static";
}

TEST_F(RigidBodyTest, RigidBodyAddedLaterTakesOverTheCollidersBelow) {
    SceneObject& crate = testing_support::AddBox(world.Scene(), "Crate", {0, 5, 0}, {1, 1, 1});
    world.StepSeconds(0.5f);
    // A collider with no body above it is static, so half a second of gravity leaves it exactly in
    // place.
    EXPECT_EQ(crate.GetTransform().Position(), Vec3(0, 5, 0));
    auto& body = crate.AddComponent<RigidBody>();
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedRigidBody(), &body);
    world.StepSeconds(0.5f);
    EXPECT_LT(crate.GetTransform().Position().y, 4.5f);
}

// A body of several solid parts: one part rebuilt (its layer changed) and another moved on the
// body within one step. The body's shape must not be touched while it still names the old part.
TEST_F(RigidBodyTest, PartRebuiltWhileAnotherPartMovesInTheSameStep) {
    SceneObject& body = world.CreateObject("Body");
    body.AddComponent<RigidBody>().SetIsKinematic(true);
    SceneObject& first = world.CreateObject("First", &body.GetTransform());
    first.GetTransform().SetLocalPosition({-1, 0, 0});
    first.AddComponent<BoxCollider>();
    SceneObject& second = world.CreateObject("Second", &body.GetTransform());
    second.GetTransform().SetLocalPosition({1, 0, 0});
    second.AddComponent<BoxCollider>();
    // Lets the body's shape be built from both parts first, so that the changes below meet an
    // existing shape and not one still to be made.
    world.StepSeconds(0.1f);

    first.SetLayer(3);
    // No step may run between the layer change and this move, since the case is about both being
    // taken up together.
    second.GetTransform().SetLocalPosition({3, 0, 0});
    world.StepSeconds(0.1f);

    // The box moved from x = 1 to x = 3 and now spans 2.5 to 3.5, so this ray misses it if the
    // shape kept the old offset. The second ray checks that the rebuilt part was put back at −1.
    const auto hit = physics.Raycast({3, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value()) << "the moved part is where its transform is";
    EXPECT_EQ(hit->collider, second.GetComponent<BoxCollider>());
    const auto other = physics.Raycast({-1, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->collider, first.GetComponent<BoxCollider>());
}

// Re-parenting a branch below a body, or out from under it, inside one hierarchy: the colliders
// of the branch follow the nearest body above them even though their own parent and root stay.
TEST_F(RigidBodyTest, BranchMovedUnderAnotherBodyOfTheSameHierarchyMovesWithIt) {
    SceneObject& root = world.CreateObject("Root");
    SceneObject& carrier = world.CreateObject("Carrier", &root.GetTransform());
    auto& carrierBody = carrier.AddComponent<RigidBody>();
    carrierBody.SetIsKinematic(true);
    SceneObject& branch = world.CreateObject("Branch", &root.GetTransform());
    SceneObject& leaf = world.CreateObject("Leaf", &branch.GetTransform());
    auto& leafCollider = leaf.AddComponent<SphereCollider>();
    world.StepSeconds(0.1f);
    // The root carries no body, so the leaf starts out static and the later change can only come
    // from the carrier.
    ASSERT_EQ(leafCollider.AttachedRigidBody(), nullptr);

    branch.GetTransform().SetParent(&carrier.GetTransform());
    world.StepSeconds(0.1f);
    EXPECT_EQ(leafCollider.AttachedRigidBody(), &carrierBody);

    branch.GetTransform().SetParent(&root.GetTransform());
    world.StepSeconds(0.1f);
    EXPECT_EQ(leafCollider.AttachedRigidBody(), nullptr);
}

TEST_F(RigidBodyTest, TemplateCopiesKeepTheirPhysicsFields) {
    SceneObject& original = world.Engine().Templates().CreateObject("Bullet");
    auto& body = original.AddComponent<RigidBody>();
    body.SetIsKinematic(true);
    body.SetMass(3.0f);
    auto& sphere = original.AddComponent<SphereCollider>();
    sphere.SetRadius(0.25f);
    sphere.SetIsTrigger(true);
    SceneObject& zone = testing_support::AddBox(world.Scene(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();

    SceneObject& copy = world.Engine().Instantiate(original, Vec3(0, 0, 0), Quat::Identity());
    ASSERT_NE(copy.GetComponent<SphereCollider>(), nullptr);
    EXPECT_FLOAT_EQ(copy.GetComponent<SphereCollider>()->Radius(), 0.25f);
    EXPECT_TRUE(copy.GetComponent<SphereCollider>()->IsTrigger());
    EXPECT_TRUE(copy.GetComponent<RigidBody>()->IsKinematic());
    EXPECT_FLOAT_EQ(copy.GetComponent<RigidBody>()->Mass(), 3.0f);
    EXPECT_EQ(copy.GetComponent<SphereCollider>()->AttachedRigidBody(), copy.GetComponent<RigidBody>());
    world.StepSeconds(0.1f);
    // One entry only: the copy keeps the template's name, and an overlap that lasts is reported
    // when it begins.
    EXPECT_EQ(zoneLog.triggers, std::vector<std::string>{"Bullet"});
    // The zone and the copy's sphere make two; a template collider in the world would make it
    // three.
    EXPECT_EQ(physics.ColliderCount(), 2u) << "the template itself is not in the world";
}

TEST_F(RigidBodyTest, DestroyedBodyLeavesTheWorldAtTheEndOfTheFrame) {
    RigidBody& ball = Ball({0, 0, 0});
    ball.SetUseGravity(false);
    EXPECT_EQ(physics.BodyCount(), 1u);
    Destroy(ball.GetSceneObject());
    EXPECT_EQ(physics.BodyCount(), 1u) << "still there until the frame ends";
    // Gravity is off, so the ball is still on the ray's line at y = 0. Queries go on finding a
    // body that is marked for destruction until the frame ends.
    EXPECT_TRUE(physics.Raycast({-5, 0, 0}, {1, 0, 0}).has_value());
    world.StepFrame();
    EXPECT_EQ(physics.BodyCount(), 0u);
    EXPECT_EQ(physics.ColliderCount(), 0u);
    EXPECT_FALSE(physics.Raycast({-5, 0, 0}, {1, 0, 0}).has_value());
}

}  // namespace
