// The player's event hub: its companions, the haptic of a dash, and which operation raises which
// event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayerRig.h"
#include "support/EventListen.h"

using engine::Vec3;
using Ingame::PlayerEventController;
using ingame_tests::KindHaptics;
using ingame_tests::PlayerRig;
using testing_support::Listen;

namespace {

constexpr int SELECTION = 0;

// The haptics recorder is declared after the world, so it is set up once the world exists and is
// destroyed before it.
class PlayerEventControllerTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    KindHaptics haptics;
};

TEST_F(PlayerEventControllerTest, FindsItsCompanionsAndTheTuningOnItsObject) {
    PlayerRig rig(world);
    EXPECT_EQ(PlayerEventController::Instance(), rig.hub);
    EXPECT_EQ(rig.Hub().StatsController(), rig.stats);
    EXPECT_EQ(rig.Hub().MovementController(), rig.movement);
    EXPECT_EQ(rig.Hub().AnimationController(), rig.player->GetComponent<Ingame::PlayerAnimationController>());
    EXPECT_NE(rig.Hub().AnimationController(), nullptr);
    EXPECT_EQ(rig.Hub().Data(), rig.data.get());
}

TEST_F(PlayerEventControllerTest, WithoutAnAnimationComponentOnlyThatCompanionIsMissing) {
    // Leaves out just the animation component. The hub must report it as null, still find the
    // others, and run a frame without logging a warning about it.
    PlayerRig rig(world, {.withAnimation = false});
    EXPECT_EQ(rig.Hub().AnimationController(), nullptr);
    EXPECT_EQ(rig.Hub().StatsController(), rig.stats);
    EXPECT_EQ(rig.Hub().MovementController(), rig.movement);
    EXPECT_EQ(rig.Hub().Data(), rig.data.get());
    world.StepFrame();
    EXPECT_FALSE(world.LogContains(engine::LogType::Warning, "Animation")) << "no report";
}

TEST_F(PlayerEventControllerTest, PerformDashPlaysTheSelectionHapticBeforeAnySubscriberRuns) {
    PlayerRig rig(world);
    // The stats controller is the one subscriber; once it is gone no one listens.
    engine::Destroy(*rig.stats);
    // Destroyed objects go at the end of the frame, so a frame has to pass before the subscription
    // is gone. The assertion makes sure that the first dash really has no listener.
    world.StepFrame();
    ASSERT_EQ(rig.hub->OnDashPerformed.SubscriberCount(), 0u);
    rig.Hub().PerformDash({1, 0, 0});
    EXPECT_EQ(haptics.Kinds(), std::vector<int>{SELECTION}) << "also without subscribers";

    std::vector<int> seenBySubscriber;
    Vec3 direction;
    // Only the address of this variable matters: it identifies the subscriber to the event.
    int key = 0;
    Listen(rig.hub->OnDashPerformed, &key, [&](Vec3 d) {
        // Copies the haptics played up to the moment the subscriber runs. The first dash left one,
        // so seeing two means that this dash's haptic came before its event; the other order would
        // show only one.
        seenBySubscriber = haptics.Kinds();
        direction = d;
    });
    rig.Hub().PerformDash({0, -1, 0});
    EXPECT_EQ(seenBySubscriber, (std::vector<int>{SELECTION, SELECTION}));
    EXPECT_EQ(direction, Vec3(0, -1, 0));
}

TEST_F(PlayerEventControllerTest, EachOperationRaisesItsOwnEventOnly) {
    PlayerRig rig(world);
    PlayerEventController& hub = rig.Hub();
    std::vector<std::string> heard;
    int key = 0;
    Listen(hub.OnDashPerformed, &key, [&](Vec3) { heard.push_back("DashPerformed"); });
    // The position is written into the text, so the check covers the argument as well as the
    // event. std::to_string prints six decimals, which turns 2.5 into 2.500000.
    Listen(hub.OnAim, &key, [&](Vec3 p) { heard.push_back("Aim " + std::to_string(p.x)); });
    Listen(hub.OnDashStop, &key, [&] { heard.push_back("DashStop"); });
    Listen(hub.OnDashCancelled, &key, [&] { heard.push_back("DashCancelled"); });
    Listen(hub.OnSlowMotionEnter, &key, [&] { heard.push_back("SlowMotionEnter"); });
    Listen(hub.OnSlowMotionExit, &key, [&] { heard.push_back("SlowMotionExit"); });

    // Each row holds a call, everything the listeners should hear and the haptics it should add.
    // Since all six events are being listened to, an operation that raised a second one would make
    // the heard list too long.
    const struct {
        std::function<void()> call;
        std::vector<std::string> expected;
        std::vector<int> haptics;
    } cases[] = {
        {[&] {
             hub.PerformDash({1, 0, 0});
         },
         {"DashPerformed"},
         {SELECTION}},
        {[&] {
             hub.Aim({2.5f, 0, 0});
         },
         {"Aim 2.500000"},
         {}},
        {[&] { hub.StopDash(); }, {"DashStop"}, {}},
        {[&] { hub.CancelDash(); }, {"DashCancelled"}, {}},
        {[&] { hub.EnterSlowMotion(); }, {"SlowMotionEnter"}, {}},
        {[&] { hub.ExitSlowMotion(); }, {"SlowMotionExit"}, {}},
    };
    for (const auto& c : cases) {
        // The first expected event serves as the row's label in a failure, so the list in a row
        // must not be empty.
        SCOPED_TRACE(c.expected.front());
        heard.clear();
        // The recorder keeps everything since the test began, so a row is judged by how much the
        // count grows during its call: one for the dash, none for the others.
        const std::size_t before = haptics.Kinds().size();
        c.call();
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(haptics.Kinds().size() - before, c.haptics.size());
    }
}

TEST_F(PlayerEventControllerTest, ASubscriberLeavingDuringTheRaiseDoesNotStopTheOthers) {
    PlayerRig rig(world);
    PlayerEventController& hub = rig.Hub();
    // Two variables give two addresses, so that unsubscribing one listener leaves the other in
    // place.
    int tutorialKey = 0;
    int otherKey = 0;
    int tutorialCalls = 0;
    int otherCalls = 0;
    Listen(hub.OnDashPerformed, &tutorialKey, [&](Vec3) {
        ++tutorialCalls;
        // The listener removes itself while the event is still calling its subscribers, and it was
        // added before the other one. The raise has to cope with its list changing and still reach
        // the second listener, so two dashes give one call here and two there.
        hub.OnDashPerformed.Unsubscribe(&tutorialKey);  // completes once, as a tutorial does
    });
    Listen(hub.OnDashPerformed, &otherKey, [&](Vec3) { ++otherCalls; });
    hub.PerformDash({1, 0, 0});
    hub.PerformDash({1, 0, 0});
    EXPECT_EQ(tutorialCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST_F(PlayerEventControllerTest, ASecondHubInTheSceneIsRemovedAndTheFirstStays) {
    PlayerRig rig(world);
    // Held through a Ref because the component is expected to disappear: the Ref can still be
    // asked whether its target is missing, where a plain pointer would dangle.
    const engine::Ref<PlayerEventController> second = &world.CreateObject("Another Player").AddComponent<PlayerEventController>();
    world.StepFrame();
    // The newcomer must neither replace the first hub as the instance nor clear it when it is
    // removed.
    EXPECT_EQ(PlayerEventController::Instance(), rig.hub);
    EXPECT_TRUE(second.IsMissing());
}

}  // namespace
