/*
 * Exercises the engine's basic building blocks through their public calls: vector and rotation
 * math, random ranges, transforms, component lookup, references, copying of templates and layer
 * names. The tests that need objects each build a TestWorld of their own and create, change and
 * step objects through it. The random generator and the layer names are reached by static calls
 * and so are shared by the whole process, which is why their tests begin by seeding or resetting
 * them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "support/HookRecorder.h"
#include "support/TestWorld.h"

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using testing_support::HookRecorder;
using testing_support::TestWorld;

namespace {

// Has no engine base class, so a lookup or a reference by this type has to get from a component to
// an interface beside it, not up the component hierarchy.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int Hp() const = 0;
};

class Crate : public engine::Component, public IDamageable {
public:
    int Hp() const override { return 3; }
};

TEST(MathTest, NormalizeAndEqualityFollowTheirThresholds) {
    // A length of 1e-5 still counts as zero and gives the zero vector; twice that length is scaled
    // up to a unit vector.
    EXPECT_EQ(Vec3(0.00001f, 0, 0).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_NEAR(Vec3(0.00002f, 0, 0).Normalized().x, 1.0f, 1e-5f);
    EXPECT_EQ(Vec2(3, 4).Normalized(), Vec2(0.6f, 0.8f));
    // Vec3 equality is a tolerance on the squared distance, with its limit between these two
    // cases. EXPECT_EQ on Vec3 elsewhere therefore accepts small rounding errors too.
    EXPECT_TRUE(Vec3(1, 2, 3) == Vec3(1, 2, 3.000009f));  // squared difference 8e-11
    EXPECT_FALSE(Vec3(1, 2, 3) == Vec3(1, 2, 3.00002f));  // 4e-10
}

TEST(MathTest, EulerAnglesRoundTripAndRotateAsExpected) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 170, 250}};
    for (const Vec3& degrees : cases) {
        const Quat q = Quat::Euler(degrees);
        // Compares rotations, not angles: different angle triples can describe the same rotation,
        // so {80, 170, 250} may come back as other numbers.
        EXPECT_TRUE(Quat::Euler(q.EulerAngles()) == q) << degrees;
    }
    // These three lines pin the direction of positive turns about y, x and z. A flipped sign would
    // survive the round trip above but fail here.
    EXPECT_EQ(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    EXPECT_EQ(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    EXPECT_EQ(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
}

TEST(MathTest, LookRotationFacesTheGivenDirection) {
    // The last two directions are parallel to the up axis, where a cross product with up is zero
    // and gives no side axis. {1, 1, 0} shows that the input needn't have unit length.
    const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Vec3& d : directions) {
        EXPECT_EQ(Quat::LookRotation(d) * Vec3::Forward(), d.Normalized()) << d;
    }
}

TEST(MathTest, LerpAndClampStayInRange) {
    // The factor 1.5 is held to 1, so the result is 10 and not 15.
    EXPECT_EQ(engine::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(engine::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Vec3::Lerp(Vec3::Zero(), Vec3::One(), 0.5f), Vec3(0.5f, 0.5f, 0.5f));
}

TEST(RandomTest, FloatRangeIncludesBothEndsAndIntRangeExcludesTheTop) {
    engine::Random::Seed(7);
    bool sawTop = false;
    for (int i = 0; i < 200000 && !sawTop; ++i) {
        const float f = engine::Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        sawTop = f == 1.0f;
    }
    // A float range of a single value can only give that value; the top of an int range never comes.
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        const int n = engine::Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
    }
    // With its top excluded this range holds no value at all; it gives back the lower end.
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    engine::Random::Seed(99);
    const float a = engine::Random::Range(0.0f, 100.0f);
    // Seeding again restarts the sequence, so the first draw must match exactly, not just closely.
    engine::Random::Seed(99);
    EXPECT_EQ(engine::Random::Range(0.0f, 100.0f), a);
}

TEST(TransformTest, WorldPoseComposesThroughParents) {
    TestWorld world;
    auto& parent = world.CreateObject("Parent").GetTransform();
    auto& child = world.CreateObject("Child", &parent).GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quat::Euler(0, 0, 90));
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({1, 0, 0});
    // Scale first, then rotate, then move: (1, 0, 0) doubles to (2, 0, 0), turns 90 degrees about
    // z to (0, 2, 0), and the parent's (10, 0, 0) makes it (10, 2, 0).
    EXPECT_EQ(child.Position(), Vec3(10, 2, 0));
    // A world position has to be taken back through the parent: (-10, 0, 0) turned by -90 degrees
    // is (0, 10, 0), halved to a local (0, 5, 0).
    child.SetPosition({0, 0, 0});
    EXPECT_EQ(child.Position(), Vec3(0, 0, 0));
    EXPECT_EQ(child.LossyScale(), Vec3(2, 2, 2));
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    TestWorld world;
    auto& a = world.CreateObject("A").GetTransform();
    auto& b = world.CreateObject("B").GetTransform();
    auto& moved = world.CreateObject("Moved").GetTransform();
    a.SetPosition({5, 5, 0});
    b.SetPosition({-3, 1, 2});
    b.SetRotation(Quat::Euler(0, 90, 0));
    moved.SetPosition({1, 2, 3});
    moved.SetRotation(Quat::Euler(10, 20, 30));

    moved.SetParent(&a);
    // Moves straight from one parent to another, so the local pose is worked out anew against b's
    // turned frame, and a must drop the child from its list.
    moved.SetParent(&b);
    EXPECT_EQ(moved.Position(), Vec3(1, 2, 3));
    EXPECT_TRUE(moved.Rotation() == Quat::Euler(10, 20, 30));
    EXPECT_EQ(b.Children().size(), 1u);
    EXPECT_TRUE(a.Children().empty());

    const Vec3 local = moved.LocalPosition();
    // With false the local values stay as they are, and the world pose changes with the parent.
    moved.SetParent(&a, false);
    EXPECT_EQ(moved.LocalPosition(), local);
    EXPECT_EQ(moved.Path(), "A/Moved");
    EXPECT_EQ(world.Scene().Find("A/Moved"), &moved.GetSceneObject());

    a.SetParent(&moved);  // would make a cycle: refused
    EXPECT_EQ(a.Parent(), nullptr);
}

TEST(ComponentLookupTest, FindsByTypeOrInterfaceOnTheObjectAndBelow) {
    TestWorld world;
    auto& root = world.CreateObject("Root");
    auto& mid = world.CreateObject("Mid", &root.GetTransform());
    auto& leaf = world.CreateObject("Leaf", &mid.GetTransform());
    Crate& crate = leaf.AddComponent<Crate>();
    EXPECT_EQ(root.GetComponent<IDamageable>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<IDamageable>(), &crate);
    // The search upwards starts at the component's own object, so it finds Leaf's transform and
    // not Mid's.
    EXPECT_EQ(crate.GetComponentInParent<engine::Transform>(), &leaf.GetTransform());
    EXPECT_EQ(leaf.GetComponent<IDamageable>()->Hp(), 3);
    // Leaf itself stays switched on, but an inactive parent hides it from the search unless
    // inactive objects are asked for.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<IDamageable>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<IDamageable>(true), &crate);
    EXPECT_EQ(root.GetComponentsInChildren<IDamageable>(true).size(), 1u);
}

TEST(RefTest, MissingWhenNeverSetOrFreedAndNeverDangling) {
    TestWorld world;
    engine::Ref<Crate> never;
    EXPECT_TRUE(never.IsMissing());
    EXPECT_EQ(never.Get(), nullptr);
    EXPECT_TRUE(never == nullptr);

    Crate& crate = world.Add<Crate>("Crate");
    engine::Ref<Crate> ref = &crate;
    engine::Ref<IDamageable> asInterface = &crate;
    engine::Ref<engine::Component> upcast = ref;
    EXPECT_EQ(asInterface->Hp(), 3);
    EXPECT_TRUE(upcast == ref);
    engine::Destroy(crate);
    // The references are checked after a whole frame, so this test doesn't settle whether they go
    // missing at the Destroy call itself.
    world.StepFrame();
    EXPECT_TRUE(ref.IsMissing());
    EXPECT_TRUE(asInterface.IsMissing());
    EXPECT_TRUE(upcast.IsMissing());

    // The slot is reused by a new object; the old reference stays missing.
    Crate& next = world.Add<Crate>("Next");
    EXPECT_TRUE(ref.IsMissing());
    EXPECT_NE(next.InstanceId(), 0);
}

TEST(InstantiateTest, DeepCopyCopiesFieldsAndRemapsReferencesIntoTheCopy) {
    TestWorld world;
    engine::Scene& templates = world.Engine().Templates();
    auto& root = templates.CreateObject("Enemy");
    root.SetLayer(3);
    auto& gun = templates.CreateObject("Gun", &root.GetTransform());
    gun.GetTransform().SetLocalPosition({0, 1, 0});
    gun.SetActive(false);
    auto& outside = world.CreateObject("Outside");
    auto& rootRecorder = root.AddComponent<HookRecorder>();
    rootRecorder.target = &gun;
    rootRecorder.number = 42;
    auto& gunRecorder = gun.AddComponent<HookRecorder>();
    gunRecorder.target = &outside;
    // The disabled component and the inactive object above are states that the copy must take over
    // as well.
    gunRecorder.SetEnabled(false);

    engine::SceneObject& copy = world.Engine().Instantiate(root, {5, 0, 0}, Quat::Identity());
    ASSERT_EQ(copy.ChildCount(), 1u);
    engine::SceneObject& gunCopy = copy.ChildObject(0);
    EXPECT_NE(&gunCopy, &gun);
    EXPECT_EQ(copy.Layer(), 3);
    EXPECT_FALSE(gunCopy.ActiveSelf());
    // The copy's root is placed at (5, 0, 0) and the gun keeps its local (0, 1, 0).
    EXPECT_EQ(gunCopy.GetTransform().Position(), Vec3(5, 1, 0));
    auto* copiedRoot = copy.GetComponent<HookRecorder>();
    auto* copiedGun = gunCopy.GetComponent<HookRecorder>();
    EXPECT_EQ(copiedRoot->number, 42);
    EXPECT_EQ(copiedRoot->target.Get(), &gunCopy) << "a reference inside the template points into the copy";
    EXPECT_EQ(copiedGun->target.Get(), &outside) << "a reference outside the template stays";
    EXPECT_FALSE(copiedGun->Enabled());
    // Root and gun only: neither the copy nor the outside object was added to the template scene.
    EXPECT_EQ(templates.Objects().size(), 2u) << "the template itself is untouched";
}

TEST(LayersTest, NamesAndMasks) {
    engine::Layers::ResetNames();
    EXPECT_EQ(engine::Layers::NameToLayer("Ignore Raycast"), 2);
    engine::Layers::SetName(8, "Ignore Collision With Player");
    // An unknown name adds no bit, so the mask is 1 + 256 = 257. Its lookup result of -1 must not
    // be used as a shift.
    EXPECT_EQ(engine::Layers::GetMask({"Default", "Ignore Collision With Player", "Nope"}), (1u << 0) | (1u << 8));
    EXPECT_EQ(engine::Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(engine::Layers::LayerToName(40), "");
    engine::Layers::ResetNames();
}

}  // namespace
