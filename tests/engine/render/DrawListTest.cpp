// What a frame would draw, read from its draw list as the window's backend reads it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/TrailRenderer.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::DrawItem;
using engine::DrawList;
using engine::Vec3;
using testing_support::TestWorld;

// On the z axis, so a thing at (0, 0, z) is z + 10 away: 5, 10 and 15 for the panes at -5, 0 and
// 5.
const Vec3 EYE(0, 0, -10);

// A world with a main camera at EYE looking along +z.
struct Seen {
    // The camera is a reference into the world, so the world has to be declared, and so built,
    // before it.
    Seen() : camera(world.Add<engine::Camera>("Camera")) {
        camera.GetTransform().SetPosition(EYE);
        // Half transparent, which puts what wears it in the transparent stage.
        glass.SetColor(ColorRGBA(0, 1, 0, 0.5f));
    }

    // All panes share one material, so tests tell them apart by the InstanceId of the renderer
    // returned here.
    engine::MeshRenderer& Pane(const char* name, Vec3 position) {
        auto& pane = world.Add<engine::MeshRenderer>(name);
        pane.SetMaterial(&glass);
        pane.GetTransform().SetPosition(position);
        return pane;
    }

    // The same builder serves each call and refills its list. Finish reading one result before
    // asking for the next.
    const DrawList& Build() { return builder.Build(world.Scene()); }

    TestWorld world;
    engine::Camera& camera;
    engine::Material glass;
    engine::DrawListBuilder builder;
};

// Reduces a stage to the ids of what it draws, so its contents and order are checked in one
// comparison.
std::vector<int> SourcesOf(const std::vector<DrawItem>& items) {
    std::vector<int> ids;
    for (const DrawItem& item : items) ids.push_back(item.sourceId);
    return ids;
}

TEST(DrawListTest, OpaqueMeshesKeepTheirWorldPoseAndTheTransparentStageIsFarthestFirst) {
    Seen seen;
    engine::Material red;
    red.SetColor(ColorRGBA(1, 0, 0, 1));
    auto& holder = seen.world.CreateObject("Holder");
    holder.GetTransform().SetPosition({1, 2, 3});
    holder.GetTransform().SetLocalScale({2, 2, 2});
    auto& box = seen.world.CreateObject("Box", &holder.GetTransform()).AddComponent<engine::MeshRenderer>();
    box.SetMaterial(&red);
    // Under a holder at (1, 2, 3) with scale 2, the local x of 1 becomes 1 + 2 * 1 = 3, which
    // gives the world position (3, 2, 3) expected below.
    box.GetTransform().SetLocalPosition({1, 0, 0});
    auto& plain = seen.world.Add<engine::MeshRenderer>("No material");
    plain.SetMesh(engine::MeshShape::Sphere);

    // Made in an order that is neither nearest first nor farthest first, so the expected order
    // can't come from creation alone.
    auto& near = seen.Pane("Near", {0, 0, -5});
    auto& far = seen.Pane("Far", {0, 0, 5});
    auto& middle = seen.Pane("Middle", {0, 0, 0});
    auto& line = seen.world.Add<engine::LineRenderer>("Line");  // at the origin too: after the pane made before it
    line.SetPositionCount(2);
    line.SetPosition(1, {1, 0, 0});
    seen.world.StepFrame();

    const DrawList& list = seen.Build();
    ASSERT_TRUE(list.hasCamera);
    EXPECT_EQ(list.camera.id, seen.camera.InstanceId());
    EXPECT_EQ(list.camera.position, EYE);
    EXPECT_EQ(list.camera.background, seen.camera.BackgroundColor());

    // Opaque things are expected in the order they were made, with no sorting by distance.
    EXPECT_EQ(SourcesOf(list.opaque), (std::vector<int>{box.InstanceId(), plain.InstanceId()}));
    const DrawItem& drawnBox = list.opaque[0];
    EXPECT_EQ(drawnBox.position, box.GetTransform().Position());
    EXPECT_EQ(drawnBox.position, Vec3(3, 2, 3)) << "the world position, not the local one";
    EXPECT_EQ(drawnBox.scale, Vec3(2, 2, 2));
    EXPECT_EQ(drawnBox.color, red.Color());
    EXPECT_EQ(list.opaque[1].mesh, engine::MeshShape::Sphere);
    EXPECT_EQ(list.opaque[1].color, ColorRGBA::White()) << "a mesh without a material is drawn white";

    // The distances are 15, 10, 10 and 5. The line ties with the middle pane and follows it
    // because it was made later.
    EXPECT_EQ(SourcesOf(list.transparent), (std::vector<int>{far.InstanceId(), middle.InstanceId(), line.InstanceId(), near.InstanceId()}));
    EXPECT_FLOAT_EQ(list.transparent[0].distance, 15.0f);
    EXPECT_EQ(list.transparent[0].color, seen.glass.Color());
    EXPECT_EQ(list.transparent[2].kind, DrawItem::Kind::VertexRun);
}

