// Patrol: legs in order at the tuning's speed, looped or walked once, the index that survives a
// stop, routes that do nothing, a looped route whose points lie within reach of each other, and
// the editor side (guides, on-edit clean-up, the add-point operation).
#include <gtest/gtest.h>

#include <vector>

#include "EnemyRig.h"
#include "engine/render/Guides.h"

using namespace engine;
using namespace ai_tests;

namespace {

const std::vector<Vec3> TRIANGLE{{3, 0, 0}, {3, 3, 0}, {0, 3, 0}};

class Patrol : public ::testing::Test {
protected:
    void Build(std::vector<Vec3> points, bool looped, bool useGravity = false) {
        data = MakeAiData([&](Ingame::AI::AiData& d) {
            SetAuthored(d, "isLooped", looped);
            SetAuthored(d, "useGravity", useGravity);
            SetAuthored(d, "speed", 6.0f);
        });
        EnemyOptions options;
        options.patrolPoints = std::move(points);
        rig = std::make_unique<EnemyRig>(world, *data, options);
    }
    // Steps `frames` frames and lists the points the enemy arrived at, in order. A leg ends when
    // the next one starts (in the same step), so an arrival shows as a change of the index, with
    // the enemy one step past the point it left.
    std::vector<int> Arrivals(int frames) {
        std::vector<int> visited;
        int heading = rig->patrol->CurrentPatrolPointIndex();
        for (int f = 0; f < frames; ++f) {
            world.StepFrame();
            const int now = rig->patrol->CurrentPatrolPointIndex();
            if (now == heading) continue;
            if (heading >= 0) {
                const Vec3 left = rig->points[static_cast<std::size_t>(heading)]->Position();
                EXPECT_LE(Vec3::Distance(rig->Position(), left), 0.1f + 6.0f / 60 + 1e-4f) << "arrived at " << heading;
                visited.push_back(heading);
            }
            heading = now;
        }
        // The last point of a route walked once is arrived at without a next leg.
        const int last = static_cast<int>(rig->points.size()) - 1;
        if (heading == last && rig->Position() == rig->points.back()->Position()) visited.push_back(last);
        return visited;
    }

