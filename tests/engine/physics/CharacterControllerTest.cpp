// The character controller against a wall, a floor and a corner: it slides, keeps its skin and
// never ends inside a solid collider.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Queries.h"
#include "engine/physics/internal/WorldCore.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A floor whose top is y = 0, a wall whose face is x = 3 and a wall whose face is z = 3.
// The controller (radius 0.5, height 2) starts standing just above the floor at the origin.
constexpr float FACE = 3.0f;
constexpr float RADIUS = 0.5f;
constexpr float STAND_Y = 1.0f;  // centre of a capsule of height 2 standing on y = 0
// The small gap of 0.05 keeps level moves off the floor, so those cases report Sides without
// Below.
constexpr Vec3 START{0.0f, STAND_Y + 0.05f, 0.0f};

// `expected` is the ideal end with no skin; the test allows for the gap the controller leaves to
// each surface.
struct MoveCase {
    const char* name;
    Vec3 start;
    Vec3 motion;
    Vec3 expected;         // where the centre ends (within the skin)
    CollisionFlags flags;  // what was touched
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

// Motion into a surface is cut and the rest is kept. "AlongTheWall" asks for x = 5 and z = -4: x
// stops at 3 - 0.5 = 2.5 while z goes the whole way to -4. "DownOntoTheFloor" would end at 4 - 6 =
// -2 and stops at 1.
const MoveCase MOVE_CASES[] = {
    {"IntoTheWall", START, {5, 0, 0}, {FACE - RADIUS, START.y, 0}, CollisionFlags::Sides},
    {"AlongTheWall", START, {5, 0, -4}, {FACE - RADIUS, START.y, -4}, CollisionFlags::Sides},
    {"DownOntoTheFloor", {0, 4, 0}, {0, -6, 0}, {0, STAND_Y, 0}, CollisionFlags::Below},
    {"AlongTheFloor", START, {2, -1, -2}, {2, STAND_Y, -2}, CollisionFlags::Below},
    {"IntoTheCorner", START, {6, 0, 6}, {FACE - RADIUS, START.y, FACE - RADIUS}, CollisionFlags::Sides},
    {"DownIntoCornerAndFloor", START, {6, -3, 6}, {FACE - RADIUS, STAND_Y, FACE - RADIUS}, CollisionFlags::Sides | CollisionFlags::Below},
    {"FreeMove", START, {1, 0.5f, 1}, {1, START.y + 0.5f, 1}, CollisionFlags::None},
};

class ControllerMoves : public ::testing::TestWithParam<MoveCase> {
protected:
    testing_support::TestWorld world;
    // Refers into the engine owned by `world`, so `world` has to be declared first.
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());

    // Boxes are given by centre and size, so half the thickness is added to put a face where it
    // belongs: the floor's centre at -0.5 with height 1 has its top at 0, and a wall centred at
    // 3.5 with width 1 has its face at 3.
    void SetUp() override {
        testing_support::AddBox(world.Scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
        testing_support::AddBox(world.Scene(), "WallX", {FACE + 0.5f, 2, 0}, {1, 6, 20});
        testing_support::AddBox(world.Scene(), "WallZ", {0, 2, FACE + 0.5f}, {20, 6, 1});
    }
};

TEST_P(ControllerMoves, SlidesAndStopsASkinShort) {
    const MoveCase& c = GetParam();
    CharacterController& controller = testing_support::AddController(world.Scene(), "Walker", c.start);
    const float skin = controller.SkinWidth();
    const CollisionFlags flags = controller.Move(c.motion);
    const Vec3 end = controller.GetTransform().Position();

    // The worst case touches three surfaces and is off by a skin on each axis, about 1.73 skins in
    // total, which is still under two.
    EXPECT_LT(Vec3::Distance(end, c.expected), 2.0f * skin) << end;  // a skin from each surface
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(controller.CollisionFlags(), c.flags);
    EXPECT_EQ(controller.IsGrounded(), HasFlag(c.flags, CollisionFlags::Below));
    // Never inside: the centre keeps a radius from each face.
    EXPECT_LE(end.x, FACE - RADIUS + 1e-4f);
    EXPECT_LE(end.z, FACE - RADIUS + 1e-4f);
    EXPECT_GE(end.y, STAND_Y - 1e-4f);
    // An overlap query against the world, independent of the positions worked out by hand above;
    // no value means nothing overlaps.
    EXPECT_FALSE(internal::DeepestPenetration(internal::WorldCore::Of(physics), controller, controller.Geometry()).has_value());
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Scene, ControllerMoves, ::testing::ValuesIn(MOVE_CASES),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

class CharacterControllerTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());
};