TEST(DrawListTest, ManyThingsAtOneDistanceKeepTheScenesOrder) {
    // Enough of them that a sort that is not stable would shuffle them.
    Seen seen;
    std::vector<int> made;
    // Each pane is 10 from the camera, so distance decides nothing and the ids must come back as
    // they were made.
    for (int i = 0; i < 40; ++i) made.push_back(seen.Pane("Pane", {0, 0, 0}).InstanceId());
    seen.world.StepFrame();
    EXPECT_EQ(SourcesOf(seen.Build().transparent), made);
}

// The trail is moved one unit along x for each of four frames, which gives a run whose vertices
// can be worked out by hand. A line next to it checks that two runs can share one vertex list.
TEST(DrawListTest, ATrailIsAVertexRunFacingTheCameraThatFadesTowardsItsTail) {
    Seen seen;
    auto& trail = seen.world.Add<engine::TrailRenderer>("Trail");
    trail.SetTime(1.0f);
    // Half of this width goes to each side of the path, hence the 0.1 checked on every vertex
    // below.
    trail.SetWidth(0.2f);
    trail.SetStartColor(ColorRGBA::White());
    trail.SetEndColor(ColorRGBA(1, 1, 1, 0));
    auto& line = seen.world.Add<engine::LineRenderer>("Line");  // a second run beside it, nearer
    // Two units from the camera against more than ten for the trail, so the trail is item 0 and
    // the line item 1.
    line.GetTransform().SetPosition({0, 0, -8});
    line.SetPositionCount(2);
    line.SetPosition(0, {0, 1, -8});
    line.SetPosition(1, {1, 1, -8});
    for (int i = 0; i < 4; ++i) {
        trail.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        seen.world.StepFrame();
    }
    // One point for each frame, at x = 0, 1, 2 and 3. A point that had already run out would upset
    // the vertex counts below.
    ASSERT_EQ(trail.Points().size(), 4u);

    const DrawList& list = seen.Build();
    ASSERT_EQ(list.transparent.size(), 2u);
    const DrawItem& run = list.transparent[0];
    EXPECT_EQ(run.kind, DrawItem::Kind::VertexRun);
    EXPECT_EQ(run.sourceId, trail.InstanceId());
    // The object ended at x = 3, so this is the square root of 3 * 3 + 10 * 10, about 10.44.
    EXPECT_FLOAT_EQ(run.distance, Vec3::Distance({3, 0, 0}, EYE)) << "from where its object is now";
    ASSERT_EQ(run.vertexCount, 18u) << "three segments of two triangles";
    const DrawItem& other = list.transparent[1];
    EXPECT_EQ(other.sourceId, line.InstanceId());
    // Two points make one segment, which is two triangles of three vertices.
    EXPECT_EQ(other.vertexCount, 6u);
    // The two runs share the list's vertices without overlapping.
    EXPECT_EQ(list.vertices.size(), run.vertexCount + other.vertexCount);
    // Either run may come first in the shared vertices; only an overlap is wrong.
    EXPECT_TRUE(run.firstVertex + run.vertexCount <= other.firstVertex || other.firstVertex + other.vertexCount <= run.firstVertex);

    // The trail runs along x and is seen from y = 0, so the direction across both the path and the
    // line of sight is y. The vertices lie at y = 0.1 or -0.1 and keep z at 0.
    for (std::size_t i = run.firstVertex; i < run.firstVertex + run.vertexCount; ++i) {
        const engine::DrawVertex& vertex = list.vertices[i];
        EXPECT_NEAR(std::fabs(vertex.position.y), 0.1f, 1e-5f) << "widened across the line of sight, vertex " << i;
        EXPECT_NEAR(vertex.position.z, 0.0f, 1e-5f);
    }
    // The run goes from the oldest point to the newest, so its last vertex is at the head, x = 3,
    // and its first at the tail, x = 0.
    const engine::DrawVertex& head = list.vertices[run.firstVertex + run.vertexCount - 1];
    EXPECT_EQ(head.position.x, 3.0f);
    EXPECT_EQ(head.color, ColorRGBA::White()) << "the newest point in the start colour";
    const engine::DrawVertex& tail = list.vertices[run.firstVertex];
    EXPECT_EQ(tail.position.x, 0.0f);
    // Both end colours are white and differ only in alpha, so alpha is where the fading shows.
    EXPECT_LT(tail.color.a, head.color.a) << "the oldest point has faded";
}

