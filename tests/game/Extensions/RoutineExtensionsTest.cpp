/*
 * Steps a test world frame by frame and checks when delayed, repeated and gradual actions started
 * on a component call back, how often, and with which values. Each routine belongs to an owner
 * component, and stopping it or deactivating its object ends the calls. Counts and frame numbers
 * are compared exactly, which works because the test sets the length of every frame. A last test
 * covers the vector helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Extensions/ComponentExtensions.h"
#include "Extensions/RoutineExtensions.h"
#include "Extensions/VectorExtensions.h"
#include "engine/core/Random.h"
#include "support/TestWorld.h"

using Extensions::RoutineExtensions;
using testing_support::TestWorld;

namespace {

// Adds nothing of its own: routines need some component to run on.
class Owner : public engine::Component {};

class RoutineExtensionsTest : public ::testing::Test {
protected:
    TestWorld world;
    // Has to stay below the world, because members are initialised in the order they are declared
    // and this one is created in it.
    Owner& owner = world.Add<Owner>("Owner");
};

TEST_F(RoutineExtensionsTest, WaitAndDoCallsOnceAfterThePauseAndStillWaitsWithoutAnAction) {
    int calls = 0;
    RoutineExtensions::WaitAndDo(owner, 1.0f, [&] { ++calls; });
    // With no action there is nothing to count, so the handle is what shows that the wait itself
    // still runs and ends.
    const engine::RoutineHandle empty = RoutineExtensions::WaitAndDo(owner, 1.0f, nullptr);
    EXPECT_TRUE(world.Engine().Routines().IsRunning(empty));
    // Stops one frame short of the second, so the single step after it pins the call to the exact
    // frame.
    world.StepSeconds(1.0f - TestWorld::FRAME_TIME);
    EXPECT_EQ(calls, 0);
    world.StepFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(world.Engine().Routines().IsRunning(empty));
    world.StepSeconds(2.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineExtensionsTest, DeactivatingTheOwnerDuringTheWaitCancelsTheAction) {
    int calls = 0;
    RoutineExtensions::WaitAndDo(owner, 0.5f, [&] { ++calls; });
    world.StepFrame();
    Extensions::ComponentExtensions::SetObjectInactive(owner);
    EXPECT_FALSE(owner.GetSceneObject().ActiveSelf());
    world.StepSeconds(1.0f);
    // Brings the object back to show that the wait was cancelled and not just paused; a paused one
    // would finish in the second that follows.
    Extensions::ComponentExtensions::SetObjectActive(owner);
    world.StepSeconds(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineExtensionsTest, DoAfterNextFrameNeverCallsInsideTheStartingCall) {
    int calls = 0;
    RoutineExtensions::DoAfterNextFrame(owner, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    world.StepFrame();
    EXPECT_EQ(calls, 1);
    world.StepFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineExtensionsTest, RepeatStartsAtOnceOrAfterAPauseAndRunsUntilStopped) {
    for (const bool startWithPause : {false, true}) {
        SCOPED_TRACE(startWithPause);
        std::vector<std::int64_t> frames;
        const auto handle = RoutineExtensions::Repeat(
            owner, 0.5f, [&] { frames.push_back(engine::Time::FrameCount()); }, startWithPause);
        const std::int64_t start = engine::Time::FrameCount();
        EXPECT_EQ(frames.size(), startWithPause ? 0u : 1u);
        // Two seconds are 120 frames. Starting at once gives calls at frames 0, 30, 60, 90 and
        // 120, five in all; starting with a pause leaves out the first, which makes four.
        world.StepSeconds(2.0f);
        owner.StopRoutine(handle);
        // Another second would bring two more calls if stopping had no effect.
        world.StepSeconds(1.0f);
        // Every half second: 30 frames apart at 60 frames per second.
        ASSERT_EQ(frames.size(), startWithPause ? 4u : 5u);
        EXPECT_EQ(frames.front(), startWithPause ? start + 30 : start);
        for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 30);
    }
}

struct LerpRun {
    std::vector<float> values;
    int completed = 0;
};

LerpRun RunLerp(Owner& owner, TestWorld& world, float speed, float a, float b, int frames, bool withAction = true) {
    LerpRun run;
    RoutineExtensions::FloatAction action;
    if (withAction) action = [&run](float v) { run.values.push_back(v); };
    RoutineExtensions::Lerp(owner, speed, a, b, action, [&run] { ++run.completed; });
    world.StepFrames(frames);
    // The callbacks hold references to the local result, so no routine may outlive this call. The
    // stalled run, which doesn't end by itself, depends on it.
    owner.StopAllRoutines();
    return run;
}

TEST_F(RoutineExtensionsTest, LerpAdvancesAtMostTheDistancePerSecondInTheDirectionOfB) {
    // The first step of a lerp uses the time of the current frame, so one frame has to have
    // passed.
    world.StepFrame();  // a frame time to read from the first step
    const LerpRun up = RunLerp(owner, world, 5.0f, 0.0f, 1.0f, 120);
    ASSERT_GE(up.values.size(), 60u);
    EXPECT_EQ(up.values.front(), 0.0f);
    // Value 0 is reported inside the call, so index 30 comes after 30 steps of 1/60 s: half a
    // second at 1 unit per second. At speed 5 it would long be at 1.
    EXPECT_NEAR(up.values[30], 0.5f, 1e-4f) << "speed 5 is capped at 1 unit per second";
    EXPECT_EQ(up.values.back(), 1.0f);
    EXPECT_EQ(up.completed, 1);
    for (float v : up.values) EXPECT_LE(v, 1.0f);

    const LerpRun down = RunLerp(owner, world, -3.0f, 1.0f, 0.0f, 120);
    EXPECT_NEAR(down.values[30], 0.5f, 1e-4f) << "the sign of the speed is ignored";
    EXPECT_EQ(down.values.back(), 0.0f);
}

TEST_F(RoutineExtensionsTest, LerpEdgeCases) {
    world.StepFrame();
    // No frame is stepped here, so both the value and the completion must have come from inside
    // the call itself.
    const LerpRun same = RunLerp(owner, world, 1.0f, 2.0f, 2.0005f, 0);
    EXPECT_EQ(same.values, (std::vector<float>{2.0005f})) << "within 0.001: b at once, inside the call";
    EXPECT_EQ(same.completed, 1);

    const LerpRun stalled = RunLerp(owner, world, 0.0f, 1.0f, 0.0f, 10);
    // One report from the call and one from each of the 10 frames.
    EXPECT_EQ(stalled.values.size(), 11u) << "speed 0 reports a every frame until stopped";
    for (float v : stalled.values) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(stalled.completed, 0);

    const LerpRun silent = RunLerp(owner, world, 1.0f, 0.0f, 1.0f, 120, false);
    EXPECT_EQ(silent.completed, 0) << "no action: nothing is called, not even the completion";
}

TEST_F(RoutineExtensionsTest, LerpNeverReportsAValuePastB) {
    // A frame of 0.03 s at 1 unit per second carries 0.99 to 1.02.
    world.StepFrame(0.03f);
    LerpRun run;
    RoutineExtensions::Lerp(
        owner, 1.0f, 0.0f, 1.0f, [&run](float v) { run.values.push_back(v); }, [&run] { ++run.completed; });
    // 33 steps of 0.03 reach 0.99, and the next would give 1.02, so the last value has to be cut
    // to exactly 1. Forty frames leave a few to spare, in which nothing more may be reported.
    world.StepFrames(40, 0.03f);
    // With fewer than two values the unsigned subtraction below would wrap round to a huge index.
    ASSERT_GE(run.values.size(), 2u);
    EXPECT_NEAR(run.values[run.values.size() - 2], 0.99f, 1e-4f);
    EXPECT_EQ(run.values.back(), 1.0f);
    EXPECT_EQ(run.completed, 1);
}

TEST(VectorExtensionsTest, AbsAndRandomDirection) {
    EXPECT_EQ(Extensions::VectorExtensions::Abs(engine::Vec3(-1, 2, -3)), engine::Vec3(1, 2, 3));
    EXPECT_EQ(Extensions::VectorExtensions::Abs(engine::Vec2(-1.5f, 0)), engine::Vec2(1.5f, 0));
    // A fixed seed gives the same 200 directions on each run, so a failure can be repeated.
    engine::Random::Seed(3);
    engine::Vec3 previous;
    for (int i = 0; i < 200; ++i) {
        const engine::Vec3 d = Extensions::VectorExtensions::RandomDirection();
        EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-5f);
        // No component is negative, so the directions cover only the eighth of the sphere where x,
        // y and z are all 0 or more.
        for (float c : {d.x, d.y, d.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LE(c, 1.0f);
        }
        EXPECT_FALSE(d == previous);
        previous = d;
    }
}

}  // namespace
