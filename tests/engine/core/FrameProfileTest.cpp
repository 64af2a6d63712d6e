// The frame profile: each frame's time split into the fixed steps, the rest of the engine's frame
// and the host's drawing, filed once the next frame begins, and averaged over a ring of the last
// frames. A clock the test moves by hand stands in for the steady clock, so that the split is
// exact: each hook moves it by a known amount inside the part it belongs to.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

namespace {

using engine::FrameProfile;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

struct HandClock {
    nanoseconds now{0};
    void Advance(milliseconds by) { now += by; }
};

// Spends a known time in each hook by moving the hand clock.
class TimedHooks : public engine::Component {
public:
    HandClock* clock = nullptr;
    milliseconds perStep{0};
    milliseconds perFrame{0};

protected:
    void OnPhysicsStep() override { clock->Advance(perStep); }
    void OnFrame() override { clock->Advance(perFrame); }
};

class FrameProfileTest : public ::testing::Test {
protected:
    FrameProfileTest() {
        profile().SetClock([this] { return clock.now; });
        hooks.clock = &clock;
    }
    FrameProfile& profile() { return world.Engine().Profile(); }
    // A frame as the window runs one: the engine's frame, then the host's drawing.
    void Frame(float realDelta, milliseconds drawing, int drawCalls) {
        world.StepFrame(realDelta);
        profile().BeginDrawing();
        clock.Advance(drawing);
        profile().EndDrawing(drawCalls);
    }

    testing_support::TestWorld world;
    HandClock clock;
    TimedHooks& hooks = world.Add<TimedHooks>("Timed");
};

constexpr float FIXED = engine::Time::DEFAULT_FIXED_DELTA;

TEST_F(FrameProfileTest, EachPartOfTheFrameIsTimedWhereItRunsAndFiledWhenTheNextBegins) {
    hooks.perStep = milliseconds(3);
    hooks.perFrame = milliseconds(2);
    Frame(2 * FIXED, milliseconds(5), 7);
    EXPECT_EQ(profile().FramesHeld(), 0) << "the host may still be drawing it";

    Frame(2 * FIXED, milliseconds(4), 9);
    ASSERT_EQ(profile().FramesHeld(), 1);
    const engine::FrameSample first = profile().Latest();
    EXPECT_FLOAT_EQ(first.times.frame, 2 * FIXED);
    EXPECT_EQ(first.fixedSteps, 2);
    EXPECT_NEAR(first.times.physics, 0.006f, 1e-6f) << "two steps of 3 ms";
    EXPECT_NEAR(first.times.game, 0.002f, 1e-6f) << "the frame hook alone: the steps are not counted twice";
    EXPECT_NEAR(first.times.drawing, 0.005f, 1e-6f);
    EXPECT_EQ(first.drawCalls, 7);

    // A frame with no fixed step due spends nothing in physics.
    Frame(FIXED / 4, milliseconds(1), 3);
    EXPECT_EQ(profile().Latest().drawCalls, 9);
    Frame(FIXED / 4, milliseconds(1), 3);
    EXPECT_EQ(profile().Latest().fixedSteps, 0);
    EXPECT_EQ(profile().Latest().times.physics, 0.0f);
    EXPECT_NEAR(profile().Latest().times.game, 0.002f, 1e-6f);
}

TEST_F(FrameProfileTest, TheAverageAndTheFrameRateCoverTheLastFramesOnly) {
    const engine::FrameTimes none = profile().Average();
    EXPECT_EQ(none.frame, 0.0f);
    EXPECT_EQ(profile().FramesPerSecond(), 0.0f) << "no frame filed yet";
    EXPECT_EQ(profile().Latest().drawCalls, 0);

    // Frames of 1 ms of game time, ten more than the ring holds, then frames of 5 ms; the
    // frames are a fiftieth of a second of real time, then a twenty-fifth.
    constexpr int OLD = FrameProfile::HISTORY + 10;
    for (int i = 0; i < OLD; ++i) {
        hooks.perFrame = milliseconds(1);
        Frame(0.02f, milliseconds(0), 1);
    }
    EXPECT_EQ(profile().FramesHeld(), FrameProfile::HISTORY);
    EXPECT_NEAR(profile().FramesPerSecond(), 50.0f, 0.01f);
    for (int i = 0; i < FrameProfile::HISTORY / 2; ++i) {
        hooks.perFrame = milliseconds(5);
        Frame(0.04f, milliseconds(0), 1);
    }
    // The newest frame is not filed yet: half the ring less one is new.
    const int fresh = FrameProfile::HISTORY / 2 - 1;
    const int old = FrameProfile::HISTORY - fresh;
    const float n = static_cast<float>(FrameProfile::HISTORY);
    EXPECT_NEAR(profile().Average().game, (old * 0.001f + fresh * 0.005f) / n, 1e-6f);
    EXPECT_NEAR(profile().FramesPerSecond(), n / (old * 0.02f + fresh * 0.04f), 0.01f);
}

// The steady clock the engine has unless told otherwise: a step that takes a while shows as
// physics, in seconds. Only a lower bound: a busy machine can make any part slower.
TEST(FrameProfileSteadyClockTest, ASlowStepShowsAsPhysics) {
    struct SlowStep : engine::Component {
        void OnPhysicsStep() override { std::this_thread::sleep_for(milliseconds(4)); }
    };
    testing_support::TestWorld world;
    world.Add<SlowStep>("Slow");
    world.StepFrames(2, FIXED);
    EXPECT_EQ(world.Engine().Profile().Latest().fixedSteps, 1);
    EXPECT_GE(world.Engine().Profile().Latest().times.physics, 0.004f);
}

}  // namespace
