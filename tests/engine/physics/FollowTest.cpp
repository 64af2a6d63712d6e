// The world follows only what moved: a collider whose transform and ancestors stayed put is not
// looked at again, and one moved by any means is, so that casts and contacts see it where it is.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float STEP = 0.02f;

// A box that counts how often the world asks for its geometry.
class CountingBox : public BoxCollider {
public:
    mutable int geometryReads = 0;
    ColliderGeometry Geometry() const override {
        ++geometryReads;
        return BoxCollider::Geometry();
    }
};

// A wall (a counting box of depth 1) at x = 5 under "Holder" at the origin, and an unrelated
// "Elsewhere" object.
struct Level {
    Transform& holder;
    Transform& wall;
    Transform& elsewhere;
};

struct FollowCase {
    const char* name;
    std::function<void(Level&)> change;
    bool followed;    // the wall's geometry is read again
    float wallFaceX;  // where a ray along +x from the origin meets the wall afterwards
};

void PrintTo(const FollowCase& c, std::ostream* out) { *out << c.name; }

const FollowCase FOLLOW_CASES[] = {
    {"NothingMoves", [](Level&) {}, false, 4.5f},
    {"AnotherObjectMoves",
     [](Level& l) {
         l.elsewhere.SetPosition({0, 50, 0});
     },
     false, 4.5f},
    {"WallMoves",
     [](Level& l) {
         l.wall.SetPosition({8, 0, 0});
     },
     true, 7.5f},
    {"HolderMoves",
     [](Level& l) {
         l.holder.SetPosition({2, 0, 0});
     },
     true, 6.5f},
    {"WallMovedUnderAnotherParent",
     [](Level& l) {
         l.elsewhere.SetPosition({3, 0, 0});
         l.wall.SetParent(&l.elsewhere, false);  // keeps its local x = 5
     },
     true, 7.5f},
    {"WallScaled",
     [](Level& l) {
         l.wall.SetLocalScale({3, 1, 1});
     },
     true, 3.5f},
};

class FollowOnlyWhatMoved : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowOnlyWhatMoved, GeometryIsReadAgainOnlyAfterAMove) {
    testing_support::TestWorld world;
    Transform& holder = world.CreateObject("Holder").GetTransform();
    SceneObject& wallObject = world.CreateObject("Wall", &holder);
    wallObject.GetTransform().SetLocalPosition({5, 0, 0});
    CountingBox& wall = wallObject.AddComponent<CountingBox>();
    wall.SetSize({1, 4, 4});
    Transform& elsewhere = world.CreateObject("Elsewhere").GetTransform();
    elsewhere.SetPosition({0, -50, 0});
    Level level{holder, wallObject.GetTransform(), elsewhere};
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());
    physics.Step(STEP);

    wall.geometryReads = 0;
    physics.Step(STEP);
    EXPECT_EQ(wall.geometryReads, 0) << "a static collider that stayed put is not looked at";

    GetParam().change(level);
    physics.Step(STEP);
    physics.Step(STEP);
    EXPECT_EQ(wall.geometryReads > 0, GetParam().followed);
    const std::optional<RaycastHit> hit = physics.Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, GetParam().wallFaceX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Changes, FollowOnlyWhatMoved, ::testing::ValuesIn(FOLLOW_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A kinematic trigger body that moves every step is followed every step: it enters a wall it
// flies into, and its velocity is how fast its transform moved.
TEST(FollowOnlyWhatMoved, AMovingKinematicBodyIsFollowedEveryStep) {
    testing_support::TestWorld world;
    auto* recorder = &testing_support::AddBox(world.Scene(), "Wall", {0, 0, 0}, {1, 4, 4}).AddComponent<testing_support::ContactRecorder>();
    SceneObject& bullet = testing_support::AddBodySphere(world.Scene(), "Bullet", {-3, 0, 0}, 0.1f, true, true);
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());
    for (int i = 0; i < 20 && recorder->triggers.empty(); ++i) {
        bullet.GetTransform().SetPosition(bullet.GetTransform().Position() + Vec3{0.2f, 0, 0});
        physics.FixedStep(STEP);
        EXPECT_NEAR(bullet.GetComponent<RigidBody>()->Velocity().x, 10.0f, 1e-3f);
    }
    EXPECT_EQ(recorder->triggers, (std::vector<std::string>{"Bullet"}));
    physics.FixedStep(STEP);
    EXPECT_EQ(bullet.GetComponent<RigidBody>()->Velocity(), Vec3::Zero()) << "it stood still this step";
}

}  // namespace
