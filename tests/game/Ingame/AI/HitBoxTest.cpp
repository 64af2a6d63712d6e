// Hit volumes: a trigger from creation on, damage passed to their actor, the guide drawing, and
// copies from templates that point at the copied actor.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "Ingame/AI/HitBox.h"
#include "TestActor.h"
#include "engine/core/Engine.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/internal/SceneLifecycle.h"
#include "engine/render/Guides.h"
#include "support/AuthoredFields.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"
#include "support/TestType.h"

using namespace engine;
using Ingame::AI::HitBox;
using ingame_tests::TestActor;
using testing_support::RefTo;
using testing_support::SetAuthored;

namespace {

// A namespace-scope constant, so it is built during static initialisation, before gtest runs a
// test, and it lives until the program ends.
const testing_support::TestType<TestActor> registration{"Tests.TestActor"};

// One collider shape and the outline expected for it. The capsule has no wire kind of its own here
// and expects a box, like the box collider.
struct OutlineCase {
    const char* name;
    // Returns a reference to the collider living on the object. The lambdas spell out `->
    // Collider&` because a deduced return type would be a value, not the component that the test
    // inspects later.
    std::function<Collider&(SceneObject&)> add;
    GuideKind outline;
};

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// OutlineCase; failure messages then show the case name instead of raw bytes.
void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

const OutlineCase OUTLINE_CASES[] = {
    {"Sphere",
     [](SceneObject& o) -> Collider& {
         auto& c = o.AddComponent<SphereCollider>();
         c.SetRadius(0.7f);
         return c;
     },
     GuideKind::WireSphere},
    {"Box",
     [](SceneObject& o) -> Collider& {
         auto& c = o.AddComponent<BoxCollider>();
         // Three different edge lengths, so a swapped axis shows up in the size comparison.
         c.SetSize({1, 2, 3});
         return c;
     },
     GuideKind::WireBox},
    {"Capsule", [](SceneObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); }, GuideKind::WireBox},
    {"Mesh",
     [](SceneObject& o) -> Collider& {
         auto& c = o.AddComponent<MeshCollider>();
         // A cube of edge 1 has corners at plus and minus 0.5, 8 vertices and 12 triangles, which
         // gives the 36 indices checked below.
         testing_support::SetCubeMesh(c, 1.0f);
         return c;
     },
     GuideKind::WireMesh},
};

class HitBoxOutline : public ::testing::TestWithParam<OutlineCase> {
protected:
    testing_support::TestWorld world;
};

