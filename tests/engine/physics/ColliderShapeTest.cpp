// Closest points and bounds of every collider shape, placed, turned and scaled.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Pairs a shape with a query point. For a point inside the shape the expected answer is the query
// itself, not the nearest spot on the surface.
struct ClosestPointCase {
    const char* name;
    // A function rather than a collider, because the table is filled before any test has a scene
    // to build in.
    std::function<Collider&(Scene&)> build;
    Vec3 query;
    Vec3 expected;
};

void PrintTo(const ClosestPointCase& c, std::ostream* out) { *out << c.name; }

// An object at `position`, turned and scaled, carrying T.
template <class T>
T& Placed(Scene& scene, Vec3 position, Quat rotation = Quat::Identity(), Vec3 scale = Vec3::One()) {
    SceneObject& o = scene.CreateObject(TypeRegistry::NameOf<T>());
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetRotation(rotation);
    // The object has no parent, so the local scale is also its scale in the world. The collider is
    // added last, onto a transform that is already in place.
    o.GetTransform().SetLocalScale(scale);
    return o.AddComponent<T>();
}

// Scale 2 times size 1 gives a width of 2 around x = 10, so the faces are at x = 9 and x = 11.
Collider& ScaledBox(Scene& s) {
    auto& box = Placed<BoxCollider>(s, {10, 0, 0}, Quat::Identity(), {2, 1, 1});
    box.SetSize({1, 2, 2});  // 2 × 2 × 2 in the world
    return box;
}
// Turned by 45 degrees about y, the cube points a vertical edge, not a face, along +x.
Collider& TurnedBox(Scene& s) {
    auto& box = Placed<BoxCollider>(s, {0, 0, 0}, Quat::Euler(0, 45, 0));
    box.SetSize({2, 2, 2});
    return box;
}
// The uneven scale acts in two ways: the centre's offset is scaled per axis, the radius by the
// largest axis, so the shape stays a sphere.
Collider& OffsetSphere(Scene& s) {
    auto& sphere = Placed<SphereCollider>(s, {0, 0, 0}, Quat::Identity(), {1, 3, 1});
    sphere.SetCenter({0, 1, 0});  // at y 3 in the world
    sphere.SetRadius(1.0f);       // the largest axis scale: radius 3
    return sphere;
}
// The height includes both caps: half of 6 less the radius 1 puts the cap centres at 2 and the
// tips at x = ±3.
Collider& CapsuleAlongX(Scene& s) {
    auto& capsule = Placed<CapsuleCollider>(s, {0, 0, 0});
    capsule.SetDirection(CapsuleCollider::X_AXIS);
    capsule.SetRadius(1.0f);
    capsule.SetHeight(6.0f);  // caps centred at x = ±2
    return capsule;
}
// A side of 2 around the origin, so the faces are at ±1. The convex flag is set after the mesh
// data.
Collider& ConvexCube(Scene& s) {
    auto& mesh = Placed<MeshCollider>(s, {0, 0, 0});
    testing_support::SetCubeMesh(mesh, 2.0f);
    mesh.SetConvex(true);
    return mesh;
}
// The same cube without a SetConvex call and raised to y = 5, so its faces in y are at 4 and 6.
Collider& ClosedCubeMesh(Scene& s) {
    auto& mesh = Placed<MeshCollider>(s, {0, 5, 0});
    testing_support::SetCubeMesh(mesh, 2.0f);
    return mesh;
}

// Distance from the centre of a square of side 2 to its corner, √(1 + 1). It has to stand above
// both tables, which read it while they are being initialised.
const float HALF_DIAGONAL = std::sqrt(2.0f);

// In BoxOutsideCorner each coordinate is clamped on its own: (14, 5, -5) becomes (11, 1, -1). In
// CapsuleSide the nearest point of the axis is (1, 0, 0), and one radius towards the query gives
// (1, 1, 0). SphereInside lies √3, about 1.73, from the centre at (0, 3, 0), well within the
// radius of 3.
const ClosestPointCase CLOSEST_POINT_CASES[] = {
    {"BoxOutsideFace", ScaledBox, {14, 0.5f, 0}, {11, 0.5f, 0}},
    {"BoxOutsideCorner", ScaledBox, {14, 5, -5}, {11, 1, -1}},
    {"BoxInside", ScaledBox, {10.5f, 0.5f, 0.5f}, {10.5f, 0.5f, 0.5f}},
    {"TurnedBoxTowardsAnEdge", TurnedBox, {5, 0, 0}, {HALF_DIAGONAL, 0, 0}},
    {"SphereOutside", OffsetSphere, {0, 3, 10}, {0, 3, 3}},
    {"SphereInside", OffsetSphere, {1, 2, 1}, {1, 2, 1}},
    {"CapsuleSide", CapsuleAlongX, {1, 5, 0}, {1, 1, 0}},
    {"CapsuleCap", CapsuleAlongX, {10, 0, 0}, {3, 0, 0}},
    {"CapsuleInside", CapsuleAlongX, {2.5f, 0.2f, 0}, {2.5f, 0.2f, 0}},
    {"ConvexMeshFace", ConvexCube, {0, 0, 4}, {0, 0, 1}},
    {"ConvexMeshCorner", ConvexCube, {3, 3, 3}, {1, 1, 1}},
    {"ConvexMeshInside", ConvexCube, {0.2f, -0.3f, 0.5f}, {0.2f, -0.3f, 0.5f}},
    {"MeshSurfaceFace", ClosedCubeMesh, {0, 5, -7}, {0, 5, -1}},
    {"MeshSurfaceInside", ClosedCubeMesh, {0.5f, 5.5f, 0.5f}, {0.5f, 5.5f, 0.5f}},
};

