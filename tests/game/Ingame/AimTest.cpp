// The aim point: drag steps scaled by the sensitivity and the frame's real duration, the clamp
// to the maximum dash distance, the obstacle test, the return to rest, the sensitivity's source,
// and the aim line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerRig.h"
#include "engine/core/Time.h"
#include "engine/render/Guides.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/internal/HookCaller.h"
#include "support/EventListen.h"
#include "support/PhysicsTestHelpers.h"

using engine::FieldValue;
using engine::Time;
using engine::Vec2;
using engine::Vec3;
using ingame_tests::PlayerRig;
using testing_support::Listen;
using testing_support::SetAuthored;
using testing_support::TestWorld;

namespace {

// Checks each axis for NaN and infinity, which a division by a zero time scale could produce. The
// test streams the whole vector when this fails.
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Collects the positions raised through OnAim, in order. The listener captures this object's
// address, so a journal must stay where it was built while aim events can be raised.
struct AimJournal {
    std::vector<Vec3> aimed;
    explicit AimJournal(PlayerRig& rig) {
        Listen(rig.hub->OnAim, this, [this](Vec3 p) { aimed.push_back(p); });
    }
};

// Looks up the instance on each call and dereferences it unchecked, so a save system must already
// exist. The tests call this only once their rig is built, and in loops it reaches the current
// world's save.
Support::SLS::SaveDataHolder<float>& SavedSensitivity() { return Support::SLS::SaveLoadSystem::Instance()->SaveData().AimSensitivity(); }

// One drag and its outcome. The step is pixels times sensitivity times real frame time: 12 * 5 /
// 60 = 1, so x goes from 1 to 2. A drag of 132 gives 11, and 1 + 11 = 12 is cut to the maximum of
// 10. With a maximum of 0 the point collapses onto the origin.
struct DragCase {
    const char* name;
    float timeScale;
    float sensitivity;
    float maxDashDistance;
    Vec2 drag;       // pixels, in one frame of 1/60 s of real time
    Vec3 expected;   // the aim point's position relative to its origin afterwards
    bool announced;  // OnAim raised
};

// The rest position is (1, 0, 0) from the origin.
const DragCase DRAG_CASES[] = {
    {"sideways", 1.0f, 5.0f, 10.0f, {12, 0}, {2, 0, 0}, true},
    {"slow motion moves as far", 0.25f, 5.0f, 10.0f, {12, 0}, {2, 0, 0}, true},
    {"the smallest time scale moves as far", 1e-6f, 5.0f, 10.0f, {12, 0}, {2, 0, 0}, true},
    {"screen y is local y", 1.0f, 5.0f, 10.0f, {0, -24}, {1, -2, 0}, true},
    {"clamped to the maximum", 1.0f, 5.0f, 10.0f, {132, 0}, {10, 0, 0}, true},
    {"no maximum distance", 1.0f, 5.0f, 0.0f, {12, 0}, {0, 0, 0}, true},
    {"no sensitivity", 1.0f, 0.0f, 10.0f, {12, 0}, {1, 0, 0}, true},
    {"the highest sensitivity", 1.0f, 10.0f, 10.0f, {12, 0}, {3, 0, 0}, true},
    // A stopped game has no real frame time to scale by: the step has no effect at all.
    {"stopped time", 0.0f, 5.0f, 10.0f, {12, 0}, {1, 0, 0}, false},
};

class AimDrag : public ::testing::TestWithParam<DragCase> {};

// The time scale must not change the result: in slow motion the scaled frame is shorter, but the
// step uses the real duration.
TEST_P(AimDrag, MovesByTheStepTimesSensitivityTimesRealFrameTimeWithinTheMaximum) {
    const DragCase& c = GetParam();
    TestWorld world;
    PlayerRig rig(world, [&](PlayerData& d) { SetAuthored(d, "maxDashDistance", FieldValue(c.maxDashDistance)); }, {.playerFloats = true});
    // Lets the start hooks run first, so the sensitivity set next replaces whatever the aim point
    // began with.
    world.StepFrame();
    SavedSensitivity().SetValue(c.sensitivity);
    // Created after the first frame, so that only events from the drag are counted.
    AimJournal journal(rig);
    Time::SetTimeScale(c.timeScale);
    rig.Press();
    rig.DragBy(c.drag);
    world.StepFrame();
    // The aim point is a child of its origin by now, so its local position is the offset from that
    // origin.
    const Vec3 local = rig.aim->GetTransform().LocalPosition();
    EXPECT_TRUE(IsFinite(local)) << local;
    EXPECT_NEAR(local.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(local.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(local.z, c.expected.z, 1e-4f);
    // A step of zero length is still announced, as in the case without sensitivity; only stopped
    // time keeps OnAim silent.
    if (c.announced) {
        ASSERT_EQ(journal.aimed.size(), 1u);
        EXPECT_EQ(journal.aimed[0], rig.aim->GetTransform().Position()) << "the new world position";
    } else {
        EXPECT_TRUE(journal.aimed.empty());
    }
    Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Steps, AimDrag, ::testing::ValuesIn(DRAG_CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold.
        // Spaces become underscores because gtest rejects them in test names.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

class AimTest : public ::testing::Test {
protected:
    TestWorld world;
};

// Pins down that the step depends on frame time as well as pixels. Each half frame adds 6 * 5 /
// 120 = 0.25, so two of them move the point from 1 to 1.5, where one full frame would reach 2.
TEST_F(AimTest, TheSameMovementSplitOverShorterFramesMovesLess) {
    PlayerRig rig(world, {.playerFloats = true});
    world.StepFrame();
    SavedSensitivity().SetValue(5.0f);
    rig.Press();
    rig.DragBy({6, 0});
    world.StepFrame(TestWorld::FRAME_TIME / 2);
    rig.DragBy({6, 0});
    world.StepFrame(TestWorld::FRAME_TIME / 2);
    EXPECT_NEAR(rig.aim->GetTransform().LocalPosition().x, 1.5f, 1e-4f) << "half of the single step's 1.0";
}

// Also fixes a subtle point about the rest position: it is recorded before re-parenting, as (6, 5,
// 0), and later applied unchanged as a local position under the player. It does not become the
// offset (1, 0, 0) between the two.
TEST_F(AimTest, TheAimPointHoldsForAFrameAfterTheReleaseThenReturnsToRest) {
    PlayerRig rig(world, {.playerFloats = true, .playerPosition = {5, 5, 0}, .aimRest = {6, 5, 0}});
    world.StepFrame();
    EXPECT_EQ(rig.aim->GetTransform().Parent(), &rig.player->GetTransform()) << "re-parented under the origin";
    EXPECT_EQ(rig.aim->InitialLocalPosition(), Vec3(6, 5, 0)) << "recorded against the authored parent";
    SavedSensitivity().SetValue(5.0f);
    rig.Press();
    // Moves the point up by 60 * 5 / 60 = 5, well away from rest, so holding and returning cannot
    // be confused.
    rig.DragBy({0, 60});
    world.StepFrame();
    const Vec3 aimed = rig.aim->GetTransform().Position();
    rig.Lift();
    // The release frame must leave the point alone, since the dash takes its target from it; the
    // reset comes one frame later.
    world.StepFrame();
    EXPECT_EQ(rig.aim->GetTransform().Position(), aimed) << "the dash reads the aimed position";
    world.StepFrame();
    EXPECT_EQ(rig.aim->GetTransform().LocalPosition(), Vec3(6, 5, 0)) << "the rest position, now against the origin";
}

// The authored 7.5, the saved 2 and the later 9 all differ, so each check shows which source won.
TEST_F(AimTest, TheSensitivityComesFromTheSaveUnlessIgnoredAndEverySavedChangeReplacesIt) {
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "ignored" : "from the save");
        TestWorld caseWorld;
        engine::SceneLifecycle::Suspend(caseWorld.Scene());
        auto& saves = caseWorld.Add<Support::SLS::SaveLoadSystem>("Saves");
        engine::SceneLifecycle::Resume(caseWorld.Scene());
        engine::SceneLifecycle::ActivateSubtree(caseWorld.Scene(), saves.GetSceneObject());
        // Stored before the aim point exists, so that its start finds 2 in the save.
        saves.SaveData().AimSensitivity().SetValue(2.0f);
        // Suspended again so the aim point's fields are in place before its hooks run.
        engine::SceneLifecycle::Suspend(caseWorld.Scene());
        engine::SceneObject& aimObject = caseWorld.CreateObject("Aim");
        auto& aim = aimObject.AddComponent<Ingame::Aim>();
        SetAuthored(aim, "aimingOrigin", ingame_tests::RefTo(caseWorld.CreateObject("Origin").GetTransform()));
        SetAuthored(aim, "isSaveLoadSystemIgnored", FieldValue(ignored));
        SetAuthored(aim, "sensitivity", FieldValue(7.5f));
        engine::SceneLifecycle::Resume(caseWorld.Scene());
        engine::SceneLifecycle::ActivateSubtree(caseWorld.Scene(), aimObject);
        caseWorld.StepFrame();
        EXPECT_EQ(aim.Sensitivity(), ignored ? 7.5f : 2.0f);
        saves.SaveData().AimSensitivity().SetValue(9.0f);  // the pause menu's slider
        // Holds in both cases: the ignore flag affects only the starting value, and a later change
        // in the save still gets through.
        EXPECT_EQ(aim.Sensitivity(), 9.0f);
    }
}

// A collider in the aim's path; `stops` tells whether its layer and trigger flag make it an
// obstacle.
struct ObstacleCase {
    const char* name;
    int layer;
    bool trigger;
    bool stops;
};

// The obstacle test works on the position reached by the previous step, so one step can pass
// through a wall and the next one corrects it.
TEST_F(AimTest, WithObstaclesOnTheAimPointIsPulledBackToTheWallAtTheNextStep) {
    const ObstacleCase cases[] = {
        {"a wall", engine::Layers::DEFAULT, false, true},
        {"a wall the casts ignore", engine::Layers::IGNORE_RAYCAST, false, false},
        {"a wall the player passes", testing_support::ScopedGameLayers::IGNORE_COLLISION_WITH_PLAYER, false, false},
        {"a trigger", engine::Layers::DEFAULT, true, false},
    };
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld caseWorld;
        testing_support::ScopedGameLayers layers;  // the names of the case's own engine
        // Centred at x = 3 and 0.2 thick, so the face towards the origin is at 2.9, the expected
        // stopping point.
        engine::SceneObject& wall = testing_support::AddBox(caseWorld.Scene(), "Wall", {3, 0, 0}, {0.2f, 6, 6}, c.trigger);
        wall.SetLayer(c.layer);
        // Built after the layer names are in place and the wall has its layer.
        PlayerRig rig(caseWorld, {.obstaclesPreventAiming = true, .playerFloats = true});
        caseWorld.StepFrame();
        SavedSensitivity().SetValue(5.0f);
        AimJournal journal(rig);
        rig.Press();
        rig.DragBy({36, 0});  // from 1 to 4: through the wall
        caseWorld.StepFrame();
        ASSERT_EQ(journal.aimed.size(), 1u);
        EXPECT_NEAR(journal.aimed[0].x, 4.0f, 1e-4f) << "behind the wall for this one step";
        // A sideways step of 12 * 5 / 60 = 1 along y, which leaves x to be changed by the
        // pull-back alone.
        rig.DragBy({0, 12});
        caseWorld.StepFrame();
        ASSERT_EQ(journal.aimed.size(), 2u);
        EXPECT_NEAR(journal.aimed[1].x, c.stops ? 2.9f : 4.0f, 1e-3f);
        // Full height even when stopped, which shows the order: pull back to (2.9, 0), then add
        // the step. Casting towards (4, 1) after the step would meet the wall at a height of about
        // 0.73.
        EXPECT_NEAR(journal.aimed[1].y, 1.0f, 1e-4f);
    }
}

// The player stands off the world origin, so the expected line points are world positions; local
// ones would fail.
TEST_F(AimTest, TheLineRunsFromTheOriginToTheAimPointAndTheGuidesShowTheRange) {
    PlayerRig rig(world, {.playerFloats = true, .withLine = true, .playerPosition = {0, 2, 0}, .aimRest = {1, 2, 0}});
    ASSERT_NE(rig.line, nullptr);
    EXPECT_EQ(rig.line->PositionCount(), 2) << "two points from creation";
    world.StepFrame();
    EXPECT_EQ(rig.line->GetPosition(0), Vec3(0, 2, 0));
    EXPECT_EQ(rig.line->GetPosition(1), Vec3(1, 2, 0));
    SavedSensitivity().SetValue(5.0f);
    rig.Press();
    // Raises the point by 12 * 5 / 60 = 1, from y = 2 to y = 3.
    rig.DragBy({0, 12});
    world.StepFrame();
    EXPECT_EQ(rig.line->GetPosition(1), Vec3(1, 3, 0)) << "follows the aim point";

    engine::Guides guides;
    engine::HookCaller::DrawGuides(*rig.aim, guides);
    // The guides repeat the line's two end points and add a wire sphere for the range.
    ASSERT_EQ(guides.Shapes().size(), 2u);
    EXPECT_EQ(guides.Shapes()[0].kind, engine::GuideKind::Line);
    EXPECT_EQ(guides.Shapes()[0].from, Vec3(0, 2, 0));
    EXPECT_EQ(guides.Shapes()[0].to, Vec3(1, 3, 0));
    EXPECT_EQ(guides.Shapes()[1].kind, engine::GuideKind::WireSphere);
    EXPECT_FLOAT_EQ(guides.Shapes()[1].radius, 10.0f);
}

TEST_F(AimTest, TheObstacleMaskLeavesOutTheTwoIgnoredLayers) {
    // Must come before the rig, so the layer names exist when the aim point is set up.
    testing_support::ScopedGameLayers layers;
    PlayerRig rig(world);
    // Despite the method's name, a set bit marks a layer that counts as an obstacle, and a clear
    // bit one that is ignored.
    const unsigned mask = rig.aim->IgnoreRaycastLayers();
    EXPECT_EQ(mask & (1u << engine::Layers::IGNORE_RAYCAST), 0u);
    EXPECT_EQ(mask & (1u << testing_support::ScopedGameLayers::IGNORE_COLLISION_WITH_PLAYER), 0u);
    // Putting the two bits back must give all 32, so no other layer is missing. The checks above
    // are still needed, because this OR would hide either bit being set.
    EXPECT_EQ(mask | (1u << engine::Layers::IGNORE_RAYCAST) | (1u << testing_support::ScopedGameLayers::IGNORE_COLLISION_WITH_PLAYER),
              0xFFFFFFFFu);
}

}  // namespace
