// Ray and line casts: what they meet, with layer masks and triggers, and what a hit tells.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Each test builds a small scene in a fresh world, casts through it and compares the hit with a
// position worked out by hand. The fixture's walls stand across the positive x axis, so a cast
// from the origin meets them in order of x and the name of the hit tells which ones were skipped.
// New colliders and the layer given right after adding them count in a cast with no step between;
// a later move needs a step or SyncTransforms first. Some casts go to the PhysicsWorld itself,
// others through a Physics object made on the spot.
class QueryTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    // Must stay declared below the world, because its initializer already uses the world's engine.
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());

    // Walls across the x axis at x = 5, 10 and 15 (front faces at 4.5, 9.5, 14.5).
    SceneObject& Wall(const std::string& name, float x, int layer = Layers::DEFAULT, bool trigger = false) {
        // The box is 1 thick and 4 high and wide, so its near face is at x - 0.5 and it covers y
        // and z from -2 to 2. Rays at y = 1 therefore still meet it.
        SceneObject& wall = testing_support::AddBox(world.Scene(), name, {x, 0, 0}, {1, 4, 4}, trigger);
        wall.SetLayer(layer);
        return wall;
    }
};

TEST_F(QueryTest, LinecastGivesTheFirstColliderItsPointNormalAndTransform) {
    SceneObject& near = Wall("Near", 5);
    Wall("Far", 10);
    const auto hit = physics.Linecast({0, 1, 0}, {20, 1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, near.GetComponent<Collider>());
    EXPECT_EQ(hit->transform, &near.GetTransform());
    // A collider with no body above it is static, and its hit carries a null body.
    EXPECT_EQ(hit->rigidBody, nullptr);
    EXPECT_LT(Vec3::Distance(hit->point, {4.5f, 1, 0}), 1e-3f) << hit->point;
    // The distance is in world units from the start, not a fraction of the line: 4.5, where a
    // fraction of its 20 units would be 0.225.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_LT(Vec3::Distance(hit->normal, {-1, 0, 0}), 1e-3f) << hit->normal;

    EXPECT_FALSE(physics.Linecast({0, 1, 0}, {4, 1, 0}).has_value()) << "the line ends before the wall";
    // Degenerate input gives an empty result: here start equals end, and below the direction is
    // zero.
    EXPECT_FALSE(physics.Linecast({3, 1, 0}, {3, 1, 0}).has_value()) << "a line of no length";
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, Vec3::Zero()).has_value()) << "no direction";
}

TEST_F(QueryTest, RayLengthIsUnlimitedByDefault) {
    Wall("Distant", 5000);
    const auto hit = Physics(world.Engine()).Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    // The near face is at 5000 - 0.5 = 4999.5. The same ray limited to 1000 ends long before it
    // and must find nothing.
    EXPECT_NEAR(hit->distance, 4999.5f, 0.05f);
    EXPECT_FALSE(Physics(world.Engine()).Raycast({0, 0, 0}, {1, 0, 0}, 1000.0f).has_value());
    EXPECT_FALSE(Physics(world.Engine()).Raycast({0, 0, 0}, {-1, 0, 0}).has_value()) << "nothing behind";
}

struct MaskCase {
    const char* name;
    unsigned mask;  // 0 = the default
    // Name of the wall that should be met first, or null when the ray should meet none.
    const char* expected;
};

TEST_F(QueryTest, LayerMaskChoosesWhatTheRaySees) {
    testing_support::ScopedGameLayers layers;
    constexpr int IGNORED = testing_support::ScopedGameLayers::IGNORE_COLLISION_WITH_PLAYER;
    Wall("RaycastProof", 5, Layers::IGNORE_RAYCAST);
    Wall("PlayerProof", 10, IGNORED);
    Wall("Plain", 15);
    // The complement clears the bits of the two named layers and leaves the others set, so the
    // walls at 5 and 10 are both passed over and the one at 15 is met.
    const unsigned aimMask = ~(Layers::GetMask({"Ignore Raycast", "Ignore Collision With Player"}));
    const MaskCase cases[] = {
        {"DefaultSkipsIgnoreRaycast", 0, "PlayerProof"},
        {"AimMaskSkipsBoth", aimMask, "Plain"},
        {"OnlyIgnoreRaycast", 1u << Layers::IGNORE_RAYCAST, "RaycastProof"},
        {"Everything", PhysicsWorld::ALL_LAYERS, "RaycastProof"},
        {"NoLayerHasIt", 1u << 20, nullptr},
    };
    for (const MaskCase& c : cases) {
        // A mask of 0 only marks the row that leaves the argument out, so the default mask itself
        // is exercised; 0 is not passed to the cast.
        const auto hit = c.mask == 0 ? physics.Raycast({0, 0, 0}, {1, 0, 0})
                                     : physics.Raycast({0, 0, 0}, {1, 0, 0}, PhysicsWorld::INFINITE_DISTANCE, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value()) << c.name;
            // An expected miss leaves nothing to read, and the assertion below would end the whole
            // test instead of this case.
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->transform->GetSceneObject().Name(), c.expected) << c.name;
    }
}

// One combination of the global setting and the option given with the call; the option wins unless
// it is UseGlobal.
struct TriggerQueryCase {
    bool globalSetting;
    QueryTriggerInteraction option;
    bool hitsTrigger;
};