// The steps ask for 200 * 0.07 = 14 along x, far beyond the wall, so a small error let through at
// each contact would add up and show.
TEST_F(CharacterControllerTest, ManySmallStepsAgainstAWallStayOutside) {
    testing_support::AddBox(world.Scene(), "Wall", {3.5f, 0, 0}, {1, 6, 6});
    CharacterController& controller = testing_support::AddController(world.Scene(), "Walker", {0, 0, 0});
    for (int i = 0; i < 200; ++i) {
        controller.Move({0.07f, 0, 0.01f});
        // Face at 3 minus the radius 0.5; the 1e-4 is room for float rounding.
        ASSERT_LE(controller.GetTransform().Position().x, 2.5f + 1e-4f) << "step " << i;
    }
    EXPECT_NEAR(controller.GetTransform().Position().x, 2.5f - controller.SkinWidth(), 0.01f);
    // 200 * 0.01 = 2, still in front of the wall, which reaches to z = 3.
    EXPECT_NEAR(controller.GetTransform().Position().z, 2.0f, 0.01f) << "the sideways part of each step is kept";
}

// The wall's face is at x = 1 and the capsule reaches from 1.2 back to 0.7, an overlap of 0.3.
// Clearing it takes the centre to at least 1 + 0.5 = 1.5.
TEST_F(CharacterControllerTest, PlacedInsideAWallIsPushedOutByTheNextMove) {
    testing_support::AddBox(world.Scene(), "Wall", {0, 0, 0}, {2, 6, 6});
    CharacterController& controller = testing_support::AddController(world.Scene(), "Walker", {1.2f, 0, 0});
    // No motion is asked for, so any change of position comes from resolving the overlap.
    controller.Move(Vec3::Zero());
    EXPECT_GE(controller.GetTransform().Position().x, 1.5f) << "out through the nearest face";
    EXPECT_FALSE(internal::DeepestPenetration(internal::WorldCore::Of(physics), controller, controller.Geometry()).has_value());
}

TEST_F(CharacterControllerTest, PassesThroughTriggersAndIgnoredLayers) {
    constexpr int GHOSTS = 13;
    testing_support::AddBox(world.Scene(), "Trigger", {2, 0, 0}, {1, 6, 6}, true);
    testing_support::AddBox(world.Scene(), "Ghost", {4, 0, 0}, {1, 6, 6}).SetLayer(GHOSTS);
    // The rule is for a pair of layers: the ghost box remains solid to layers other than the
    // default one.
    physics.IgnoreLayerCollision(GHOSTS, Layers::DEFAULT);
    CharacterController& controller = testing_support::AddController(world.Scene(), "Walker", {0, 0, 0});
    controller.Move({8, 0, 0});
    // Both boxes stand across the path and reach 3 units to each side, so arriving at exactly 8
    // means neither stopped nor deflected the walker.
    EXPECT_EQ(controller.GetTransform().Position(), Vec3(8, 0, 0));
    EXPECT_EQ(controller.CollisionFlags(), CollisionFlags::None);
}

TEST_F(CharacterControllerTest, ItsOwnChildrenDoNotBlockIt) {
    CharacterController& controller = testing_support::AddController(world.Scene(), "Walker", {0, 0, 0});
    // Created at the origin, inside the capsule, then parented with its local values kept. The
    // next line moves it to x = 0.8, where it spans 0.7 to 0.9, right in front of the capsule's
    // side at 0.5.
    testing_support::AddBox(world.Scene(), "Shield", {0, 0, 0}, {0.2f, 1, 1}).GetTransform().SetParent(&controller.GetTransform(), false);
    world.Scene().Find("Walker/Shield")->GetTransform().SetLocalPosition({0.8f, 0, 0});
    controller.Move({3, 0, 0});
    EXPECT_EQ(controller.GetTransform().Position(), Vec3(3, 0, 0));
}

TEST_F(CharacterControllerTest, DynamicBodiesBumpIntoIt) {
    CharacterController& controller = testing_support::AddController(world.Scene(), "Walker", {0, 1, 0});
    testing_support::AddBox(world.Scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& ball = testing_support::AddBodySphere(world.Scene(), "Ball", {0, 4, 0}, 0.25f, false);
    world.StepSeconds(1.5f);
    EXPECT_GT(ball.GetTransform().Position().y, 2.0f) << "lands on the capsule's top rather than passing";
    (void)controller;
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    CharacterController& controller = testing_support::AddController(world.Scene(), "Walker", {0, 0, 0});
    controller.SetEnabled(false);
    EXPECT_EQ(controller.Move({1, 0, 0}), CollisionFlags::None);
    // This is the check that tells: with nothing in the way, an enabled controller would report
    // None as well, but would end at x = 1.
    EXPECT_EQ(controller.GetTransform().Position(), Vec3(0, 0, 0));
}

}  // namespace
