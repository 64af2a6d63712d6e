// Enemy movement: the reach test with and without gravity, arrival placing the enemy exactly and
// handing over to gravity, MoveTo keeping the depth, stops, turns that end, and edge values that
// must not poison the position.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "EnemyRig.h"

using namespace engine;
using namespace ai_tests;

namespace {

// An enemy with no route, so that only the test moves it.
class Movement : public ::testing::Test {
protected:
    // Steps one frame so that the enemy has started before the test gives its first order. Without
    // a route it is still at `position` then.
    void Build(bool useGravity, Vec3 position = {0, 0, 0}) {
        data = MakeAiData([&](Ingame::AI::AiData& d) { SetAuthored(d, "useGravity", useGravity); });
        EnemyOptions options;
        options.position = position;
        rig = std::make_unique<EnemyRig>(world, *data, options);
        world.StepFrame();
    }
    // A bare object with nothing but a transform, so a target can be moved or destroyed without
    // any collider getting in the enemy's way.
    Transform& Point(Vec3 position) {
        SceneObject& point = world.CreateObject("Point");
        point.GetTransform().SetPosition(position);
        return point.GetTransform();
    }

    testing_support::TestWorld world;
    std::unique_ptr<Ingame::AI::AiData> data;
    // Declared after the world and the tuning, so it is destroyed before them.
    std::unique_ptr<EnemyRig> rig;
    // A count instead of a flag, so that an onEnd that runs twice fails the test as well.
    int ends = 0;
    Ingame::AI::IMovable::OnEnd CountEnd() {
        return [this] { ++ends; };
    }
};

struct ReachCase {
    const char* name;
    bool useGravity;
    Vec3 target;  // the enemy stands at the origin
    bool arrivesInTheCall;
};

// GoogleTest finds this by the argument's type and uses it in failure messages, where it would
// otherwise print the raw bytes of the struct.
void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

// The reach is 0.1, the limit included: (0.06, 0.08) is 0.1 long and arrives, 0.11 does not. With
// gravity only the size of the x difference counts, so 3 units of height or 4 of depth do not
// matter; without it the whole distance does.
const ReachCase REACH_CASES[] = {
    {"GravityCountsOnlyX", true, {0.1f, 3, 0}, true},  {"GravityCountsOnlyXNotZ", true, {-0.05f, 0, 4}, true},
    {"GravityXJustOut", true, {0.11f, 0, 0}, false},   {"NoGravityWithinDistance", false, {0.06f, 0.08f, 0}, true},
    {"NoGravityJustOut", false, {0.11f, 0, 0}, false}, {"NoGravityHeightCounts", false, {0, 3, 0}, false},
};

class Reach : public Movement, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Reach, ArrivalPlacesTheEnemyOnTheTargetAndStartsGravityBeforeOnEnd) {
    const ReachCase& c = GetParam();
    Build(c.useGravity);
    Transform& target = Point(c.target);
    bool gravityAtEnd = false;
    rig->movement->Follow(target, 1.0f, [&] {
        ++ends;
        gravityAtEnd = rig->movement->IsGravityRunning();
    });
    // No frame is stepped after Follow, so an arrival counted here happened inside the call.
    EXPECT_EQ(ends, c.arrivesInTheCall ? 1 : 0);
    if (c.arrivesInTheCall) {
        // Placed on the target (all three coordinates); then gravity's first step, inside the
        // call, pushes it down by one fixed step's worth.
        const float fall = c.useGravity ? 9.81f * Time::FixedDeltaTime() : 0.0f;
        EXPECT_EQ(rig->Position(), c.target - Vec3(0, fall, 0));
        EXPECT_EQ(gravityAtEnd, c.useGravity) << "gravity takes over before onEnd runs";
    } else {
        EXPECT_NE(rig->Position(), c.target);
        // Holds for the gravity case too: until the enemy arrives, falling belongs to the motion
        // and the separate gravity routine is not running.
        EXPECT_FALSE(rig->movement->IsGravityRunning());
    }
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, Reach, ::testing::ValuesIn(REACH_CASES), [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, JustOutOfReachMovesOneMoreStepThenArrives) {
    Build(false);
    Transform& target = Point({0.11f, 0, 0});
    // The first step leaves 0.11 - 0.05 = 0.06, which is within reach, so the next frame puts the
    // enemy exactly on 0.11 instead of stepping to 0.10.
    rig->movement->Follow(target, 3.0f, CountEnd());  // 0.05 a frame
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(rig->Position().x, 0.05f, 1e-3f) << "the first step runs inside the call";
    world.StepFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rig->Position(), Vec3(0.11f, 0, 0));
}