TEST_F(QueryTest, TriggersAreMetAsTheOptionOrTheGlobalSettingSays) {
    Wall("Trigger", 5, Layers::DEFAULT, true);
    Wall("Solid", 10);
    EXPECT_TRUE(physics.QueriesHitTriggers()) << "on by default";
    // Collide is paired with a global false and Ignore with a global true, so the last two rows
    // would fail if the global setting overrode the option.
    const TriggerQueryCase cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, true},
        {false, QueryTriggerInteraction::UseGlobal, false},
        {false, QueryTriggerInteraction::Collide, true},
        {true, QueryTriggerInteraction::Ignore, false},
    };
    for (const TriggerQueryCase& c : cases) {
        Physics(world.Engine()).SetQueriesHitTriggers(c.globalSetting);
        // The setting was made through another temporary Physics object, so it has to be kept
        // outside that object to have effect here. The solid wall behind the trigger makes sure
        // that there is a hit either way.
        const auto hit = Physics(world.Engine()).Linecast({0, 0, 0}, {20, 0, 0}, Physics::DEFAULT_RAYCAST_LAYERS, c.option);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->transform->GetSceneObject().Name(), c.hitsTrigger ? "Trigger" : "Solid")
            << c.globalSetting << " " << static_cast<int>(c.option);
    }
}

TEST_F(QueryTest, CollidersHoldingTheOriginAreNotMet) {
    testing_support::AddSphere(world.Scene(), "Around", {0, 0, 0}, 1.0f);
    testing_support::AddBox(world.Scene(), "Box", {0.2f, 0, 0}, {1, 1, 1});
    SceneObject& room = world.CreateObject("Room");
    // A cube mesh of edge 3 reaches from -1.5 to 1.5, the hull below from -1.25 to 1.25. With the
    // sphere and the box, four kinds of shape enclose the origin.
    testing_support::SetCubeMesh(room.AddComponent<MeshCollider>(), 3.0f);
    SceneObject& hull = world.CreateObject("Hull");
    auto& convex = hull.AddComponent<MeshCollider>();
    testing_support::SetCubeMesh(convex, 2.5f);
    convex.SetConvex(true);
    Wall("Beyond", 5);
    const auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->transform->GetSceneObject().Name(), "Beyond");
    // From x = -5 the room's face at -1.5 comes before the hull at -1.25, the sphere at -1 and the
    // box at -0.3.
    const auto fromOutside = physics.Raycast({-5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(fromOutside.has_value());
    EXPECT_EQ(fromOutside->transform->GetSceneObject().Name(), "Room") << "met from outside";
}

TEST_F(QueryTest, HitOnABodysChildNamesTheChildTransformAndTheBody) {
    SceneObject& enemy = world.CreateObject("Enemy");
    enemy.GetTransform().SetPosition({5, 0, 0});
    auto& body = enemy.AddComponent<RigidBody>();
    body.SetIsKinematic(true);
    enemy.AddComponent<SphereCollider>();
    SceneObject& shield = world.CreateObject("Shield", &enemy.GetTransform());
    // The shield's centre is at x = 5 - 1 = 4 and it is 0.2 thick, which puts its near face at
    // 3.9, in front of the body's own sphere.
    shield.GetTransform().SetLocalPosition({-1, 0, 0});
    shield.AddComponent<BoxCollider>().SetSize({0.2f, 2, 2});
    const auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->transform, &shield.GetTransform()) << "the collider's own transform, not its body's";
    EXPECT_EQ(hit->rigidBody, &body);
    EXPECT_NEAR(hit->point.x, 3.9f, 1e-3f);

    shield.SetLayer(Layers::IGNORE_RAYCAST);
    // The changed layer is taken up by a step; after it the ray passes the shield and meets the
    // sphere, whose object kept its layer.
    world.StepSeconds(0.05f);
    const auto past = physics.Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->transform, &enemy.GetTransform()) << "a part's layer counts, not the body's";
}

TEST_F(QueryTest, CastsSeeMovesAtTheNextStepOrAfterSyncTransforms) {
    SceneObject& wall = Wall("Wall", 5);
    wall.GetTransform().SetPosition({0, 0, 50});
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}).has_value()) << "the pose of the last step";
    // Hands the moved transforms to the physics without advancing time, so the ray now misses the
    // wall at z = 50.
    physics.SyncTransforms();
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}).has_value());
    wall.GetTransform().SetPosition({8, 0, 0});
    world.StepSeconds(0.05f);
    const auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

TEST_F(QueryTest, MeshCollidersAreMet) {
    SceneObject& o = world.CreateObject("Mesh");
    o.GetTransform().SetPosition({6, 0, 0});
    testing_support::SetCubeMesh(o.AddComponent<MeshCollider>(), 2.0f);
    // Aimed off the centre of the face, where the diagonal between two triangles can run. The face
    // is at 6 - 1 = 5.
    const auto hit = physics.Raycast({0, 0.3f, 0.2f}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 5.0f, 1e-3f);
    EXPECT_LT(Vec3::Distance(hit->normal, {-1, 0, 0}), 1e-3f);
}

}  // namespace