// Runs once per collider shape, each time in a fresh world, and checks the trigger flag, the actor
// link and the three guide shapes in drawing order.
TEST_P(HitBoxOutline, IsATriggerAndDrawsItsGuides) {
    TestActor& actor = world.Add<TestActor>("Actor");
    actor.GetTransform().SetPosition({0, 3, 0});
    SceneObject& volume = world.CreateObject("Volume");
    volume.GetTransform().SetPosition({1, 2, 0});
    // The collider goes on before the hit box, which looks for one when it is created and makes it
    // a trigger.
    Collider& collider = GetParam().add(volume);
    // As content builds it: fields first, then the scene goes live.
    SceneLifecycle::Suspend(world.Scene());
    auto& hitBox = volume.AddComponent<HitBox>();
    SetAuthored(hitBox, "attachedStatsController", RefTo(actor));
    SceneLifecycle::Resume(world.Scene());
    // Runs the hooks held back while the scene was suspended; by now the actor field is written,
    // so creation sees the finished hit box.
    SceneLifecycle::ActivateSubtree(world.Scene(), volume);
    EXPECT_TRUE(collider.IsTrigger()) << "made a trigger on creation";
    EXPECT_EQ(hitBox.AttachedActorStats(), &actor);

    Guides guides;
    HookCaller::DrawGuides(hitBox, guides);
    // An ASSERT, because the indexed reads below would run past the end if fewer shapes were
    // drawn.
    ASSERT_EQ(guides.Shapes().size(), 3u);
    for (const GuideShape& shape : guides.Shapes()) EXPECT_EQ(shape.color, ColorRGBA::Magenta());
    EXPECT_EQ(guides.Shapes()[0].kind, GuideKind::Sphere);
    EXPECT_EQ(guides.Shapes()[0].from, Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(guides.Shapes()[0].radius, 0.3f);
    EXPECT_EQ(guides.Shapes()[1].kind, GuideKind::Line);
    EXPECT_EQ(guides.Shapes()[1].to, Vec3(0, 3, 0)) << "to the actor's object";
    const GuideShape& outline = guides.Shapes()[2];
    EXPECT_EQ(outline.kind, GetParam().outline);
    // Read from the collider rather than written as numbers, so the same branch serves the box and
    // the capsule. For the box it is centre (1, 2, 0) and size (1, 2, 3).
    const Bounds bounds = collider.Bounds();
    switch (outline.kind) {
        case GuideKind::WireSphere: EXPECT_FLOAT_EQ(outline.radius, 0.7f); break;
        case GuideKind::WireBox:
            EXPECT_EQ(outline.from, bounds.center);
            EXPECT_EQ(outline.size, bounds.Size());
            break;
        case GuideKind::WireMesh:
            EXPECT_EQ(outline.vertices.size(), 8u);
            EXPECT_EQ(outline.triangles.size(), 36u);
            // The volume stands at (1, 2, 0), so the cube's local corner (-0.5, -0.5, -0.5) lands
            // at (0.5, 1.5, -0.5). A local-space outline would fail here.
            EXPECT_EQ(outline.vertices.front(), Vec3(0.5f, 1.5f, -0.5f)) << "in world space";
            break;
        default: ADD_FAILURE();
    }
}

// gtest allows only letters, digits and underscores in these names; the case names are single
// words and can be used unchanged.
INSTANTIATE_TEST_SUITE_P(Colliders, HitBoxOutline, ::testing::ValuesIn(OUTLINE_CASES),
                         [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

class HitBoxTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

// The volume does have a collider, yet its outline is left out along with the line: both depend on
// an actor being attached.
TEST_F(HitBoxTest, WithoutAnActorOnlyTheSphereIsDrawnAndDamageGoesNowhere) {
    SceneObject& volume = world.CreateObject("Volume");
    volume.AddComponent<SphereCollider>();
    auto& hitBox = volume.AddComponent<HitBox>();
    Guides guides;
    HookCaller::DrawGuides(hitBox, guides);
    ASSERT_EQ(guides.Shapes().size(), 1u);
    EXPECT_EQ(guides.Shapes()[0].kind, GuideKind::Sphere);
    hitBox.TakeDamage(3.0f);  // no actor: nothing happens
    EXPECT_EQ(hitBox.AttachedActorStats(), nullptr);
}

// The volume has no collider, which shows that passing damage on does not need one.
TEST_F(HitBoxTest, TakeDamagePassesTheAmountToTheActor) {
    TestActor& actor = world.Add<TestActor>("Actor");
    auto& hitBox = world.CreateObject("Volume").AddComponent<HitBox>();
    SetAuthored(hitBox, "attachedStatsController", RefTo(actor));
    // A negative amount proves that the hit box forwards the value with its sign, leaving any
    // conversion to the actor.
    hitBox.TakeDamage(-2.5f);
    EXPECT_EQ(actor.damageTaken, std::vector<float>{-2.5f}) << "the actor takes the absolute value itself";
    Destroy(actor.GetSceneObject());
    // Destroy only marks the object; the frame's end removes it. From here on the `actor`
    // reference is dangling and must not be read.
    world.StepFrame();
    EXPECT_EQ(hitBox.AttachedActorStats(), nullptr) << "a destroyed actor is missing";
    // Passes by returning normally: with the actor gone there is nowhere left to look for recorded
    // damage.
    hitBox.TakeDamage(1.0f);
}

TEST_F(HitBoxTest, WithoutColliderWarns) {
    world.Add<HitBox>("Bare");
    EXPECT_TRUE(world.LogContains(LogType::Warning, "needs a collider"));
}

// Covers the route by which enemies are spawned from templates: the reference inside the copied
// subtree must move to the copy, and the creation hook must run on it.
TEST_F(HitBoxTest, TemplateCopyPointsAtTheCopiedActorAndIsATrigger) {
    Scene& templates = world.Engine().Templates();
    SceneObject& enemy = templates.CreateObject("Enemy");
    auto& actor = enemy.AddComponent<TestActor>();
    SceneObject& volume = templates.CreateObject("HitVolume", &enemy.GetTransform());
    volume.AddComponent<SphereCollider>();
    // No Suspend is needed around this: hooks do not run in the template scene, so the field can
    // be written after the component is added.
    SetAuthored(volume.AddComponent<HitBox>(), "attachedStatsController", RefTo(actor));
    EXPECT_FALSE(volume.GetComponent<SphereCollider>()->IsTrigger()) << "a template is not live";

    SceneObject& copy = world.Engine().Instantiate(enemy, Vec3(5, 0, 0), Quat::Identity());
    auto* copiedHitBox = copy.ChildObject(0).GetComponent<HitBox>();
    ASSERT_NE(copiedHitBox, nullptr);
    // Compared with the copy's own actor; a reference still aimed at the template's actor would
    // fail.
    EXPECT_EQ(copiedHitBox->AttachedActorStats(), copy.GetComponent<TestActor>());
    EXPECT_TRUE(copy.ChildObject(0).GetComponent<SphereCollider>()->IsTrigger());
}

}  // namespace