TEST_F(Movement, FollowReadsAMovingTargetEveryStep) {
    Build(false);
    Transform& target = Point({10, 0, 0});
    rig->movement->Follow(target, 6.0f, CountEnd());
    world.StepFrames(10);
    // Puts the target straight above the enemy. If the direction had been fixed when Follow began,
    // x would grow by another 0.1 in the next frame, far beyond the tolerance.
    target.SetPosition({rig->Position().x, 10, 0});
    const float xBefore = rig->Position().x;
    world.StepFrame();
    EXPECT_NEAR(rig->Position().x, xBefore, 1e-4f) << "now heads straight up";
    EXPECT_GT(rig->Position().y, 0.0f);
}

TEST_F(Movement, MoveToKeepsTheEnemysDepth) {
    Build(false, {0, 2, 1});
    // The depths differ by 8. If z counted towards the distance, the enemy would never come within
    // reach while keeping its own depth, and onEnd would not run.
    rig->movement->MoveTo({5, 2, 9}, 10.0f, CountEnd());
    world.StepSeconds(1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rig->Position(), Vec3(5, 2, 1));
}

TEST_F(Movement, StopMotionLeavesTheEnemyWhereItIsWithoutOnEndOrGravity) {
    Build(true);
    // The empty onEnd is deliberate: arriving must work without a callback, and `ends` stays 0 for
    // the checks below.
    rig->movement->MoveTo({0, 0, 0}, 1.0f, {});  // arrives at once: gravity runs
    ASSERT_TRUE(rig->movement->IsGravityRunning());
    Transform& target = Point({10, 0, 0});
    rig->movement->Follow(target, 3.0f, CountEnd());
    EXPECT_FALSE(rig->movement->IsGravityRunning()) << "while following, gravity is part of the motion";
    world.StepFrames(5);
    rig->movement->StopMotion();
    const Vec3 stoppedAt = rig->Position();
    // The 10 units at speed 3 take about 3.3 s, so a follow that was still alive would have
    // arrived and called onEnd by now.
    world.StepSeconds(5.0f);
    EXPECT_EQ(rig->Position(), stoppedAt);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(rig->movement->IsGravityRunning());
}

