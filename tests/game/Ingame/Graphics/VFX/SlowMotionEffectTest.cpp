// The slow-motion clock: the time scale eases down on entering, snaps back on exit, and the
// physics step follows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Ingame/Graphics/VFX/SlowMotionEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "support/SlowMotionRig.h"
#include "support/TestWorld.h"

namespace {

using engine::Time;
using Ingame::Graphics::VFX::SlowMotionEffect;
using testing_support::SetAuthored;
using testing_support::SlowMotionRig;
using testing_support::TestWorld;

constexpr float DEFAULT_STEP = Time::DEFAULT_FIXED_DELTA;

// Counts physics steps by being called in each one, which lets a test compare how many fit into a
// real second.
class PhysicsStepCounter : public engine::Component {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

// Members are built in declaration order, so the world and the rig exist before the effect is
// added. The fields are authored before the first frame runs. The rig's 10 seconds outlast the
// longest test here, which runs 4.1 seconds after its aim, so no slow motion runs out by itself.
class SlowMotionEffectTest : public testing::Test {
protected:
    SlowMotionEffectTest() : effect(world.Add<SlowMotionEffect>("Effects")) {
        SetAuthored(effect, "timeScale", 0.2f);
        SetAuthored(effect, "lerpDuration", 1.0f);
        world.StepFrame();
    }

    TestWorld world;
    SlowMotionRig rig{world, 10.0f};
    SlowMotionEffect& effect;
};

TEST_F(SlowMotionEffectTest, EasesDownInRealTimeAndHoldsTheTargetWithTheStepFollowing) {
    rig.hub.Aim({1, 0, 0});
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "the easing starts from exactly 1";
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), DEFAULT_STEP);

    // Halfway through the 1-second easing the scale is 1 + (0.2 - 1) * 0.5 = 0.6. One frame moves
    // it by about 0.013, which the tolerance of 0.02 allows for.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(Time::TimeScale(), 0.6f, 0.02f);
    EXPECT_NEAR(Time::FixedDeltaTime(), DEFAULT_STEP * Time::TimeScale(), 1e-6f);

    // Now 1.1 seconds have passed, more than the easing takes, so the target is compared exactly
    // instead of within a tolerance.
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.2f * DEFAULT_STEP);
    world.StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f) << "it stays at the target until the exit";
}

TEST_F(SlowMotionEffectTest, ExitSnapsBackAtOnceEvenMidwayThroughTheEasing) {
    rig.hub.Aim({1, 0, 0});
    // After 0.4 seconds the scale is near 1 - 0.8 * 0.4 = 0.68, so the assertion below proves that
    // the exit really interrupts an easing under way.
    world.StepSeconds(0.4f);
    ASSERT_LT(Time::TimeScale(), 0.9f);
    rig.hub.CancelDash();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), DEFAULT_STEP);
    // An easing that survived the exit would pull the scale below 1 again during this half second.
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "the easing was stopped";
}

TEST_F(SlowMotionEffectTest, PhysicsStepsPerRealSecondStayTheSameInSlowMotion) {
    auto& counter = world.Add<PhysicsStepCounter>("Counter");
    world.StepFrame();
    // Steps from the warm-up frame are dropped, so that only the measured second counts.
    counter.steps = 0;
    world.StepSeconds(1.0f);
    const int atFullSpeed = counter.steps;

    rig.hub.Aim({1, 0, 0});
    world.StepSeconds(1.5f);  // eased down to the target
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    counter.steps = 0;
    world.StepSeconds(1.0f);
    // Fifty steps a second mean a step of 0.02. At a scale of 0.2 a real second holds 0.2 scaled
    // seconds and the step shrinks to 0.004, which gives 50 again. One step either way is allowed
    // for where the step boundaries fall.
    EXPECT_EQ(atFullSpeed, 50);
    EXPECT_NEAR(counter.steps, atFullSpeed, 1);
}

TEST_F(SlowMotionEffectTest, AnOpenPauseMenuKeepsItsTimeScale) {
    // A scale this close to zero stands for the open menu. The aim comes while it is set, and a
    // whole second, the full length of the easing, must change neither the scale nor the step.
    Time::SetTimeScale(0.0001f);
    rig.hub.Aim({1, 0, 0});
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0001f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), DEFAULT_STEP);
}

TEST(SlowMotionEffectStep, TheStepRestoredIsTheOneFoundAtCreation) {
    // A level that plays with its own physics step gets that one back, not the engine default.
    TestWorld world;
    // This has to come before the effect is created, because the step found then is the one scaled
    // and later restored. The effect is left unauthored, so the factor of 0.2 is its own default:
    // 0.01 becomes 0.002, then 0.01 again.
    Time::SetFixedDeltaTime(0.01f);
    SlowMotionRig rig(world, 10.0f);
    world.Add<SlowMotionEffect>("Effects");
    world.StepFrame();
    rig.hub.Aim({1, 0, 0});
    world.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f * 0.2f);
    rig.hub.CancelDash();
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
}

}  // namespace
