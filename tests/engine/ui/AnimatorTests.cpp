/*
 * Drives an Animator through small state lists, one frame at a time, and reads the outcome back
 * through CurrentStateInfo and the log. A trigger is only stored when it is set; the animator's
 * update in the next stepped frame matches it against the transitions and uses it up. The
 * fixture's tests share one world, the controller built by TransitionController and a setter that
 * fires triggers from inside the frame. The tests after them build their own world to cover a
 * growing controller, faulty lists and the system that counts animators.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/AnimatorSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using testing_support::TestWorld;

// The level transition's controller: it starts closed, opens on "Open", closes on "Close".
std::unique_ptr<AnimatorController> TransitionController() {
    // Opening leads on without a trigger once its second has played. The "*" source lets "Close"
    // act from Closed as well as from Open, and no transition leads out of Closing to another
    // state.
    auto controller = std::make_unique<AnimatorController>();
    controller->SetName("Level transition");
    controller->AddState("Closed", 0.0f);
    controller->AddState("Opening", 1.0f);
    controller->AddState("Open", 0.0f);
    controller->AddState("Closing", 0.75f);
    controller->AddTransition("Closed", "Opening", "Open");
    controller->AddTransition("Opening", "Open");
    controller->AddTransition("*", "Closing", "Close");
    return controller;
}

// Sets a trigger from inside the frame, before the animators' update, as game components do.
struct TriggerSetter : engine::Component {
    // Must be set before a trigger is given, because OnFrame uses it unchecked.
    Animator* animator = nullptr;
    std::string trigger;
    std::string stateSeenAfterSetting;
    // Starts at a value no state has, so a length of 0 proves that OnFrame ran.
    float lengthSeenAfterSetting = -1.0f;
    void OnFrame() override {
        if (trigger.empty()) return;
        animator->SetTrigger(trigger);
        // Read straight after the trigger is set, so it records what a caller sees before the
        // animator's update has run.
        stateSeenAfterSetting = animator->CurrentStateInfo(0).name;
        lengthSeenAfterSetting = animator->CurrentStateInfo(0).length;
        trigger.clear();
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // The members are initialised in their declared order before this body runs, so the world must
    // stay above the animator and the setter that are added to it.
    AnimatorTest() { animator.SetController(controller.get()); }

    std::string State() const { return animator.CurrentStateInfo().name; }

    TestWorld world;
    std::unique_ptr<AnimatorController> controller = TransitionController();
    Animator& animator = world.Add<Animator>("Transition");
    TriggerSetter& setter = world.Add<TriggerSetter>("Setter");
};

TEST_F(AnimatorTest, ATriggerTakesEffectInTheAnimatorsUpdateLaterInTheFrame) {
    setter.animator = &animator;
    EXPECT_EQ(State(), "Closed");
    // A frame without a trigger shows that Closed doesn't move on by itself.
    world.StepFrame();
    EXPECT_EQ(State(), "Closed");

    setter.trigger = "Open";
    world.StepFrame();
    EXPECT_EQ(setter.stateSeenAfterSetting, "Closed") << "the state at the call is the old one";
    EXPECT_EQ(setter.lengthSeenAfterSetting, 0.0f);
    EXPECT_EQ(State(), "Opening") << "by the end of the same frame it has moved on";
    EXPECT_FALSE(animator.IsTriggerSet("Open")) << "the transition used the trigger up";

    // Opening plays its second (60 frames, the first of them the trigger's), then leads to Open;
    // what is left of the frame carries over.
    world.StepFrames(58);
    // The trigger's frame and these 58 make 59 of 60 frames, about 0.983 s of the 1 s.
    EXPECT_EQ(State(), "Opening");
    world.StepFrame();
    EXPECT_EQ(State(), "Open");
    // Rounding may end the second slightly early or late, so up to a frame of carried time is
    // accepted.
    EXPECT_NEAR(animator.CurrentStateInfo().time, 0.0f, testing_support::TestWorld::FRAME_TIME);

    // The length read at the moment of a close request is the state the request finds.
    setter.trigger = "Close";
    world.StepFrame();
    EXPECT_EQ(setter.stateSeenAfterSetting, "Open");
    // The 0 is Open's length; Closing's 0.75 shows up after the update.
    EXPECT_EQ(setter.lengthSeenAfterSetting, 0.0f);
    EXPECT_EQ(State(), "Closing");
    EXPECT_EQ(animator.CurrentStateInfo().length, 0.75f);
}

TEST_F(AnimatorTest, TriggersWaitUntilAStateUsesThemOrTheyAreReset) {
    animator.SetTrigger("Open");
    animator.ResetTrigger("Open");
    world.StepFrame();
    EXPECT_EQ(State(), "Closed") << "reset before the update: nothing happens";

    // "Open" set while no transition from the current state takes it stays set.
    animator.SetTrigger("Close");
    // Closed has no "Close" transition of its own, so this step relies on the "*" source.
    world.StepFrame();
    ASSERT_EQ(State(), "Closing");
    animator.SetTrigger("Open");
    // Three frames are about 0.05 s, well inside Closing's 0.75 s. "Open" is accepted from Closed
    // alone, so nothing uses it up here.
    world.StepFrames(3);
    EXPECT_EQ(State(), "Closing");
    EXPECT_TRUE(animator.IsTriggerSet("Open"));
}

TEST_F(AnimatorTest, StatesPlayInScaledTimeAndStopWithTheirObject) {
    animator.SetTrigger("Open");
    // The scale is set through a static call and not on this world, so the test puts it back to 1
    // further down.
    engine::Time::SetTimeScale(0.5f);
    world.StepSeconds(1.5f);
    EXPECT_EQ(State(), "Opening") << "1.5 s of real time is 0.75 s of game time";
    EXPECT_NEAR(animator.CurrentStateInfo().NormalizedTime(), 0.75f, 0.02f);

    animator.GetSceneObject().SetActive(false);
    // Even at half speed this would be 1 s of game time, more than the 0.25 s Opening has left, so
    // a playing animator would have reached Open.
    world.StepSeconds(2.0f);
    animator.GetSceneObject().SetActive(true);
    EXPECT_EQ(State(), "Opening") << "an inactive animator keeps its state and doesn't play";
    engine::Time::SetTimeScale(1.0f);
    // At full speed 0.3 s covers the remaining 0.25 s.
    world.StepSeconds(0.3f);
    EXPECT_EQ(State(), "Open");
}

TEST_F(AnimatorTest, UnknownTriggersAndLayersAreReported) {
    animator.SetTrigger("Jump");
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "can't set the trigger 'Jump'"));
    // A layer that doesn't exist gives an info with an empty name, along with the logged error.
    EXPECT_TRUE(animator.CurrentStateInfo(1).name.empty());
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "layer 1"));

    animator.SetController(nullptr);
    EXPECT_TRUE(animator.CurrentStateInfo().name.empty());
    EXPECT_EQ(animator.CurrentStateInfo().length, 0.0f);
    world.StepFrame();  // no controller: nothing to play, nothing breaks
}

TEST(AnimatorBinding, AControllerBuiltFurtherAfterBindingIsFollowed) {
    // Transitions and states added to a controller that an animator already plays: the new
    // trigger works, and nothing is read or written past what the animator knew before.
    TestWorld world;
    AnimatorController controller;
    controller.AddState("Idle", 0.0f);
    auto& animator = world.Add<Animator>("Door");
    animator.SetController(&controller);
    // The animator plays Idle before the controller grows, so what it knew at binding is out of
    // date below.
    world.StepFrame();

    controller.AddState("Locked", 0.5f);
    controller.AddTransition("Idle", "Locked", "Lock");
    animator.SetTrigger("Lock");
    EXPECT_TRUE(animator.IsTriggerSet("Lock"));
    // One update is enough to find the new transition, enter the new state and clear the trigger.
    world.StepFrame();
    EXPECT_EQ(animator.CurrentStateInfo().name, "Locked");
    EXPECT_EQ(animator.CurrentStateInfo().length, 0.5f);
    EXPECT_FALSE(animator.IsTriggerSet("Lock"));
}

TEST(AnimatorControllerContent, FaultsInTheListsAreLoggedAndLeftOut) {
    TestWorld world;
    AnimatorController controller;
    controller.SetName("Faulty");
    controller.AddState("A", 0.5f);
    controller.AddState("A", 1.0f);   // twice
    controller.AddState("B", -2.0f);  // negative length
    controller.AddTransition("A", "Nowhere", "Go");
    controller.AddTransition("*", "B");  // from any state without a trigger
    controller.AddTransition("A", "B", "Go");
    controller.SetDefaultState("Missing");

    EXPECT_EQ(controller.StateCount(), 2);
    // A negative length is replaced by 0 and the state is kept, whereas the second "A" is dropped;
    // that gives two states.
    EXPECT_EQ(controller.StateAt(controller.FindState("B")).length, 0.0f);
    EXPECT_EQ(controller.DefaultState(), 0);
    // What remains is A to B on "Go"; the unknown target and the triggerless "*" entry are left
    // out.
    EXPECT_EQ(controller.Transitions().size(), 1u);
    for (const char* fragment :
         {"'A' is empty, reserved or used twice", "has the length -2", "'Nowhere'", "needs a trigger", "no state 'Missing'"}) {
        EXPECT_TRUE(world.LogContains(engine::LogType::Error, fragment)) << fragment;
    }
}

TEST(AnimatorSystemLifetime, TheSystemIsAddedOnceAndForgetsRemovedAnimators) {
    TestWorld world;
    auto controller = TransitionController();
    auto& first = world.Add<Animator>("First");
    first.SetController(controller.get());
    world.Add<Animator>("Second").SetController(controller.get());
    // Nothing here adds the system by hand; it is there because animators were added, and both
    // share it.
    auto* system = world.Engine().GetSystem<engine::AnimatorSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Count(), 2u);
    engine::Destroy(first.GetSceneObject());
    // The count is read after a frame has followed the Destroy call.
    world.StepFrame();
    EXPECT_EQ(system->Count(), 1u);
    EXPECT_EQ(&engine::AnimatorSystem::Of(world.Engine()), system);
}

}  // namespace
