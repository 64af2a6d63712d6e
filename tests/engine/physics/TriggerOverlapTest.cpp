// Whether a trigger holds a shape is decided without Bullet's contact points: by closed forms for
// boxes, spheres and capsules at any rotation, GJK's distance for convex meshes, and Bullet's own
// tests for non-convex meshes. Each pair of shapes is placed touching, a hair apart and deep
// inside; the closed forms are also held against distances sampled point by point over many
// random placements.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/TriggerDispatcher.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::ContactRecorder;

namespace {

constexpr float HAIR = 1e-3f;
// Bullet rounds a box's edges and corners by its margin where spheres and capsules meet it, as
// solids do: 0.04 for every box here.
constexpr float MARGIN = 0.04f;
const float ROOT2 = std::sqrt(2.0f);
const float ROOT3 = std::sqrt(3.0f);

BoxCollider& AddBoxTo(SceneObject& o, Vec3 size, bool trigger) {
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}
SphereCollider& AddSphereTo(SceneObject& o, float radius, bool trigger) {
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return sphere;
}
CapsuleCollider& AddCapsuleTo(SceneObject& o, float radius, float height, int axis, bool trigger) {
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetDirection(axis);
    capsule.SetIsTrigger(trigger);
    return capsule;
}
MeshCollider& AddCubeMeshTo(SceneObject& o, float size, bool convex, bool trigger) {
    auto& mesh = o.AddComponent<MeshCollider>();
    testing_support::SetCubeMesh(mesh, size);
    mesh.SetConvex(convex);
    mesh.SetIsTrigger(trigger);
    return mesh;
}

// "Fixed" stands at the origin; "Mover" carries a kinematic body (so that the pair reports) and is
// placed along `direction` at a distance from the origin: `touching` where the two surfaces meet,
// `deep` well inside. Either may be the trigger.
struct OverlapCase {
    const char* name;
    std::function<void(SceneObject& fixed)> fixed;
    std::function<void(SceneObject& mover)> mover;
    Vec3 direction;
    float touching;
    float deep;
    // Where a turn, a root or a box's margin makes the touching place inexact in floats, it is
    // tried this much inside.
    float inexact = 0.0f;
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

const OverlapCase OVERLAP_CASES[] = {
    {"SphereInSphere",
     [](SceneObject& f) { AddSphereTo(f, 1, true); },
     [](SceneObject& m) { AddSphereTo(m, 0.5f, false); },
     {1, 0, 0},
     1.5f,
     0.0f},
    {"CapsuleBesideSphere",
     [](SceneObject& f) { AddSphereTo(f, 1, true); },
     [](SceneObject& m) { AddCapsuleTo(m, 0.5f, 3, CapsuleCollider::Y_AXIS, false); },
     {1, 0, 0},
     1.5f,
     0.5f},
    {"CapsuleEndOnToSphere",
     [](SceneObject& f) { AddSphereTo(f, 1, true); },
     [](SceneObject& m) { AddCapsuleTo(m, 0.5f, 3, CapsuleCollider::Y_AXIS, false); },
     {0, 1, 0},
     2.5f,
     1.0f},
    {"SphereAtBoxFace",
     [](SceneObject& f) {
         AddBoxTo(f, {2, 2, 2}, true);
     },
     [](SceneObject& m) { AddSphereTo(m, 0.5f, false); },
     {1, 0, 0},
     1.5f,
     0.0f,
     1e-5f},
    {"SphereAtBoxCorner",
     [](SceneObject& f) {
         AddBoxTo(f, {2, 2, 2}, true);
     },
     [](SceneObject& m) { AddSphereTo(m, 0.5f, false); }, Vec3(1, 1, 1).Normalized(), ROOT3*(1 - MARGIN) + MARGIN + 0.5f, 0.0f, 1e-5f},
    {"TriggerSphereIntoSolidBox",
     [](SceneObject& f) {
         AddBoxTo(f, {2, 2, 2}, false);
     },
     [](SceneObject& m) { AddSphereTo(m, 0.25f, true); },
     {-1, 0, 0},
     1.25f,
     0.0f,
     1e-5f},
    // A sight volume and a body walking into it, from the side and from above.
    {"CapsuleIntoBoxSide",
     [](SceneObject& f) {
         AddBoxTo(f, {14, 8, 4}, true);
     },
     [](SceneObject& m) { AddCapsuleTo(m, 0.5f, 2, CapsuleCollider::Y_AXIS, false); },
     {1, 0, 0},
     7.5f,
     0.0f,
     1e-5f},
    {"CapsuleOntoBoxTop",
     [](SceneObject& f) {
         AddBoxTo(f, {14, 8, 4}, true);
     },
     [](SceneObject& m) { AddCapsuleTo(m, 0.5f, 2, CapsuleCollider::Y_AXIS, false); },
     {0, 1, 0},
     5.0f,
     0.0f,
     1e-5f},
    {"CapsuleAcrossBoxEdge",
     [](SceneObject& f) {
         AddBoxTo(f, {2, 2, 2}, true);
     },
     [](SceneObject& m) { AddCapsuleTo(m, 0.5f, 4, CapsuleCollider::Z_AXIS, false); }, Vec3(1, 1, 0).Normalized(),
     ROOT2*(1 - MARGIN) + MARGIN + 0.5f, 0.0f, 1e-5f},
    {"CapsuleIntoTurnedBox",
     [](SceneObject& f) {
         f.GetTransform().SetEulerAngles({0, 30, 0});
         AddBoxTo(f, {2, 2, 2}, true);
     },
     [](SceneObject& m) { AddCapsuleTo(m, 0.5f, 2, CapsuleCollider::Y_AXIS, false); }, Quat::Euler(0, 30, 0) * Vec3(1, 0, 0), 1.5f, 0.0f,
     1e-5f},
    {"CapsuleBesideCapsule",
     [](SceneObject& f) { AddCapsuleTo(f, 0.5f, 2, CapsuleCollider::Y_AXIS, true); },
     [](SceneObject& m) { AddCapsuleTo(m, 0.5f, 2, CapsuleCollider::Y_AXIS, false); },
     {1, 0, 0},
     1.0f,
     0.0f},
    {"CapsuleAcrossCapsule",
     [](SceneObject& f) { AddCapsuleTo(f, 0.5f, 4, CapsuleCollider::X_AXIS, true); },
     [](SceneObject& m) { AddCapsuleTo(m, 0.5f, 4, CapsuleCollider::Z_AXIS, false); },
     {0, 1, 0},
     1.0f,
     0.0f},
    {"BoxAgainstBox",
     [](SceneObject& f) {
         AddBoxTo(f, {2, 2, 2}, true);
     },
     [](SceneObject& m) {
         AddBoxTo(m, {2, 2, 2}, false);
     },
     {1, 0, 0},
     2.0f,
     0.0f},
    {"TurnedBoxEdgeAgainstBox",
     [](SceneObject& f) {
         AddBoxTo(f, {2, 2, 2}, true);
     },
     [](SceneObject& m) {
         m.GetTransform().SetEulerAngles({0, 45, 0});
         AddBoxTo(m, {2, 2, 2}, false);
     },
     {1, 0, 0},
     1.0f + ROOT2,
     0.0f,
     1e-5f},
    // Convex meshes are hulls grown by a thousandth for GJK; non-convex ones keep Bullet's
    // tests by triangle, which see the surface only (deep inside a closed mesh is not in it).
    {"SphereAgainstConvexMesh",
     [](SceneObject& f) { AddCubeMeshTo(f, 2, true, true); },
     [](SceneObject& m) { AddSphereTo(m, 0.5f, false); },
     {1, 0, 0},
     1.501f,
     0.0f,
     1e-5f},
    {"BoxAgainstConvexMesh",
     [](SceneObject& f) { AddCubeMeshTo(f, 2, true, true); },
     [](SceneObject& m) {
         AddBoxTo(m, {2, 2, 2}, false);
     },
     {0, 1, 0},
     2.001f,
     0.0f,
     1e-5f},
    {"SphereAgainstMeshSurface",
     [](SceneObject& f) { AddCubeMeshTo(f, 2, false, true); },
     [](SceneObject& m) { AddSphereTo(m, 0.5f, false); },
     {1, 0, 0},
     1.5f,
     1.0f,
     1e-5f},
};

class TriggerOverlap : public ::testing::TestWithParam<OverlapCase> {
protected:
    // The entries the mover's object is told of in the first step with the two at `distance`.
    std::vector<std::string> EntriesAt(float distance) {
        const OverlapCase& c = GetParam();
        testing_support::TestWorld world;
        c.fixed(world.CreateObject("Fixed"));
        SceneObject& mover = world.CreateObject("Mover");
        mover.GetTransform().SetPosition(c.direction * distance);
        mover.AddComponent<RigidBody>().SetIsKinematic(true);
        c.mover(mover);
        auto& log = mover.AddComponent<ContactRecorder>();
        PhysicsWorld::Of(world.Engine()).FixedStep(0.02f);
        return log.triggers;
    }
};

TEST_P(TriggerOverlap, TouchingAndInsideEnterAHairApartDoesNot) {
    const OverlapCase& c = GetParam();
    const std::vector<std::string> entered{"Fixed"};
    EXPECT_EQ(EntriesAt(c.touching - c.inexact), entered) << "touching";
    EXPECT_EQ(EntriesAt(c.touching + HAIR), std::vector<std::string>{}) << "a hair apart";
    EXPECT_EQ(EntriesAt(c.deep), entered) << "deep inside";
}

INSTANTIATE_TEST_SUITE_P(ShapePairs, TriggerOverlap, ::testing::ValuesIn(OVERLAP_CASES),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

class TriggerStay : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());

