/*
 * Runs coroutine routines on a component inside a test world and checks when their steps run and
 * what ends them. A routine's first step runs inside StartRoutine; later steps run as the test
 * steps frames or seconds, so the expected numbers are one for the start plus one for each frame
 * that resumed it. The coroutines at the top report through pointers to locals of the test, which
 * must outlive them. Endings covered are stop by handle, stop all, an inactive or destroyed owner,
 * an exception and a scene load, and several tests finish by checking that no active routine is
 * left.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineFrames.h"
#include "support/TestWorld.h"

using engine::Routine;
using testing_support::TestWorld;

namespace {

class Owner : public engine::Component {};

// Appends `step` numbers to `log` around each kind of wait.
Routine Steps(std::vector<int>* log) {
    log->push_back(1);
    co_await engine::NextFrame{};
    log->push_back(2);
    co_await engine::WaitSeconds{0.5f};
    log->push_back(3);
    co_await engine::EndOfFrame{};
    log->push_back(4);
}

// `self` is a pointer because the handle exists only once StartRoutine has returned. The wait
// comes first so that the handle is filled in before it is read.
Routine StopsItself(Owner* owner, engine::RoutineHandle* self, int* after) {
    co_await engine::NextFrame{};
    owner->StopRoutine(*self);
    ++*after;  // the rest of this step still runs; the frame is freed once it suspends
    co_await engine::NextFrame{};
    ++*after;
}

// Counts 1 at the start and 2 in the next frame, where it destroys the owner. The third increment
// would show that the routine outlived its owner.
Routine DestroysItsOwner(Owner* owner, int* steps) {
    ++*steps;
    co_await engine::NextFrame{};
    ++*steps;
    engine::Destroy(owner->GetSceneObject());
    co_await engine::NextFrame{};
    ++*steps;
}

// The throw comes after a wait, so the exception leaves a step run by the frame loop and not the
// StartRoutine call in the test.
Routine Throws(int* steps) {
    ++*steps;
    co_await engine::NextFrame{};
    throw std::runtime_error("routine failed");
}

// Has no end of its own, so it goes on until something stops it. The count is 1 straight after the
// start and grows by one a frame.
Routine Counts(int* count) {
    for (;;) {
        ++*count;
        co_await engine::NextFrame{};
    }
}

// Loads a scene from inside its own step, which ends every routine, this one included.
Routine LoadsASceneMidStep(engine::Engine& engine, int* after) {
    co_await engine::NextFrame{};
    engine.LoadSceneNow(0);
    ++*after;  // the step still runs to its wait; its frame is freed once it suspends
    co_await engine::NextFrame{};
    ++*after;
}

class RoutineTest : public ::testing::Test {
protected:
    TestWorld world;
    // Must stay below `world`: members are initialised in order of declaration, and this one is
    // made by the world.
    Owner& owner = world.Add<Owner>("Owner");
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallThenEachWaitInTurn) {
    std::vector<int> log;
    world.StepFrame();
    owner.StartRoutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<int>{1}));
    world.StepFrame();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // The half second began in the frame that logged 2. This stops one frame short of it, and the
    // single frame after it completes the wait.
    world.StepSeconds(0.5f - TestWorld::FRAME_TIME);
    EXPECT_EQ(log, (std::vector<int>{1, 2})) << "half a second has not passed yet";
    world.StepFrame();
    // The seconds wait ends and the end-of-frame wait ends later in the same frame.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(world.Engine().Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StoppedByHandleNeverRunsTheStepAfterItsWait) {
    std::vector<int> log;
    const engine::RoutineHandle handle = owner.StartRoutine(Steps(&log));
    EXPECT_TRUE(world.Engine().Routines().IsRunning(handle));
    owner.StopRoutine(handle);
    world.StepFrames(3);
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_FALSE(world.Engine().Routines().IsRunning(handle));
    owner.StopRoutine(handle);  // a stale handle is harmless
}

TEST_F(RoutineTest, StopAllEndsOnlyThisOwnersRoutines) {
    Owner& other = world.Add<Owner>("Other");
    int mine = 0, theirs = 0;
    owner.StartRoutine(Counts(&mine));
    owner.StartRoutine(Counts(&mine));
    other.StartRoutine(Counts(&theirs));
    owner.StopAllRoutines();
    world.StepFrames(2);
    // Both of the owner's routines add to `mine` in their first step and are stopped before a
    // frame passes, giving 2. The other owner's routine counts its start and two frames, giving 3.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 3);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
    struct Case {
        const char* name;
        void (*act)(Owner&);
        int steps;  // a destroyed owner is removed at the end of the frame: its routine still runs that frame
    };
    const Case cases[] = {
        {"deactivated", [](Owner& o) { o.GetSceneObject().SetActive(false); }, 2},
        {"parent deactivated", [](Owner& o) { o.GetTransform().Parent()->GetSceneObject().SetActive(false); }, 2},
        {"destroyed", [](Owner& o) { engine::Destroy(o.GetSceneObject()); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh pair of objects, since the act leaves them inactive or destroyed.
        // The count is 1 at the start and 2 after one frame, before the act.
        engine::SceneObject& parent = world.CreateObject("Parent");
        Owner& o = world.CreateObject("Owner", &parent.GetTransform()).AddComponent<Owner>();
        int count = 0;
        o.StartRoutine(Counts(&count));
        world.StepFrame();
        c.act(o);
        world.StepFrames(3);
        EXPECT_EQ(count, c.steps);
    }
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
    int count = 0;
    owner.StartRoutine(Counts(&count));
    owner.SetEnabled(false);
    world.StepFrames(2);
    // One for the start and two for the frames stepped while the component is disabled.
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
    owner.GetSceneObject().SetActive(false);
    std::vector<int> log;
    const engine::RoutineHandle handle = owner.StartRoutine(Steps(&log));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "inactive"));
}

TEST_F(RoutineTest, RoutineMayStopItselfFromInsideAStep) {
    int after = 0;
    // Declared ahead of the start because the routine is handed its address; the assignment fills
    // it in before the first frame is stepped.
    engine::RoutineHandle handle;
    handle = owner.StartRoutine(StopsItself(&owner, &handle, &after));
    world.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.Engine().Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnerFromInsideAStep) {
    int steps = 0;
    owner.StartRoutine(DestroysItsOwner(&owner, &steps));
    world.StepFrames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(world.Engine().Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatThrowsEndsAndIsLoggedWithItsOwner) {
    int steps = 0;
    owner.StartRoutine(Throws(&steps));
    world.StepFrames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(world.Engine().Routines().ActiveCount(), 0u);
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "routine failed"));
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "'Owner'"));
}

TEST_F(RoutineTest, WaitsCountScaledTime) {
    std::vector<int> log;
    world.StepFrame();
    owner.StartRoutine(Steps(&log));
    world.StepFrame();
    engine::Time::SetTimeScale(0.5f);
    // At half speed, 0.5 seconds of stepping adds 0.25 to the wait, and the second call brings it
    // to the full 0.5.
    world.StepSeconds(0.5f);
    EXPECT_EQ(log.size(), 2u) << "only a quarter second of game time has passed";
    world.StepSeconds(0.5f);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(RoutineTest, ManyRoutinesStartedAndFinishedLeaveNothingBehind) {
    int done = 0;
    for (int i = 0; i < 500; ++i) owner.StartRoutine(Counts(&done));
    world.StepFrame();
    owner.StopAllRoutines();
    std::vector<int> log;
    for (int i = 0; i < 500; ++i) owner.StartRoutine(Steps(&log));
    world.StepSeconds(1.0f);
    // Each of the 500 routines logs four numbers, the first at its start and the other three
    // within the second stepped.
    EXPECT_EQ(log.size(), 2000u);
    EXPECT_EQ(world.Engine().Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, SceneLoadedFromInsideAStepEndsTheRoutineOnceItSuspends) {
    world.Engine().Scenes().Add("empty", [](engine::Scene&) {});
    int after = 0;
    // After the load the test reads its own counter and the routine system, but no longer touches
    // `owner`.
    owner.StartRoutine(LoadsASceneMidStep(owner.GetEngine(), &after));
    world.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.Engine().Routines().ActiveCount(), 0u);
}

}  // namespace

namespace {

// A routine that lives two frames, started again and again like a patrol leg.
Routine TwoFrames(int* ended) {
    co_await engine::NextFrame{};
    ++*ended;
}

TEST_F(RoutineTest, AFrameOfARoutineThatEndedIsTakenAgainByTheNextOne) {
    int ended = 0;
    owner.StartRoutine(TwoFrames(&ended));
    world.StepFrames(2);
    ASSERT_EQ(ended, 1);
    // The baseline is taken after one routine has ended, so its frame is among those kept.
    const std::size_t kept = engine::RoutineFrames::KeptCount();
    if (kept == 0) GTEST_SKIP() << "routine frames are not kept in this build (the address sanitizer's)";
    for (int i = 0; i < 5; ++i) {
        owner.StartRoutine(TwoFrames(&ended));
        // The same coroutine needs the same size of frame, so a kept one fits. The skip above also
        // keeps `kept - 1` from wrapping around at zero.
        EXPECT_EQ(engine::RoutineFrames::KeptCount(), kept - 1) << "the running routine took a kept frame";
        world.StepFrames(2);
        EXPECT_EQ(engine::RoutineFrames::KeptCount(), kept) << "its end gave the frame back";
    }
    EXPECT_EQ(ended, 6);
}

}  // namespace