// Every case gets a new world, so shapes built by earlier cases cannot be in the way.
class ClosestPoint : public ::testing::TestWithParam<ClosestPointCase> {
protected:
    testing_support::TestWorld world;
};

TEST_P(ClosestPoint, IsOnTheSurfaceOrThePositionItself) {
    Collider& collider = GetParam().build(world.Scene());
    const Vec3 found = collider.ClosestPoint(GetParam().query);
    // Compared by distance, as the turned and round shapes do not give exact floats. The limit is
    // wider than the 1e-4 used for the bounds.
    EXPECT_LT(Vec3::Distance(found, GetParam().expected), 2e-3f) << found;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosestPoint, ::testing::ValuesIn(CLOSEST_POINT_CASES),
                         [](const ::testing::TestParamInfo<ClosestPointCase>& info) { return std::string(info.param.name); });

// Uses the same builders as the closest-point cases, so a change to one of them has to be carried
// into both tables.
struct BoundsCase {
    const char* name;
    std::function<Collider&(Scene&)> build;
    Vec3 min;
    Vec3 max;
};

void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.name; }

// The boxes are expected to be tight. The sphere with centre y = 3 and radius 3 spans 0 to 6, and
// the turned box grows to √2 in x and z but keeps 1 in y, the axis it turns about.
const BoundsCase BOUNDS_CASES[] = {
    {"ScaledBox", ScaledBox, {9, -1, -1}, {11, 1, 1}},
    {"TurnedBox", TurnedBox, {-HALF_DIAGONAL, -1, -HALF_DIAGONAL}, {HALF_DIAGONAL, 1, HALF_DIAGONAL}},
    {"OffsetSphere", OffsetSphere, {-3, 0, -3}, {3, 6, 3}},
    {"CapsuleAlongX", CapsuleAlongX, {-3, -1, -1}, {3, 1, 1}},
    {"Mesh", ClosedCubeMesh, {-1, 4, -1}, {1, 6, 1}},
};

class ColliderBounds : public ::testing::TestWithParam<BoundsCase> {
protected:
    testing_support::TestWorld world;
};

// Both corners are compared, so bounds that are too large fail just like bounds that cut into the
// shape.
TEST_P(ColliderBounds, EncloseTheShapeInTheWorld) {
    const Bounds bounds = GetParam().build(world.Scene()).Bounds();
    EXPECT_LT(Vec3::Distance(bounds.Min(), GetParam().min), 1e-4f) << bounds.Min();
    EXPECT_LT(Vec3::Distance(bounds.Max(), GetParam().max), 1e-4f) << bounds.Max();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColliderBounds, ::testing::ValuesIn(BOUNDS_CASES),
                         [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

class MeshColliderTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

// The seven indices split into 0 1 2, then 0 7 1, then a lone 2. Only the first group is usable,
// and the mesh must go on working with it.
TEST_F(MeshColliderTest, BadTrianglesAreLeftOutWithAnError) {
    auto& mesh = Placed<MeshCollider>(world.Scene(), {0, 0, 0});
    // One good triangle in the plane z = 0, one naming vertex 7 of 3, and a loose index.
    mesh.SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 7, 1, 2});
    EXPECT_TRUE(world.LogContains(LogType::Error, "name missing vertices"));
    // (0, 0, 0) lies inside the good triangle, which shows that this triangle was kept when the
    // others were dropped.
    EXPECT_LT(Vec3::Distance(mesh.ClosestPoint({0, 0, 3}), {0, 0, 0}), 1e-4f);
    world.StepSeconds(0.1f);  // the world builds and steps it without reading past the arrays
}

// With no triangles there is no nearest surface point, so the answer is the object's own position.
// The ball is put at the same spot to have the world step with the two together.
TEST_F(MeshColliderTest, EmptyMeshIsHarmless) {
    auto& mesh = Placed<MeshCollider>(world.Scene(), {2, 0, 0});
    testing_support::AddBodySphere(world.Scene(), "Ball", {2, 0, 0}, 0.5f, false);
    world.StepSeconds(0.2f);
    EXPECT_EQ(mesh.ClosestPoint({5, 5, 5}), Vec3(2, 0, 0));
}

}  // namespace
