// A body disabled and enabled again (a pooled bullet going back to its pool and out again) keeps
// its records and Bullet objects for reuse; it must move, collide and enter triggers exactly as a
// body made fresh at that moment would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldCore.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::ContactRecorder;

namespace {

struct BodyKind {
    const char* name;
    // Makes the body at `at`; the object holds the body and the colliders.
    std::function<SceneObject&(Scene&, Vec3 at)> make;
    Vec3 start;     // where it is placed when it comes (back) into play
    Vec3 velocity;  // given once it is in play (dynamic bodies)
    Vec3 step;      // kinematic bodies: moved this far every frame
    // Done to the body while it is disabled (to a fresh one: as soon as it is made).
    std::function<void(SceneObject&)> change = [](SceneObject&) {};
};

// What a run shows of the body after it came into play: pose and velocity every frame, then
// every report its object received.
struct Trace {
    std::vector<Vec3> positions;
    std::vector<Vec3> velocities;
    std::vector<bool> asleep;
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
};

// A floor, a wall ahead, and a trigger zone between.
void BuildLevel(Scene& scene) {
    testing_support::AddBox(scene, "Floor", {0, -0.5f, 0}, {60, 1, 10});
    testing_support::AddBox(scene, "Wall", {12, 2, 0}, {1, 4, 10});
    testing_support::AddBox(scene, "Zone", {6, 1, 0}, {2, 2, 2}, true);
}

constexpr int FRAMES = 150;  // long enough for a body at rest to fall asleep

// `reused`: the body is made first, plays (comes to rest on the floor away from everything,
// touching and asleep), is disabled, placed and enabled again. Otherwise the same time passes
// without it and it is made at the start.
Trace Play(const BodyKind& kind, bool reused) {
    testing_support::TestWorld world;
    BuildLevel(world.Scene());
    SceneObject* object = nullptr;
    if (reused) {
        object = &kind.make(world.Scene(), {-20, 3, 0});
        world.StepSeconds(3.0f);
        object->SetActive(false);
        kind.change(*object);
        world.StepSeconds(0.5f);
        object->GetTransform().SetPosition(kind.start);
        object->GetTransform().SetRotation(Quat::Identity());
        object->SetActive(true);
    } else {
        world.StepSeconds(3.5f);
        object = &kind.make(world.Scene(), kind.start);
        kind.change(*object);
    }
    auto& recorder = object->AddComponent<ContactRecorder>();
    RigidBody& body = *object->GetComponent<RigidBody>();
    if (!body.IsKinematic()) {
        // The component keeps the motion it had when disabled; a pool sets it on the way out.
        body.SetVelocity(kind.velocity);
        body.SetAngularVelocity(Vec3::Zero());
    }

    Trace trace;
    for (int frame = 0; frame < FRAMES; ++frame) {
        if (body.IsKinematic()) object->GetTransform().SetPosition(object->GetTransform().Position() + kind.step);
        world.StepFrame();
        trace.positions.push_back(object->GetTransform().Position());
        trace.velocities.push_back(body.Velocity());
        trace.asleep.push_back(body.IsSleeping());
    }
    trace.triggers = recorder.triggers;
    for (const auto& c : recorder.collisions) trace.collisions.push_back(c.other);
    EXPECT_EQ(PhysicsWorld::Of(world.Engine()).BodyCount(), 1u);
    return trace;
}

TEST(ReenableTest, ABodyEnabledAgainMovesAndReportsExactlyAsAFreshOne) {
    const BodyKind kinds[] = {
        {"dynamic sphere falling onto the floor",
         [](Scene& s, Vec3 at) -> SceneObject& { return testing_support::AddBodySphere(s, "Ball", at, 0.5f, false); },
         {0, 3, 0},
         {0, 0, 0},
         {}},
        {"dynamic sphere placed at rest on the floor (it had fallen asleep before it was disabled)",
         [](Scene& s, Vec3 at) -> SceneObject& { return testing_support::AddBodySphere(s, "Resting", at, 0.5f, false); },
         {0, 0.5f, 0},
         {0, 0, 0},
         {}},
        {"dynamic bullet without gravity shot through the zone into the wall",
         [](Scene& s, Vec3 at) -> SceneObject& {
             SceneObject& o = testing_support::AddBodySphere(s, "Bullet", at, 0.25f, false);
             o.GetComponent<RigidBody>()->SetUseGravity(false);
             return o;
         },
         {0, 1, 0},
         {15, 0, 0},
         {}},
        {"kinematic trigger moved through the zone into the wall",
         [](Scene& s, Vec3 at) -> SceneObject& { return testing_support::AddBodySphere(s, "Shot", at, 0.25f, true, true); },
         {0, 1, 0},
         {},
         {0.2f, 0, 0}},
        {"dynamic sphere made smaller while disabled, falling onto the floor",
         [](Scene& s, Vec3 at) -> SceneObject& { return testing_support::AddBodySphere(s, "Shrunk", at, 0.5f, false); },
         {0, 3, 0},
         {0, 0, 0},
         {},
         [](SceneObject& o) { o.GetComponent<SphereCollider>()->SetRadius(0.2f); }},
        {"dynamic body whose collider sits on a child, off its origin",
         [](Scene& s, Vec3 at) -> SceneObject& {
             SceneObject& root = s.CreateObject("Crate");
             root.GetTransform().SetPosition(at);
             root.AddComponent<RigidBody>();
             SceneObject& part = s.CreateObject("Part", &root.GetTransform());
             part.GetTransform().SetLocalPosition({0.5f, 0, 0});
             part.AddComponent<BoxCollider>().SetSize({1, 1, 1});
             return root;
         },
         {0, 2, 0},
         {8, 0, 0},
         {}},
    };
    for (const BodyKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const Trace fresh = Play(kind, false);
        const Trace reused = Play(kind, true);
        EXPECT_EQ(reused.positions, fresh.positions);
        EXPECT_EQ(reused.velocities, fresh.velocities);
        EXPECT_EQ(reused.asleep, fresh.asleep);
        EXPECT_EQ(reused.triggers, fresh.triggers);
        EXPECT_EQ(reused.collisions, fresh.collisions);
        EXPECT_FALSE(fresh.triggers.empty() && fresh.collisions.empty()) << "the case touches nothing: it shows nothing";
    }
}

// Pooled objects are destroyed with their scene while disabled; the kept records go with them
// and a new body of the same kind starts clean.
TEST(ReenableTest, ComponentsDestroyedWhileDisabledLeaveNothingBehind) {
    testing_support::TestWorld world;
    BuildLevel(world.Scene());
    std::vector<SceneObject*> pool;
    for (int i = 0; i < 20; ++i) pool.push_back(&testing_support::AddBodySphere(world.Scene(), "Shot", {0, 10, 0}, 0.25f, true, true));
    world.StepFrame();
    for (SceneObject* shot : pool) shot->SetActive(false);
    for (SceneObject* shot : pool) Destroy(*shot);
    world.StepFrame();
    // Disabling and enabling others sweeps the records of the destroyed ones away.
    SceneObject& survivor = testing_support::AddBodySphere(world.Scene(), "Survivor", {6, 1, 0}, 0.25f, true, true);
    auto& log = survivor.AddComponent<ContactRecorder>();
    for (int i = 0; i < 30; ++i) {
        survivor.SetActive(false);
        survivor.SetActive(true);
        world.StepFrame(0.02f);  // one physics step each
    }
    EXPECT_EQ(PhysicsWorld::Of(world.Engine()).BodyCount(), 1u);
    EXPECT_EQ(PhysicsWorld::Of(world.Engine()).ColliderCount(), 4u);
    EXPECT_EQ(internal::WorldCore::Of(PhysicsWorld::Of(world.Engine())).KeptCount(), 0u);
    // In the zone the whole time, out of the world and back every frame: entered anew each time.
    EXPECT_EQ(log.triggers.size(), 30u);
}

}  // namespace
