// The slow-motion state: when slow motion begins and ends, measured in real time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Ingame/SlowMotionController.h"
#include "engine/core/Time.h"
#include "support/SlowMotionRig.h"
#include "support/TestWorld.h"

namespace {

using Ingame::SlowMotionController;
using State = Ingame::SlowMotionController::State;
using Strings = std::vector<std::string>;
using testing_support::SlowMotionRig;
using testing_support::TestWorld;

// The frame counts below rest on 60 steps to the second: a slow motion of 2 s has to end on about
// the 120th step.
constexpr float FRAME = TestWorld::FRAME_TIME;

// Frames stepped after the first aim until the state leaves InSlowMotion (or `limit`).
int FramesUntilTimeRunsOut(TestWorld& world, SlowMotionRig& rig, int limit) {
    // Counting starts at 1 because the state is read after the step, so the result includes the
    // frame in which the state changed.
    for (int frames = 1; frames <= limit; ++frames) {
        world.StepFrame();
        if (rig.controller.CurrentState() != State::InSlowMotion) return frames;
    }
    // A countdown that never ends gives one more than the limit. With 1000 frames that is over 16
    // s, far outside the tolerance of the callers, so they fail without a separate check.
    return limit + 1;
}

struct ScaleCase {
    const char* name;
    float timeScale;
};

class RealTimeCountdown : public testing::TestWithParam<ScaleCase> {};

// Whatever the clock's speed, two seconds of slow motion are two seconds of real time.
TEST_P(RealTimeCountdown, EndsAfterTheDurationInRealTime) {
    TestWorld world;
    SlowMotionRig rig(world, 2.0f);
    // The scale has to be set before the aim, because the aim itself already takes the first step
    // of the countdown. A countdown in scaled time would need about 600 frames at 0.2, and would
    // not end within the limit at 0.0001.
    engine::Time::SetTimeScale(GetParam().timeScale);
    rig.hub.Aim({1, 0, 0});
    const int frames = FramesUntilTimeRunsOut(world, rig, 1000);
    // The first subtraction happens inside the aim, so the 120th frame after it ends it.
    EXPECT_NEAR(frames * FRAME, 2.0f, 2.5f * FRAME);
    // Running out of time leads here and not to Default, because no dash or cancel has ended the
    // drag yet.
    EXPECT_EQ(rig.controller.CurrentState(), State::OutOfSlowMotion);
    EXPECT_EQ(rig.announced, (Strings{"Enter", "Exit"}));
}

// The scales stay above 0. At exactly 0 the countdown holds instead of running, as the
// CountdownHold cases expect.
INSTANTIATE_TEST_SUITE_P(Scales, RealTimeCountdown,
                         testing::Values(ScaleCase{"Normal", 1.0f}, ScaleCase{"Slowed", 0.2f}, ScaleCase{"AlmostStopped", 0.0001f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlowMotionControllerTest, AReleaseEndsItOnceAndTheNextDragStartsAFullOne) {
    TestWorld world;
    SlowMotionRig rig(world, 2.0f);
    rig.hub.Aim({1, 0, 0});
    rig.hub.Aim({2, 0, 0});  // further steps of the same drag change nothing
    world.StepSeconds(1.0f);
    // The aim subtracts one frame and the second that follows subtracts 60, so 61 of the 120 steps
    // are used: 2 - 61/60 is about 0.983. Had the second aim taken a step or restarted the time,
    // the value would be off by at least a frame.
    EXPECT_NEAR(rig.controller.TimeRemaining(), 1.0f - FRAME, 1e-3f);
    rig.hub.CancelDash();
    EXPECT_EQ(rig.controller.CurrentState(), State::Default);
    EXPECT_EQ(rig.announced, (Strings{"Enter", "Exit"}));

    world.StepSeconds(1.0f);  // the stopped timer does not run on
    EXPECT_EQ(rig.announced, (Strings{"Enter", "Exit"}));
    rig.hub.Aim({1, 0, 0});
    EXPECT_EQ(rig.controller.CurrentState(), State::InSlowMotion);
    // The 0.98 s left over from the first drag is not carried over. The time is set back to the
    // full 2 s, less the one frame subtracted inside the aim.
    EXPECT_NEAR(rig.controller.TimeRemaining(), 2.0f - FRAME, 1e-4f);
    // After 119 frames the 120 subtractions add up to 2 s, give or take rounding. Whether the rest
    // lands just above or just below 0 decides which frame ends it, hence the tolerance of one.
    EXPECT_NEAR(FramesUntilTimeRunsOut(world, rig, 1000), 120, 1);
}

TEST(SlowMotionControllerTest, HeldPastItsTimeItWaitsForTheReleaseAndExitsAgainThere) {
    TestWorld world;
    SlowMotionRig rig(world, 0.5f);
    rig.hub.Aim({1, 0, 0});
    world.StepSeconds(1.0f);
    EXPECT_EQ(rig.controller.CurrentState(), State::OutOfSlowMotion);
    // The state is still OutOfSlowMotion, and an aim starts slow motion only from Default. A dash
    // or a cancel has to come in between.
    rig.hub.Aim({2, 0, 0});
    world.StepSeconds(1.0f);
    EXPECT_EQ(rig.announced, (Strings{"Enter", "Exit"})) << "no new slow motion while the finger stays down";
    rig.hub.PerformDash({1, 0, 0});
    EXPECT_EQ(rig.controller.CurrentState(), State::Default);
    // Leaving OutOfSlowMotion announces Exit a second time, so Enter and Exit do not come in
    // pairs. A listener that counts them against each other would go wrong here.
    EXPECT_EQ(rig.announced, (Strings{"Enter", "Exit", "Exit"}));
}

struct ShortCase {
    const char* name;
    float duration;
    Strings insideTheAim;  // announced by the first aim call itself
    State afterTheAim;
    Strings afterOneFrame;
};

class ShortDuration : public testing::TestWithParam<ShortCase> {};

// The outcomes fit a step that first checks for a time below 0 and only then subtracts. A duration
// of 0 passes the check, drops to -1/60 and ends on the next frame; -1 fails it inside the aim,
// which is why Exit comes before Enter.
TEST_P(ShortDuration, EndsWithinAFrameOrAtOnce) {
    TestWorld world;
    SlowMotionRig rig(world, GetParam().duration);
    rig.hub.Aim({1, 0, 0});
    // Checked before any frame is stepped, so this holds only what the aim call announced by
    // itself.
    EXPECT_EQ(rig.announced, GetParam().insideTheAim);
    EXPECT_EQ(rig.controller.CurrentState(), GetParam().afterTheAim);
    world.StepFrame();
    EXPECT_EQ(rig.announced, GetParam().afterOneFrame);
    EXPECT_EQ(rig.controller.CurrentState(), State::OutOfSlowMotion);
    EXPECT_TRUE(std::isfinite(rig.controller.TimeRemaining()));
}

INSTANTIATE_TEST_SUITE_P(Durations, ShortDuration,
                         testing::Values(
                             // The first step leaves the time just below 0; the next frame ends it.
                             ShortCase{"Zero", 0.0f, {"Enter"}, State::InSlowMotion, {"Enter", "Exit"}},
                             // The first step ends it at once, before it is announced.
                             ShortCase{"Negative", -1.0f, {"Exit", "Enter"}, State::OutOfSlowMotion, {"Exit", "Enter"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReturnCase {
    const char* name;
    // The cause receives the whole rig, since the cases act on different parts of it: the hub, the
    // game or the input.
    std::function<void(SlowMotionRig&)> cause;
};

class ReturnToDefault : public testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnToDefault, EndsARunningSlowMotionAndStopsItsTimer) {
    TestWorld world;
    SlowMotionRig rig(world, 1.0f);
    rig.hub.Aim({1, 0, 0});
    // With the step inside the aim, four frames are used and about 0.93 s is left, so each cause
    // meets a countdown that is well under way.
    world.StepFrames(3);
    GetParam().cause(rig);
    EXPECT_EQ(rig.controller.CurrentState(), State::Default);
    EXPECT_EQ(rig.announced, (Strings{"Enter", "Exit"}));
    const float left = rig.controller.TimeRemaining();
    // Two seconds are more than the 0.93 s left, so a timer still running would run out here and
    // announce another Exit.
    world.StepSeconds(2.0f);
    // The comparison is exact on purpose: a stopped timer does no arithmetic, and a single further
    // step would already change the value.
    EXPECT_EQ(rig.controller.TimeRemaining(), left) << "the timer was stopped";
    EXPECT_EQ(rig.announced, (Strings{"Enter", "Exit"}));
}

// No aim comes first. Unlike a release from OutOfSlowMotion, which announces Exit again, these
// causes must stay silent in Default.
TEST_P(ReturnToDefault, InTheDefaultStateAnnouncesNothing) {
    TestWorld world;
    SlowMotionRig rig(world, 1.0f);
    GetParam().cause(rig);
    EXPECT_EQ(rig.controller.CurrentState(), State::Default);
    EXPECT_TRUE(rig.announced.empty());
}

INSTANTIATE_TEST_SUITE_P(Causes, ReturnToDefault,
                         testing::Values(ReturnCase{"DashPerformed",
                                                    [](SlowMotionRig& r) {
                                                        r.hub.PerformDash({0, 1, 0});
                                                    }},
                                         ReturnCase{"DashCancelled", [](SlowMotionRig& r) { r.hub.CancelDash(); }},
                                         ReturnCase{"LevelWon", [](SlowMotionRig& r) { r.game.EndLevel(true); }},
                                         ReturnCase{"LevelLost", [](SlowMotionRig& r) { r.game.EndLevel(false); }},
                                         ReturnCase{"LevelRestart", [](SlowMotionRig& r) { r.game.RestartLevel(); }},
                                         ReturnCase{"TouchCancelled",
                                                    [](SlowMotionRig& r) {
                                                        // This cause starts at the input and not with a call
                                                        // on the hub. No touch was begun there, so the
                                                        // cancel alone has to bring the state back.
                                                        r.input.OnPointerCancel({0, {10, 10}, {}});
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A frozen clock (time scale 0) and an open pause menu (which all but stops the clock) hold the
// countdown; it resumes where it stood.
struct HoldCase {
    const char* name;
    float timeScale;
    // The pause flag is needed besides the scale: the AlmostStopped case above shows that the
    // countdown runs on at 0.0001 when nothing is paused.
    bool paused;
};

class CountdownHold : public testing::TestWithParam<HoldCase> {};

TEST_P(CountdownHold, HoldsAndThenRunsOutTheRest) {
    TestWorld world;
    SlowMotionRig rig(world, 1.0f);
    rig.hub.Aim({1, 0, 0});
    world.StepSeconds(0.5f);
    // The aim and 30 frames have used 31 steps, so 29/60 or about 0.483 s is left. The five
    // seconds of holding are some ten times that.
    const float left = rig.controller.TimeRemaining();

    engine::Time::SetTimeScale(GetParam().timeScale);
    rig.controller.SetPaused(GetParam().paused);
    world.StepSeconds(5.0f);
    EXPECT_EQ(rig.controller.CurrentState(), State::InSlowMotion);
    EXPECT_FLOAT_EQ(rig.controller.TimeRemaining(), left);
    EXPECT_EQ(rig.announced, (Strings{"Enter"}));

    engine::Time::SetTimeScale(1.0f);
    rig.controller.SetPaused(false);
    // The remaining 29 steps bring the time to about 0 and one more frame notices it, so about 30
    // frames or 0.5 s are expected.
    const int frames = FramesUntilTimeRunsOut(world, rig, 1000);
    // The frame that takes it below 0 is followed by the one that notices.
    EXPECT_NEAR(frames * FRAME, left + FRAME, 1.5f * FRAME);
    // A second Enter here would mean that the end of the hold had started slow motion anew instead
    // of resuming it.
    EXPECT_EQ(rig.announced, (Strings{"Enter", "Exit"}));
}

INSTANTIATE_TEST_SUITE_P(Holds, CountdownHold, testing::Values(HoldCase{"FrozenClock", 0.0f, false}, HoldCase{"PauseMenu", 0.0001f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
