// The CPU side of the drawing: matrices and the built-in meshes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/gl/Matrix4.h"
#include "engine/render/gl/MeshData.h"

namespace {

using engine::Quat;
using engine::Vec3;
using engine::gl::Matrix4;
using engine::gl::MeshData;

TEST(ProjectionTest, PointsInFrontLandInsideClipSpaceAndKeepLeftRightAndDepthOrder) {
    // A camera at z = -10 looking along +z (the content's forward), like the test scene's.
    const Matrix4 viewProjection = Matrix4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f) * Matrix4::View({0, 0, -10}, Quat::Identity());
    const Vec3 centre = viewProjection.TransformPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    EXPECT_GT(viewProjection.TransformPoint({2, 0, 0}).x, 0.0f) << "world right stays screen right";
    EXPECT_GT(viewProjection.TransformPoint({0, 2, 0}).y, 0.0f) << "world up stays screen up";
    EXPECT_LT(viewProjection.TransformPoint({0, 0, -5}).z, centre.z) << "nearer points have smaller depth";
    // The clip planes map to the ends of the depth range.
    EXPECT_NEAR(viewProjection.TransformPoint({0, 0, -9.7f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(viewProjection.TransformPoint({0, 0, 90.0f}).z, 1.0f, 1e-4f);

    // Turned to look along +x, a point on +x is in the middle of the picture.
    const Matrix4 turned = Matrix4::Perspective(60.0f, 1.0f, 0.3f, 100.0f) * Matrix4::View({0, 0, 0}, Quat::Euler(0, 90, 0));
    const Vec3 ahead = turned.TransformPoint({5, 0, 0});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
}

TEST(ProjectionTest, PoseScalesRotatesThenMoves) {
    const Matrix4 pose = Matrix4::Pose({1, 2, 3}, Quat::Euler(0, 90, 0), {2, 1, 1});
    // Local +x scaled to 2, turned a quarter about y (to -z), then moved.
    EXPECT_EQ(pose.TransformPoint({1, 0, 0}), Vec3(1, 2, 1));
    EXPECT_EQ((Matrix4::Identity() * pose).TransformPoint({0, 1, 0}), Vec3(1, 3, 3));
}

struct ShapeCase {
    const char* name;
    engine::MeshShape shape;
    Vec3 extent;  // half size along each axis
};

TEST(MeshDataTest, BuiltInShapesHaveTheirSizesUnitNormalsAndValidTriangles) {
    const ShapeCase cases[] = {
        {"box", engine::MeshShape::Box, {0.5f, 0.5f, 0.5f}},
        {"sphere", engine::MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
        {"capsule", engine::MeshShape::Capsule, {0.5f, 1.0f, 0.5f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData mesh = MeshData::Of(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        Vec3 high(-1e9f, -1e9f, -1e9f);
        Vec3 low(1e9f, 1e9f, 1e9f);
        for (const auto& v : mesh.vertices) {
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f);
            // Normals point outwards: away from the centre line of the shape.
            const Vec3 core(0, std::clamp(v.position.y, -(c.extent.y - 0.5f), c.extent.y - 0.5f), 0);
            EXPECT_GT(Vec3::Dot(v.normal, v.position - core), 0.0f);
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z)};
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        }
        EXPECT_EQ(high, c.extent);
        EXPECT_EQ(low, -c.extent);
        for (std::uint16_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
    }
}

}  // namespace