    // A kinematic sphere of radius 0.5 and a trigger box of 2 × 2 × 2 at the origin.
    ContactRecorder& SphereAndBox() {
        testing_support::AddBox(world.Scene(), "Zone", {0, 0, 0}, {2, 2, 2}, true);
        SceneObject& mover = testing_support::AddBodySphere(world.Scene(), "Mover", {-5, 0, 0}, 0.5f, true);
        return mover.AddComponent<ContactRecorder>();
    }
    void StepAt(SceneObject& mover, Vec3 position) {
        mover.GetTransform().SetPosition(position);
        physics.FixedStep(0.02f);
    }
};

// Out by less than the pair's breaking distance (about 2 cm for this sphere) is still in; out by
// more and back is a new entry.
TEST_F(TriggerStay, LeavingByAHairIsStayingLeavingFurtherIsLeaving) {
    ContactRecorder& log = SphereAndBox();
    SceneObject& mover = log.GetSceneObject();
    StepAt(mover, {0, 0, 0});
    StepAt(mover, {-1.5f - HAIR, 0, 0});
    StepAt(mover, {0, 0, 0});
    EXPECT_EQ(log.triggers.size(), 1u);
    StepAt(mover, {-1.6f, 0, 0});
    StepAt(mover, {0, 0, 0});
    EXPECT_EQ(log.triggers.size(), 2u);
}

// Through the trigger and out at its far side, then back: it left, so coming back is an entry,
// however straight its path (Bullet's contact point from the entry face would keep it "in").
TEST_F(TriggerStay, PassingThroughAndComingBackIsANewEntry) {
    ContactRecorder& log = SphereAndBox();
    SceneObject& mover = log.GetSceneObject();
    for (float x = -2.0f; x <= 1.6f; x += 0.2f) StepAt(mover, {x, 0, 0});
    StepAt(mover, {1.55f, 0, 0});  // 5 cm beyond the far face, within the broadphase's boxes
    StepAt(mover, {1.2f, 0, 0});
    EXPECT_EQ(log.triggers.size(), 2u);
}

// A dynamic body asleep inside a static trigger is left as it was, as Bullet leaves a sleeping
// pair: woken, it is still inside, which is no new entry.
TEST_F(TriggerStay, ASleepingBodyStaysInside) {
    testing_support::AddBox(world.Scene(), "Ground", {0, -0.5f, 0}, {20, 1, 20});
    testing_support::AddBox(world.Scene(), "Zone", {0, 1, 0}, {4, 4, 4}, true);
    SceneObject& crate = testing_support::AddBodySphere(world.Scene(), "Crate", {0, 0.5f, 0}, 0.5f, false);
    auto& log = crate.AddComponent<ContactRecorder>();
    auto& body = *crate.GetComponent<RigidBody>();
    for (int i = 0; i < 300 && !body.IsSleeping(); ++i) physics.FixedStep(0.02f);
    ASSERT_TRUE(body.IsSleeping());
    for (int i = 0; i < 10; ++i) physics.FixedStep(0.02f);
    body.WakeUp();
    for (int i = 0; i < 10; ++i) physics.FixedStep(0.02f);
    EXPECT_EQ(log.triggers, std::vector<std::string>{"Zone"});
}

// Each part of a body made of several is its own side of a trigger pair.
TEST_F(TriggerStay, EachPartOfABodyEntersOnItsOwn) {
    SceneObject& body = world.CreateObject("Body");
    body.AddComponent<RigidBody>().SetIsKinematic(true);
    for (const auto& [name, x] : {std::pair{"Left", -2.0f}, std::pair{"Right", 2.0f}}) {
        SceneObject& part = world.CreateObject(name, &body.GetTransform());
        part.GetTransform().SetLocalPosition({x, 0, 0});
        AddBoxTo(part, {1, 1, 1}, false);
    }
    SceneObject& zone = testing_support::AddBox(world.Scene(), "Zone", {2, 3, 0}, {1, 1, 1}, true);
    auto& log = zone.AddComponent<ContactRecorder>();
    physics.FixedStep(0.02f);
    StepAt(zone, {2, 0.5f, 0});
    EXPECT_EQ(log.triggers, std::vector<std::string>{"Right"});
    StepAt(zone, {-2, 0.5f, 0});
    EXPECT_EQ(log.triggers, (std::vector<std::string>{"Right", "Left"}));
}

// ---- The closed forms against distances sampled point by point ----

float RandomIn(float low, float high) { return Random::Range(low, high); }

Vec3 RandomPoint(float spread) { return {RandomIn(-spread, spread), RandomIn(-spread, spread), RandomIn(-spread, spread)}; }

Quat RandomTurn() { return Quat::Euler(RandomIn(-180, 180), RandomIn(-180, 180), RandomIn(-180, 180)); }

// A box, a sphere or a capsule along any axis, placed and turned anyhow near the origin.
struct Placed {
    std::unique_ptr<btConvexShape> shape;
    btTransform pose;
    Vec3 core;  // a box's half size within its margin, which rounds it for spheres and capsules
    float margin = 0.0f;
    Segment axis;         // a sphere's (a point) or a capsule's
    float radius = 0.0f;  // a sphere's or a capsule's
    bool box = false;
};

Placed RandomShape(int kind) {
    Placed p;
    p.pose = internal::ToBt(RandomPoint(1.5f), RandomTurn());
    if (kind == 0) {
        p.box = true;
        auto box = std::make_unique<btBoxShape>(btVector3(RandomIn(0.1f, 2), RandomIn(0.1f, 2), RandomIn(0.1f, 2)));
        p.core = internal::FromBt(box->getHalfExtentsWithoutMargin());
        p.margin = box->getMargin();
        p.shape = std::move(box);
        return p;
    }
    p.radius = RandomIn(0.05f, 1);
    const float cylinder = kind == 1 ? 0.0f : RandomIn(0, 3);
    const int axis = Random::Range(0, 3);
    Vec3 along;
    if (axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(p.radius, cylinder), along = {1, 0, 0};
    if (axis == 1) p.shape = std::make_unique<btCapsuleShape>(p.radius, cylinder), along = {0, 1, 0};
    if (axis == 2) p.shape = std::make_unique<btCapsuleShapeZ>(p.radius, cylinder), along = {0, 0, 1};
    if (kind == 1) p.shape = std::make_unique<btSphereShape>(p.radius);
    p.axis.a = internal::FromBt(p.pose * internal::ToBt(along * (-cylinder / 2)));
    p.axis.b = internal::FromBt(p.pose * internal::ToBt(along * (cylinder / 2)));
    return p;
}

// To the box of half size `half`; signed: less than zero inside, by the depth below the nearest face.
float PointToBox(const Placed& box, Vec3 half, Vec3 point) {
    const Vec3 local = internal::FromBt(box.pose.invXform(internal::ToBt(point)));
    const Vec3 beyond{std::fabs(local.x) - half.x, std::fabs(local.y) - half.y, std::fabs(local.z) - half.z};
    const float deepest = std::max({beyond.x, beyond.y, beyond.z});
    if (deepest <= 0.0f) return deepest;
    return Vec3(std::max(beyond.x, 0.0f), std::max(beyond.y, 0.0f), std::max(beyond.z, 0.0f)).Magnitude();
}

// The least of `distance` at points spread evenly along the segment.
template <class Distance>
float AlongSegment(Segment s, Distance&& distance) {
    constexpr int SAMPLES = 1000;
    float least = INFINITY;
    for (int i = 0; i <= SAMPLES; ++i) least = std::min(least, distance(Vec3::Lerp(s.a, s.b, static_cast<float>(i) / SAMPLES)));
    return least;
}

// Boxes apart are nearest at a point of an edge of one or the other; boxes that overlap have an
// edge of one in the other (or one holds the other whole). Two boxes meet sharp.
float BoxEdgesTo(const Placed& from, const Placed& to) {
    const Vec3 fromHalf = from.core + Vec3::One() * from.margin;
    const Vec3 toHalf = to.core + Vec3::One() * to.margin;
    float least = INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        for (int axis = 0; axis < 3; ++axis) {
            if (corner & (1 << axis)) continue;
            auto at = [&](int c) {
                const Vec3 local{(c & 1) ? fromHalf.x : -fromHalf.x, (c & 2) ? fromHalf.y : -fromHalf.y,
                                 (c & 4) ? fromHalf.z : -fromHalf.z};
                return internal::FromBt(from.pose * internal::ToBt(local));
            };
            const Segment edge{at(corner), at(corner | (1 << axis))};
            least = std::min(least, AlongSegment(edge, [&](Vec3 p) { return PointToBox(to, toHalf, p); }));
        }
    }
    return least;
}

float SampledGap(const Placed& a, const Placed& b) {
    if (a.box && b.box) return std::min(BoxEdgesTo(a, b), BoxEdgesTo(b, a));
    if (a.box) {
        return AlongSegment(b.axis, [&](Vec3 p) { return std::max(PointToBox(a, a.core, p), 0.0f); }) - a.margin - b.radius;
    }
    return AlongSegment(a.axis, [&](Vec3 p) { return Vec3::Distance(p, ShapeMath::ClosestPointOnSegment(b.axis, p)); }) - a.radius -
           b.radius;
}

TEST(ShapeGapTest, AgreesWithSampledDistancesOverRandomPlacements) {
    Random::Seed(7);
    const char* const names[] = {"box", "sphere", "capsule"};
    for (int kindA = 0; kindA < 3; ++kindA) {
        for (int kindB = kindA; kindB < 3; ++kindB) {
            SCOPED_TRACE(std::string(names[kindA]) + " and " + names[kindB]);
            int apart = 0;
            int overlapping = 0;
            for (int i = 0; i < 1000; ++i) {
                const Placed a = RandomShape(kindA);
                const Placed b = RandomShape(kindB);
                const float gap = internal::ShapeGapOf(*a.shape, a.pose, *b.shape, b.pose);
                const float sampled = SampledGap(a, b);
                if (std::fabs(sampled) < 5e-3f) continue;  // too close to call between samples
                if (sampled > 0.0f) {
                    ++apart;
                    // Two boxes get a lower bound that is exact wherever a face separates them.
                    if (a.box && b.box) {
                        ASSERT_LE(gap, sampled + 1e-4f) << "placement " << i;
                        ASSERT_GT(gap, 0.0f) << "placement " << i;
                    } else {
                        ASSERT_NEAR(gap, sampled, 1e-4f) << "placement " << i;
                    }
                } else {
                    ++overlapping;
                    ASSERT_LE(gap, 0.0f) << "placement " << i;
                }
            }
            EXPECT_GT(apart, 100);
            EXPECT_GT(overlapping, 100);
        }
    }
}

}  // namespace