TEST_F(Movement, WithGravityTheEnemyFallsWhileWalkingAndStandsOnTheFloorAfterArriving) {
    Build(true, {0, 3, 0});
    // The box is 1 high around y = -0.5, so its top is at 0 and a capsule 2 high rests with its
    // centre at y = 1.
    testing_support::AddBox(world.Scene(), "Floor", {0, -0.5f, 0}, {40, 1, 4});
    Transform& target = Point({4, 1.5f, 0});  // half a unit above where the enemy stands
    rig->movement->Follow(target, 4.0f, CountEnd());
    // The walk of 4 units takes 1 s, so the enemy is still about halfway and has to have fallen
    // during the follow itself.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(rig->Position().y, 1.0f, 0.05f) << "fell onto the floor on the way";
    world.StepSeconds(1.5f);
    EXPECT_EQ(ends, 1) << "x decides arrival, though the point is higher";
    EXPECT_TRUE(rig->movement->IsGravityRunning());
    // Arrival lifted the enemy to the point's height of 1.5; this time lets gravity bring it back
    // down and would also reveal it sinking through the floor.
    world.StepSeconds(3.0f);
    EXPECT_NEAR(rig->Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(rig->Position().y, 1.0f, 0.05f) << "the capsule (height 2) stands on the floor";
}

TEST_F(Movement, GravityRoutineWithoutGravityEndsWithoutMoving) {
    Build(false, {0, 3, 0});
    // The goal is where the enemy already stands, so it arrives inside the call. onEnd still runs
    // although there is no gravity to hand over to.
    rig->movement->MoveTo({0, 3, 0}, 1.0f, CountEnd());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(rig->movement->IsGravityRunning()) << "ended on its first step";
    world.StepSeconds(1.0f);
    EXPECT_EQ(rig->Position(), Vec3(0, 3, 0));
}

TEST_F(Movement, AFollowedTargetThatGoesAwayEndsTheFollowWithoutOnEnd) {
    Build(false);
    Transform& target = Point({10, 0, 0});
    rig->movement->Follow(target, 3.0f, CountEnd());
    world.StepFrames(3);
    Destroy(target.GetSceneObject());
    // The follow may need this frame to notice that its target is gone, so the resting place is
    // read only after it.
    world.StepFrame();
    const Vec3 leftAt = rig->Position();
    world.StepSeconds(1.0f);
    EXPECT_EQ(rig->Position(), leftAt);
    EXPECT_EQ(ends, 0);
}

struct EdgeCase {
    const char* name;
    float speed;
    float timeScale;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

// Each case gives a step of zero or less. Dividing by such a step, or by a duration derived from
// it, could put infinity or NaN into the transform, where it would stay.
const EdgeCase EDGE_CASES[] = {
    {"ZeroSpeed", 0, 1},
    {"NegativeSpeed", -5, 1},
    {"Paused", 5, 0},
};

class MovementEdges : public Movement, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(MovementEdges, NeverPoisonsThePosition) {
    Build(true);
    // Set after Build, so the enemy starts in normal time, and set back before the checks because
    // it is global.
    Time::SetTimeScale(GetParam().timeScale);
    Transform& target = Point({5, 0, 0});
    rig->movement->Follow(target, GetParam().speed, CountEnd());
    rig->movement->Rotate({0, 90, 0}, GetParam().speed);
    world.StepFrames(20);
    Time::SetTimeScale(1.0f);
    const Vec3 p = rig->Position();
    // Only finite values are demanded; where the enemy ends up is left open.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << p;
    const Vec3 e = rig->enemy->GetTransform().EulerAngles();
    EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z)) << e;
}

INSTANTIATE_TEST_SUITE_P(Cases, MovementEdges, ::testing::ValuesIn(EDGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A turn whose step is larger than what is left must still end, on the target.
struct TurnCase {
    const char* name;
    Vec3 target;
    float speed;  // degrees per second; a frame is 1/60 s
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

// At 250 degrees a second a frame turns about 4.17: 21 frames reach 87.5 and the 22nd would reach
// 91.7, past 90. The huge speed covers some 1667 degrees in one frame, and the slow one goes 1
// degree a frame.
const TurnCase TURN_CASES[] = {
    {"StepsPastTheTargetOnTheLastFrame", {0, 90, 0}, 250},
    {"OneHugeStep", {0, 45, 0}, 100000},
    {"SlowTurn", {0, 30, 0}, 60},
};

class Turn : public Movement, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turn, EndsExactlyOnTheTargetAngles) {
    Build(false);
    const TurnCase& c = GetParam();
    // Counted before the turn, since the started enemy may have routines of its own; only a return
    // to this number shows that the turn is over.
    const std::size_t idle = world.Engine().Routines().ActiveCount();
    rig->movement->Rotate(c.target, c.speed);
    // The length of the vector equals the angle because each target turns about one axis: 90 / 250
    // = 0.36 s. The extra 0.1 s is about 6 frames of leeway.
    const float seconds = c.target.Magnitude() / c.speed;
    world.StepSeconds(seconds + 0.1f);
    EXPECT_EQ(rig->enemy->GetTransform().EulerAngles(), c.target);
    EXPECT_EQ(world.Engine().Routines().ActiveCount(), idle) << "the turn has ended";
    // No frame is stepped after this call, so a turn with nothing left to do must finish within
    // it.
    rig->movement->Rotate(c.target, c.speed);
    EXPECT_EQ(world.Engine().Routines().ActiveCount(), idle) << "a turn to where it stands ends at once";
}

INSTANTIATE_TEST_SUITE_P(Cases, Turn, ::testing::ValuesIn(TURN_CASES), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
