/*
 * Checks how a GameController ends a level and passes on requests for the next level or a restart.
 * The first EndLevel call fixes the outcome, plays one haptic and then raises OnLevelEnded; later
 * calls change nothing, while next and restart raise their events on each call. Haptics go to a
 * recorder, so their number and order can be compared. The vibration mode is static state shared
 * by the tests, so each sets the mode it needs and puts it back to Disabled at its end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Support/GameController.h"
#include "Support/VibrationController.h"
#include "support/EventListen.h"
#include "support/RecordingHapticsScope.h"
#include "support/TestWorld.h"

namespace {

using engine::HapticCall;
using Support::GameController;
using Support::VibrationController;
using Support::VibrationMode;

// Members are built in the order they are declared, so `world` must stay above `controller`, which
// is created inside it.
class GameFlow : public testing::Test {
protected:
    GameFlow() : controller(world.Add<GameController>("Game")) { VibrationController::SetMode(VibrationMode::Universal); }
    // The mode outlives the fixture, and without this line it would carry over into later tests of
    // the same process.
    ~GameFlow() override { VibrationController::SetMode(VibrationMode::Disabled); }

    testing_support::TestWorld world;
    testing_support::RecordingHapticsScope haptics;
    GameController& controller;
};

struct EndCase {
    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    bool first;
    bool second;
};

// GameFlow is a plain Test, so the parameter comes in through WithParamInterface.
class LevelEnd : public GameFlow, public testing::WithParamInterface<EndCase> {};

// The exit door and a fatal hit in the same frame: the first call decides, the second is silent.
TEST_P(LevelEnd, FirstCallDecidesWithItsHapticBeforeTheEvent) {
    std::vector<bool> outcomes;
    std::vector<std::size_t> hapticsHeardAtRaise;
    testing_support::Listen(controller.OnLevelEnded, this, [&](bool isVictory) {
        outcomes.push_back(isVictory);
        // Notes how many haptics had played when the event arrived: the 1 expected below proves
        // that the haptic came first, where a 0 would mean it followed the event.
        hapticsHeardAtRaise.push_back(haptics.Calls().size());
    });

    controller.EndLevel(GetParam().first);
    controller.EndLevel(GetParam().second);

    const int kind = GetParam().first ? 1 : 3;  // Success or Failure, by kind
    EXPECT_EQ(haptics.Calls(), std::vector<HapticCall>{HapticCall::Haptic(kind)});
    EXPECT_EQ(outcomes, std::vector<bool>{GetParam().first});
    EXPECT_EQ(hapticsHeardAtRaise, std::vector<std::size_t>{1});
    EXPECT_TRUE(controller.IsLevelEnded());
}

// The pairs with equal outcomes catch a guard that only stops a change of outcome and would let a
// repeated one through.
INSTANTIATE_TEST_SUITE_P(Outcomes, LevelEnd,
                         testing::Values(EndCase{"WinThenDeath", true, false}, EndCase{"DeathThenWin", false, true},
                                         EndCase{"WinTwice", true, true}, EndCase{"DeathTwice", false, false}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The level must count as ended before the event is raised. If it were marked only afterwards, the
// call from the listener would raise the event again and `raised` would pass 1.
TEST_F(GameFlow, EndingAgainFromInsideTheEventDoesNothing) {
    int raised = 0;
    testing_support::Listen(controller.OnLevelEnded, this, [&](bool) {
        if (++raised > 3) return;  // a broken guard must fail here, not recurse without end
        controller.EndLevel(false);
    });
    controller.EndLevel(true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(haptics.Calls(), std::vector<HapticCall>{HapticCall::Haptic(1)});
}

TEST_F(GameFlow, LossWithoutSubscribersStillEndsAndPlaysTheFailureHaptic) {
    controller.EndLevel(false);
    EXPECT_TRUE(controller.IsLevelEnded());
    EXPECT_EQ(haptics.Calls(), std::vector<HapticCall>{HapticCall::Haptic(3)});
}

TEST_F(GameFlow, NextAndRestartRaiseOnEveryCallWhateverTheState) {
    int next = 0;
    int restart = 0;
    testing_support::Listen(controller.OnNextLevelLoaded, this, [&] { ++next; });
    testing_support::Listen(controller.OnLevelRestart, this, [&] { ++restart; });

    controller.RestartLevel();
    controller.RestartLevel();
    EXPECT_EQ(restart, 2);
    // A restart request doesn't end the level.
    EXPECT_FALSE(controller.IsLevelEnded());

    controller.EndLevel(true);
    controller.LoadNextLevel();
    controller.LoadNextLevel();
    controller.RestartLevel();
    EXPECT_EQ(next, 2);
    EXPECT_EQ(restart, 3);
}

TEST(GameControllerScenes, NextSceneBringsAControllerThatCanEndAgain) {
    testing_support::TestWorld world;
    testing_support::RecordingHapticsScope haptics;
    VibrationController::SetMode(VibrationMode::Improved);
    world.Engine().Scenes().Add("Level", [](engine::Scene& s) { s.CreateObject("Game").AddComponent<GameController>(); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    GameController::Instance()->EndLevel(true);
    // Loading the same scene again runs its build function anew, so Instance() must now give the
    // new controller, whose level is not ended.
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));

    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_FALSE(GameController::Instance()->IsLevelEnded());
    GameController::Instance()->EndLevel(false);
    // One haptic from each controller: 1 for the win in the first scene, 3 for the loss in the
    // second.
    EXPECT_EQ(haptics.Calls(), (std::vector<HapticCall>{HapticCall::Haptic(1), HapticCall::Haptic(3)}));
    VibrationController::SetMode(VibrationMode::Disabled);
}

}  // namespace