    testing_support::TestWorld world;
    std::unique_ptr<Ingame::AI::AiData> data;
    std::unique_ptr<EnemyRig> rig;
};

TEST_F(Patrol, ALoopedRouteWalksThePointsInOrderWithoutEnd) {
    Build(TRIANGLE, true);
    // 3 units a leg at 6 units a second: half a second each, the closing leg 0.71 s; the
    // seventh arrival would come at 3.71 s.
    EXPECT_EQ(Arrivals(60 * 7 / 2), (std::vector{0, 1, 2, 0, 1, 2}));
}

TEST_F(Patrol, WalksAtTheTuningsSpeed) {
    Build(TRIANGLE, true);
    world.StepFrame();
    world.StepFrames(10);
    EXPECT_NEAR(rig->Position().x, 6.0f * 11 / 60, 1e-3f) << "the first step runs at start, then one a frame";
}

TEST_F(Patrol, ARouteWalkedOnceStaysAtItsLastPointEvenWhenRestarted) {
    Build(TRIANGLE, false);
    EXPECT_EQ(Arrivals(60 * 3), (std::vector{0, 1, 2}));
    rig->patrol->StopPatrolling();
    rig->patrol->StartPatrolling();
    world.StepSeconds(2.0f);
    EXPECT_EQ(rig->Position(), TRIANGLE[2]);
}

TEST_F(Patrol, AStopAndStartHeadsForThePointAfterTheOneItWasHeadingFor) {
    Build(TRIANGLE, false);
    world.StepSeconds(0.6f);  // past point 0, heading for point 1
    ASSERT_EQ(rig->patrol->CurrentPatrolPointIndex(), 1);
    rig->patrol->StopPatrolling();
    const Vec3 stoppedAt = rig->Position();
    world.StepSeconds(0.5f);
    EXPECT_EQ(rig->Position(), stoppedAt);
    rig->patrol->StartPatrolling();
    EXPECT_EQ(rig->patrol->CurrentPatrolPointIndex(), 2);
    world.StepSeconds(1.0f);
    EXPECT_EQ(rig->Position(), TRIANGLE[2]);
}

TEST_F(Patrol, AOnePointRouteEndsOnThePointWithGravityRunning) {
    Build({{2, 0, 0}}, false, true);
    testing_support::AddBox(world.Scene(), "Floor", {0, -1.5f, 0}, {40, 1, 4});  // the enemy stands at y = 0
    world.StepSeconds(1.0f);
    EXPECT_NEAR(rig->Position().x, 2.0f, 1e-4f);
    EXPECT_TRUE(rig->movement->IsGravityRunning());
    world.StepSeconds(1.0f);
    EXPECT_NEAR(rig->Position().x, 2.0f, 1e-4f) << "it stays";
    EXPECT_NEAR(rig->Position().y, 0.0f, 0.05f) << "held on the floor by gravity";
}

TEST_F(Patrol, AnEmptyRouteNeverMovesTheEnemy) {
    Build({}, true, true);
    world.StepSeconds(1.0f);
    EXPECT_EQ(rig->Position(), Vec3(0, 0, 0));
    EXPECT_FALSE(rig->movement->IsGravityRunning()) << "gravity comes only with an arrival";
    EXPECT_TRUE(rig->patrol->IsPatrolling());
}

// Every leg of these routes arrives inside the call that starts it. Each must wait for the next
// frame rather than start the next leg at once, which would never return.
struct CloseRouteCase {
    const char* name;
    std::vector<Vec3> points;
    bool useGravity;
};

void PrintTo(const CloseRouteCase& c, std::ostream* out) { *out << c.name; }

const CloseRouteCase CLOSE_ROUTES[] = {
    {"OnePointUnderTheEnemy", {{0, 0, 0}}, false},
    {"PointsWithinReach", {{0.05f, 0, 0}, {0, 0.05f, 0}, {0.03f, 0.03f, 0}}, false},
    {"SameXWithGravity", {{0.02f, 5, 0}, {-0.04f, -2, 0}}, true},
};

class CloseRoute : public Patrol, public ::testing::WithParamInterface<CloseRouteCase> {};

TEST_P(CloseRoute, VisitsOnePointAFrame) {
    const CloseRouteCase& c = GetParam();
    Build(c.points, true, c.useGravity);
    world.StepFrame();  // start: arrives at point 0 inside the call
    const int count = static_cast<int>(c.points.size());
    for (int frame = 1; frame <= 2 * count; ++frame) {
        world.StepFrame();
        EXPECT_EQ(rig->patrol->CurrentPatrolPointIndex(), frame % count) << "frame " << frame;
    }
    EXPECT_NEAR(rig->Position().x, c.points[static_cast<std::size_t>(2 * count % count)].x, 1e-5f);
    rig->patrol->StopPatrolling();
    const int index = rig->patrol->CurrentPatrolPointIndex();
    world.StepFrames(3);
    EXPECT_EQ(rig->patrol->CurrentPatrolPointIndex(), index) << "a waiting leg ends with the patrol";
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseRoute, ::testing::ValuesIn(CLOSE_ROUTES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Patrol, RestartingWhileALegWaitsStartsOnlyOneLeg) {
    Build({{0, 0, 0}, {0.05f, 0, 0}, {3, 0, 0}}, true);
    world.StepFrame();  // point 0 reached in the call; point 1 waits for the next frame
    rig->patrol->StopPatrolling();
    rig->patrol->StartPatrolling();  // point 1 now, arrived at once; point 2 waits
    EXPECT_EQ(rig->patrol->CurrentPatrolPointIndex(), 1);
    world.StepFrame();
    EXPECT_EQ(rig->patrol->CurrentPatrolPointIndex(), 2) << "the replaced wait does not add a leg";
    world.StepFrame();
    EXPECT_EQ(rig->patrol->CurrentPatrolPointIndex(), 2);
}

TEST_F(Patrol, APointGoneBeforeItsLegIsPassedOver) {
    Build(TRIANGLE, false);
    Destroy(rig->points[1]->GetSceneObject());
    rig->points.erase(rig->points.begin() + 1);
    world.StepSeconds(3.0f);
    EXPECT_EQ(rig->Position(), TRIANGLE[2]) << "on to the point after it";
}

class PatrolEditor : public Patrol {
protected:
    void SetUp() override {
        Build({{3, 1, 5}, {3, 3, -2}}, true);
        rig->enemy->GetTransform().SetPosition({0, 0, 1});
    }
};

TEST_F(PatrolEditor, GuidesDrawTheRouteOnTheEnemysDepthAndCloseALoop) {
    Guides guides;
    HookCaller::DrawGuides(*rig->patrol, guides);
    const auto& shapes = guides.Shapes();
    ASSERT_EQ(shapes.size(), 5u);
    for (const GuideShape& shape : shapes) EXPECT_EQ(shape.color, ColorRGBA(0, 1, 0, 1));
    EXPECT_EQ(shapes[0].kind, GuideKind::Sphere);
    EXPECT_EQ(shapes[0].from, Vec3(3, 1, 1)) << "moved onto the enemy's depth";
    EXPECT_FLOAT_EQ(shapes[0].radius, Ingame::AI::AiPatrolController::GIZMOS_SPHERE_RADIUS);
    EXPECT_EQ(shapes[1].kind, GuideKind::Line);
    EXPECT_EQ(shapes[1].from, Vec3(0, 0, 1)) << "the first line starts at the enemy";
    EXPECT_EQ(shapes[1].to, Vec3(3, 1, 1));
    EXPECT_EQ(shapes[3].from, Vec3(3, 1, 1));
    EXPECT_EQ(shapes[3].to, Vec3(3, 3, 1));
    EXPECT_EQ(shapes[4].kind, GuideKind::Line) << "the loop's closing line";
    EXPECT_EQ(shapes[4].from, Vec3(3, 1, 1));
    EXPECT_EQ(shapes[4].to, Vec3(3, 3, 1));
    EXPECT_EQ(rig->points[1]->Position(), Vec3(3, 3, 1)) << "the point itself is moved";

    SetAuthored(*data, "isLooped", false);
    guides.Clear();
    HookCaller::DrawGuides(*rig->patrol, guides);
    EXPECT_EQ(guides.Shapes().size(), 4u) << "no closing line for a route walked once";
}

TEST_F(PatrolEditor, OnEditFillsInTheParentAndDropsMissingPoints) {
    Destroy(rig->points[0]->GetSceneObject());
    world.StepFrame();
    HookCaller::Edit(*rig->patrol);
    ASSERT_EQ(rig->patrol->PatrolPoints().size(), 1u);
    EXPECT_EQ(rig->patrol->PatrolPoints()[0].Get(), rig->points[1]);
    Transform& added = rig->patrol->AddNewPatrollingPoint();
    EXPECT_EQ(added.Parent(), &rig->enemy->GetTransform()) << "the parent it was given on edit";
}

TEST_F(PatrolEditor, AddNewPatrollingPointAppendsAPointAtTheEnemyUnderTheParent) {
    SceneObject& parent = world.CreateObject("Points");
    SetAuthored(*rig->patrol, "patrollingPointsParent", RefTo(parent.GetTransform()));
    Transform& added = rig->patrol->AddNewPatrollingPoint();
    EXPECT_EQ(added.GetSceneObject().Name(), "PatrolPoint");
    EXPECT_EQ(added.Parent(), &parent.GetTransform());
    EXPECT_EQ(added.Position(), rig->Position());
    ASSERT_EQ(rig->patrol->PatrolPoints().size(), 3u);
    EXPECT_EQ(rig->patrol->PatrolPoints()[2].Get(), &added);
}

}  // namespace