// One way for a thing to drop out of the frame: make puts it in the world it is given, and
// switchOff then gets that same component.
struct OffCase {
    const char* name;
    std::function<engine::Component&(TestWorld&)> make;  // something drawn
    std::function<void(engine::Component&)> switchOff;
};

TEST(DrawListTest, WhatIsNotActiveAndEnabledIsLeftOut) {
    const auto disable = [](engine::Component& c) { c.SetEnabled(false); };
    const auto deactivate = [](engine::Component& c) { c.GetSceneObject().SetActive(false); };
    // The return type is spelled out because a deduced one would be a copy of the component
    // instead of a reference to the one in the world.
    const auto box = [](TestWorld& world) -> engine::Component& { return world.Add<engine::MeshRenderer>("Box"); };
    const auto spray = [](TestWorld& world) -> engine::Component& {
        auto& particles = world.Add<engine::ParticleSystem>("Spray");
        // It has to be playing, or there would be no particles to draw before it is switched off.
        particles.Play();
        return particles;
    };
    const auto line = [](TestWorld& world) -> engine::Component& {
        auto& drawn = world.Add<engine::LineRenderer>("Line");
        drawn.SetPositionCount(2);
        drawn.SetPosition(1, {1, 0, 0});
        return drawn;
    };
    const OffCase cases[] = {
        {"a disabled mesh renderer", box, disable},
        {"a mesh on an inactive object", box, deactivate},
        {"a disabled particle system whose particles live on", spray, disable},
        {"a disabled line", line, disable},
    };
    for (const OffCase& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        engine::Component& drawn = c.make(seen.world);
        seen.world.StepFrame();
        const DrawList& on = seen.Build();
        // Without this, a thing that was never drawn would pass as left out. Both stages are
        // summed because the cases do not all land in the same one.
        ASSERT_EQ(on.opaque.size() + on.transparent.size(), 1u) << "drawn while on";
        c.switchOff(drawn);
        seen.world.StepFrame();
        const DrawList& off = seen.Build();
        EXPECT_TRUE(off.opaque.empty());
        EXPECT_TRUE(off.transparent.empty());
        EXPECT_TRUE(off.vertices.empty()) << "the list is refilled, not added to";
    }
}

TEST(DrawListTest, TheStrongestActiveAberrationIsAskedForWithOrWithoutACamera) {
    Seen seen;
    struct Volume {
        float intensity;
        bool effectActive;
        bool volumeEnabled;
    };
    // Only 0.3 and 0.6 have both switches on. The answer 0.6 is then neither their sum, nor the
    // first, nor the last, nor the larger 0.9 and 0.8 that are switched off.
    for (const Volume v : {Volume{0.3f, true, true}, Volume{0.6f, true, true}, Volume{0.9f, true, false}, Volume{0.8f, false, true}}) {
        auto& volume = seen.world.Add<engine::PostProcessVolume>("Volume");
        auto& effect = volume.Profile().Add<engine::ChromaticAberration>();
        effect.SetActive(v.effectActive);
        effect.SetIntensity(v.intensity);
        volume.SetEnabled(v.volumeEnabled);
    }
    // Something that would be drawn with a camera, so the empty opaque stage below means
    // something.
    seen.world.Add<engine::MeshRenderer>("Box");
    seen.world.StepFrame();
    EXPECT_FLOAT_EQ(seen.Build().aberrationIntensity, 0.6f);

    seen.camera.SetEnabled(false);  // no main camera left
    seen.world.StepFrame();
    const DrawList& list = seen.Build();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_TRUE(list.opaque.empty()) << "nothing is drawn without a camera";
    // The effect belongs to the whole frame, so its strength stays the same when there is nothing
    // to draw.
    EXPECT_FLOAT_EQ(list.aberrationIntensity, 0.6f);
}

}  // namespace
