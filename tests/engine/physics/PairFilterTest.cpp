// The layer matrix settles a pair in the broadphase: Bullet's proxies carry each object's layer
// bit and the layers it collides with, and two objects whose layers ignore each other never form
// a pair, however much they overlap.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldCore.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float STEP = 0.02f;
constexpr int LAYER_A = 12;
constexpr int LAYER_B = 13;

struct PairCase {
    const char* name;
    int firstLayer;
    int secondLayer;
    int ignoreA;  // the pair of layers set to ignore each other; -1 for none
    int ignoreB;
    bool paired;
};

void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

const PairCase PAIR_CASES[] = {
    {"NothingIgnored", LAYER_A, LAYER_B, -1, -1, true},
    {"TheirLayersIgnoreEachOther", LAYER_A, LAYER_B, LAYER_A, LAYER_B, false},
    {"OneLayerThatIgnoresItself", LAYER_A, LAYER_A, LAYER_A, LAYER_A, false},  // bullets among bullets
    {"AnotherPairIgnored", LAYER_A, LAYER_B, LAYER_A, LAYER_A, true},
    {"TopLayer", 31, LAYER_B, 31, LAYER_B, false},  // the sign bit of Bullet's int masks
};

class LayerPairFilter : public ::testing::TestWithParam<PairCase> {};

TEST_P(LayerPairFilter, IgnoredLayersFormNoBroadphasePair) {
    const PairCase& c = GetParam();
    testing_support::TestWorld world;
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());
    if (c.ignoreA >= 0) physics.IgnoreLayerCollision(c.ignoreA, c.ignoreB);
    // Two kinematic trigger spheres on top of each other: a pair that reports, layers allowing.
    testing_support::AddBodySphere(world.Scene(), "First", {0, 0, 0}, 0.5f, true, true).SetLayer(c.firstLayer);
    testing_support::AddBodySphere(world.Scene(), "Second", {0.1f, 0, 0}, 0.5f, true, true).SetLayer(c.secondLayer);
    physics.Step(STEP);  // the layers set after adding are taken up here

    const std::vector<ContactReport> reports = physics.Step(STEP);
    btCollisionWorld& bullet = internal::WorldCore::Of(physics).Bullet();
    const btCollisionObjectArray& objects = bullet.getCollisionObjectArray();
    ASSERT_EQ(objects.size(), 2);
    for (int i = 0; i < objects.size(); ++i) {
        const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        const int layer = i == 0 ? c.firstLayer : c.secondLayer;
        EXPECT_EQ(static_cast<unsigned>(proxy->m_collisionFilterGroup), 1u << layer);
        EXPECT_EQ(static_cast<unsigned>(proxy->m_collisionFilterMask), physics.CollisionMask(layer));
    }
    EXPECT_EQ(bullet.getPairCache()->getNumOverlappingPairs(), c.paired ? 1 : 0);
    // The first step reported the overlap if there was one; it lasts, so nothing new begins.
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerPairFilter, ::testing::ValuesIn(PAIR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A change of the matrix reaches pairs already formed: ignored, the pair goes; allowed again,
// it forms anew and its overlap is a new entry.
TEST(LayerPairFilter, MatrixChangesReachFormedPairs) {
    testing_support::TestWorld world;
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());
    testing_support::AddBodySphere(world.Scene(), "First", {0, 0, 0}, 0.5f, true, true).SetLayer(LAYER_A);
    testing_support::AddBodySphere(world.Scene(), "Second", {0.1f, 0, 0}, 0.5f, true, true).SetLayer(LAYER_B);
    btCollisionWorld& bullet = internal::WorldCore::Of(physics).Bullet();
    EXPECT_EQ(physics.Step(STEP).size(), 1u);

    physics.IgnoreLayerCollision(LAYER_A, LAYER_B);
    EXPECT_TRUE(physics.Step(STEP).empty());
    EXPECT_EQ(bullet.getPairCache()->getNumOverlappingPairs(), 0);

    physics.IgnoreLayerCollision(LAYER_A, LAYER_B, false);
    EXPECT_EQ(physics.Step(STEP).size(), 1u);
    EXPECT_EQ(bullet.getPairCache()->getNumOverlappingPairs(), 1);
}

}  // namespace
