// The change stamp of a transform: it moves on with every change that can move the object in the
// world (its own values, its parent's, a new parent) and stays put otherwise; and the world pose a
// transform keeps by it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A grandparent, a parent and a child, with an unrelated object beside them.
struct Chain {
    // The references borrow transforms that belong to objects created in a test's world, so a
    // Chain must not outlive that world.
    Transform& grandparent;
    Transform& parent;
    Transform& child;
    Transform& other;
};

// One row drives both tests below: each builds its own objects, applies the change once and checks
// the child. The pose test ignores childStampChanges, since a kept pose must be right whether or
// not the stamp moved.
struct StampCase {
    const char* name;
    std::function<void(Chain&)> change;
    bool childStampChanges;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StampCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const StampCase& c, std::ostream* out) { *out << c.name; }

const StampCase STAMP_CASES[] = {
    {"OwnPosition",
     [](Chain& c) {
         c.child.SetPosition({1, 2, 3});
     },
     true},
    {"OwnLocalPosition",
     [](Chain& c) {
         c.child.SetLocalPosition({1, 2, 3});
     },
     true},
    {"OwnRotation",
     [](Chain& c) {
         c.child.SetRotation(Quat::Euler({0, 90, 0}));
     },
     true},
    {"OwnLocalRotation",
     [](Chain& c) {
         c.child.SetLocalRotation(Quat::Euler({0, 90, 0}));
     },
     true},
    {"OwnEulerAngles",
     [](Chain& c) {
         c.child.SetLocalEulerAngles({0, 45, 0});
     },
     true},
    {"OwnScale",
     [](Chain& c) {
         c.child.SetLocalScale({2, 2, 2});
     },
     true},
    {"SameValueAgain", [](Chain& c) { c.child.SetLocalPosition(c.child.LocalPosition()); }, true},
    {"ParentMoves",
     [](Chain& c) {
         // The child's own local values stay untouched here, so its stamp can only differ if it
         // takes its ancestors into account.
         c.parent.SetPosition({0, 5, 0});
     },
     true},
    {"GrandparentTurns",
     [](Chain& c) {
         c.grandparent.SetRotation(Quat::Euler({90, 0, 0}));
     },
     true},
    {"GrandparentScales",
     [](Chain& c) {
         // In the pose test this stretches the child's offset of 2 from its parent to 6 in the
         // world.
         c.grandparent.SetLocalScale({3, 3, 3});
     },
     true},
    {"ParentReparented", [](Chain& c) { c.parent.SetParent(&c.other); }, true},
    {"ReparentedKeepingLocalPose", [](Chain& c) { c.child.SetParent(&c.other, false); }, true},
    {"OtherObjectMoves",
     [](Chain& c) {
         c.other.SetPosition({7, 0, 0});
     },
     false},
    {"ChildOfChildMoves",
     [](Chain& c) {
         // The object is created inside the change, after the first stamp was read, so gaining a
         // child must leave the stamp alone just as moving that child must.
         Transform& below = c.child.GetSceneObject().GetScene().CreateObject("Below", &c.child).GetTransform();
         below.SetPosition({0, -1, 0});
     },
     false},
    {"OnlyRead",
     [](Chain& c) {
         (void)c.child.Position();
         (void)c.child.Rotation();
         (void)c.child.LossyScale();
         (void)c.child.TransformPoint({1, 1, 1});
     },
     false},
};

// Empty because each test builds its own world; sharing the fixture lets one instantiation below
// run both tests over the table.
class TransformChangeStamp : public ::testing::TestWithParam<StampCase> {};

TEST_P(TransformChangeStamp, FollowsEveryChangeThatCanMoveTheObject) {
    testing_support::TestWorld world;
    Transform& grandparent = world.CreateObject("Grandparent").GetTransform();
    Transform& parent = world.CreateObject("Parent", &grandparent).GetTransform();
    Transform& child = world.CreateObject("Child", &parent).GetTransform();
    Transform& other = world.CreateObject("Other").GetTransform();
    Chain chain{grandparent, parent, child, other};

    // Read only once the chain is complete, so that the parenting done during setup doesn't count
    // as a change.
    const std::uint64_t before = child.ChangeStamp();
    EXPECT_EQ(child.ChangeStamp(), before) << "reading the stamp changes nothing";
    GetParam().change(chain);
    // Comparing two booleans checks both directions: a stamp that fails to move and one that moves
    // needlessly both fail. Only inequality is asked for, not that the stamp grows.
    EXPECT_EQ(child.ChangeStamp() != before, GetParam().childStampChanges);
}

// The world pose a transform keeps from its last reading is that of the chain as it is now, after
// each of the same changes: the same values as worked out afresh up the chain.
Quat FreshRotation(const Transform& t) {
    // Recurses to the root, whose local rotation is its world rotation, and normalizes once per
    // level on the way down: twice for a child with a parent and grandparent, once when it hangs
    // directly under a root. The exact comparisons below depend on this order of operations.
    return t.Parent() ? (FreshRotation(*t.Parent()) * t.LocalRotation()).Normalized() : t.LocalRotation();
}
Vec3 FreshPosition(const Transform& t) { return t.Parent() ? t.Parent()->TransformPoint(t.LocalPosition()) : t.LocalPosition(); }

TEST_P(TransformChangeStamp, AWorldPoseReadBeforeAChangeIsReadAnewAfterIt) {
    testing_support::TestWorld world;
    Transform& grandparent = world.CreateObject("Grandparent").GetTransform();
    grandparent.SetPosition({1, 2, 3});
    grandparent.SetRotation(Quat::Euler({10, 20, 30}));
    Transform& parent = world.CreateObject("Parent", &grandparent).GetTransform();
    parent.SetLocalPosition({0, 1, 0});
    Transform& child = world.CreateObject("Child", &parent).GetTransform();
    // The offset matters: a child at its parent's origin would keep its position when an ancestor
    // turns, and a stale position would go unnoticed.
    child.SetLocalPosition({2, 0, 0});
    child.SetLocalRotation(Quat::Euler({0, 0, 45}));
    Transform& other = world.CreateObject("Other").GetTransform();
    other.SetRotation(Quat::Euler({0, 30, 0}));
    Chain chain{grandparent, parent, child, other};

    (void)child.Position();  // kept
    (void)child.Rotation();
    GetParam().change(chain);
    // Read before the expected value is worked out, so that calls on the parent can't refresh
    // anything on the child's behalf first.
    const Vec3 position = child.Position();
    const Vec3 expected = FreshPosition(child);
    EXPECT_EQ(position.x, expected.x);
    EXPECT_EQ(position.y, expected.y);
    EXPECT_EQ(position.z, expected.z);
    const Quat rotation = child.Rotation();
    const Quat expectedRotation = FreshRotation(child);
    EXPECT_EQ(rotation.x, expectedRotation.x);
    EXPECT_EQ(rotation.y, expectedRotation.y);
    EXPECT_EQ(rotation.z, expectedRotation.z);
    EXPECT_EQ(rotation.w, expectedRotation.w);
}

// The row names become the last part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Changes, TransformChangeStamp, ::testing::ValuesIn(STAMP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
