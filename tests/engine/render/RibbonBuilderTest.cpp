// Lines, trails and particles as camera-facing triangles.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RibbonBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::RibbonBuilder;
using engine::Vec3;

// A builder seen from in front of the origin, and the vertices it builds.
struct FromFront {
    // The add calls name no output, so what they build goes to the vector given here, which must
    // live as long as the builder is used. The eye at z = -10 with right +x and up +y looks along
    // +z.
    FromFront() { builder.Begin(vertices, {0, 0, -10}, Vec3::Right(), Vec3::Up()); }
    std::vector<engine::DrawVertex> vertices;
    RibbonBuilder builder;
};

TEST(RibbonBuilderTest, AStripFacesTheCameraWithItsWidthAndEachPointsColour) {
    FromFront front;
    const std::vector<Vec3> points = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    const std::vector<ColorRGBA> colors = {ColorRGBA::White(), ColorRGBA::Red(), ColorRGBA::Black()};
    front.builder.AddStrip(points, colors, 0.5f);
    const auto& v = front.vertices;
    ASSERT_EQ(v.size(), 12u) << "two segments, two triangles each";
    // Half of the 0.5 width goes to each side of the line, so each vertex lies at y = 0.25 or y =
    // -0.25.
    for (const auto& vertex : v) {
        // Seen from the front, a horizontal line widens up and down, not towards the camera.
        EXPECT_NEAR(std::fabs(vertex.position.y), 0.25f, 1e-5f);
        EXPECT_NEAR(vertex.position.z, 0.0f, 1e-5f);
    }
    // Vertex 0 sits at the first point, vertex 2 at the far end of the first segment and the last
    // vertex at the last point, so the three checks cover each point's colour.
    EXPECT_EQ(v[0].color, ColorRGBA::White());
    EXPECT_EQ(v[2].color, ColorRGBA::Red());
    EXPECT_EQ(v.back().color, ColorRGBA::Black());
}

TEST(RibbonBuilderTest, NothingIsBuiltForTooFewPointsOrNoWidth) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        float width;
    };
    const Case cases[] = {
        {"no points", {}, 1.0f},
        {"one point", {{1, 1, 1}}, 1.0f},
        {"no width", {{0, 0, 0}, {1, 0, 0}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FromFront front;
        // One colour for each point, so that the point count or the width is what leaves the
        // result empty, not a mismatch between the two lists.
        front.builder.AddStrip(c.points, std::vector<ColorRGBA>(c.points.size(), ColorRGBA::White()), c.width);
        EXPECT_TRUE(front.vertices.empty());
    }
}

TEST(RibbonBuilderTest, ALineUsesItsColourAndALineSeenEndOnStillHasWidth) {
    engine::LineRenderer line;
    line.SetPositionCount(2);
    // The line runs parallel to the view direction, so a cross product of the two is zero and
    // gives no side to widen towards. The width has to come from the camera's right instead, which
    // puts the vertices at x = 0.5 or x = -0.5.
    line.SetPosition(1, {0, 0, 5});  // straight away from the camera
    line.SetColor(ColorRGBA(0, 1, 0, 0.5f));
    line.SetWidth(1.0f);
    FromFront front;
    front.builder.AddLine(line);
    ASSERT_EQ(front.vertices.size(), 6u);
    for (const auto& vertex : front.vertices) {
        EXPECT_EQ(vertex.color, ColorRGBA(0, 1, 0, 0.5f));
        EXPECT_NEAR(std::fabs(vertex.position.x), 0.5f, 1e-5f) << "widened along the camera's right";
    }
}

TEST(RibbonBuilderTest, ATrailFadesFromItsStartColourAtTheHeadAndLeavesOutExpiredPoints) {
    testing_support::TestWorld world;
    auto& trail = world.Add<engine::TrailRenderer>("Trail");
    trail.SetTime(1.0f);
    trail.SetWidth(0.2f);
    trail.SetStartColor(ColorRGBA::White());
    trail.SetEndColor(ColorRGBA(1, 1, 1, 0));
    // Each step records one point at the new position, so three frames give points at x = 0, 1 and
    // 2.
    for (int i = 0; i < 3; ++i) {
        trail.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        world.StepFrame();
    }
    ASSERT_EQ(trail.Points().size(), 3u);
    const double now = engine::Time::TimeSinceStart();

    FromFront front;
    // The strip runs from the oldest point to the newest, so the front vertex is the faded tail
    // and the back vertex the head.
    front.builder.AddTrail(trail, now);
    ASSERT_EQ(front.vertices.size(), 12u);
    EXPECT_EQ(front.vertices.back().color, ColorRGBA::White()) << "the newest point is drawn in the start colour";
    EXPECT_LT(front.vertices.front().color.a, 1.0f) << "older points have faded";

    // Looked at later than the oldest point's time (as in a frame before the trail drops it):
    // the expired points are left out, not drawn past their end colour.
    FromFront later;
    // Point 1 is then 1.0001 s old against a lifetime of 1 s, and point 0 is older still, so both
    // have expired.
    later.builder.AddTrail(trail, trail.Points()[1].time + 1.0 + 1e-4);
    EXPECT_TRUE(later.vertices.empty()) << "one point left: no segment";
}

TEST(RibbonBuilderTest, EachParticleIsASquareOfItsSizeFacingTheCamera) {
    testing_support::TestWorld world;
    auto& spray = world.Add<engine::ParticleSystem>("Spray");
    spray.Play();
    // No frame has been stepped, so the particles must come from Play itself. That is also why
    // they still have their start size and colour.
    ASSERT_GT(spray.ParticleCount(), 0);
    FromFront front;
    front.builder.AddParticles(spray);
    ASSERT_EQ(front.vertices.size(), static_cast<std::size_t>(spray.ParticleCount()) * 6);
    // The squares are built in particle order, so the first six vertices belong to particle 0. Its
    // corners lie half a size away in both x and y, and at the same z because the camera's right
    // and up have no z part.
    const Vec3 first = spray.Particles()[0].position;
    for (int i = 0; i < 6; ++i) {
        const Vec3 offset = front.vertices[static_cast<std::size_t>(i)].position - first;
        EXPECT_NEAR(std::fabs(offset.x), spray.StartSize() * 0.5f, 1e-5f);
        EXPECT_NEAR(std::fabs(offset.y), spray.StartSize() * 0.5f, 1e-5f);
        EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
        EXPECT_EQ(front.vertices[static_cast<std::size_t>(i)].color, spray.StartColor());
    }
}

}  // namespace
