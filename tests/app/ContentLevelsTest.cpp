// The game's own content: it validates without a finding, the build plays headless without an
// error or a warning, and a loaded level's HUD and screens are wired to its player and managers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ingame/PlayerStatsController.h"
#include "Ingame/UI/UiCharge.h"
#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "Support/GameController.h"
#include "engine/content/ContentBuild.h"
#include "engine/content/ContentValidator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/core/Application.h"
#include "support/GameContent.h"
#include "support/SaveRecordHelpers.h"
#include "support/TestWorld.h"

namespace {

using testing_support::GameContent;
using testing_support::ProgramRun;
using testing_support::TestWorld;

TEST(ContentLevelsTest, TheGamesContentValidatesWithoutAFinding) {
    const auto findings = engine::ContentValidator::Validate(testing_support::GAME_CONTENT);
    std::string listed;
    for (const auto& finding : findings) listed += finding.Text() + "\n";
    EXPECT_TRUE(findings.empty()) << listed;
}

TEST(ContentLevelsTest, EachSceneOfTheBuildRunsHeadlessWithoutAnErrorOrAWarning) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built program
    // The build from its first scene, and its last scene alone.
    const std::vector<std::vector<std::string>> runs = {
        {},
        {"--scene", (testing_support::GAME_CONTENT / "scenes" / "feedback.json").string()},
    };
    for (const auto& extra : runs) {
        TestWorld world;
        std::vector<std::string> arguments = {"--headless", "--frames", "240", "--data-dir", (world.TempDir() / "data").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        SCOPED_TRACE(extra.empty() ? "the build" : extra.back());
        const auto result = ProgramRun::Run(ProgramRun::Riposte(), arguments, world.TempDir());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(R"("event":"run_finished","frames":240,"errors":0,"warnings":0})"), std::string::npos) << result.err;
    }
}

// The tutorial level, the first of the build, loaded and past its first frame on a landscape screen.
class LoadedLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        GameContent::Install(world.Engine());
        ASSERT_TRUE(world.Engine().LoadSceneNow(0));
        world.StepFrame();
    }
    void TearDown() override { engine::Screen::Reset(); }

    engine::Engine& Engine() { return world.Engine(); }
    template <class T>
    T& Find(const std::string& path) {
        return GameContent::Find<T>(Engine(), path);
    }

    // A drag of `pixels` from the middle of the screen over a few frames, then the release.
    void Dash(engine::Vec2 pixels) {
        const engine::Vec2 start{640, 360};
        world.Pointers().PointerDown(0, start);
        world.StepFrame();
        for (int step = 1; step <= 4; ++step) {
            world.Pointers().PointerMove(0, start + pixels * (static_cast<float>(step) / 4.0f));
            world.StepFrame();
        }
        world.Pointers().PointerUp(0, start + pixels);
        world.StepFrame();
    }

    TestWorld world;
};

TEST_F(LoadedLevelTest, TheChargeRowFollowsThePlayersCharges) {
    const auto& stats = Find<Ingame::PlayerStatsController>("Player");
    const std::vector<std::string> row = {"HUD/Charges/First", "HUD/Charges/Second", "HUD/Charges/Third"};
    ASSERT_EQ(stats.CurrentNumberOfCharges(), static_cast<int>(row.size())) << "one indicator a charge";

    Dash({60, 0});
    Dash({0, 60});
    ASSERT_EQ(stats.CurrentNumberOfCharges(), 1) << "two dashes spend two charges";
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(Find<Ingame::UI::UiCharge>(row[i]).IsTurnedOn(), i < 1) << row[i];
    }
}

TEST_F(LoadedLevelTest, ThePauseButtonOpensThePauseMenuAndItsResumeClosesIt) {
    ASSERT_FALSE(Engine().ActiveScene().Find("HUD/Pause Menu")->ActiveSelf());
    GameContent::Click(Engine(), "HUD/Pause Button");
    world.StepSeconds(0.5f);
    EXPECT_TRUE(Engine().ActiveScene().Find("HUD/Pause Menu")->ActiveSelf());
    EXPECT_FLOAT_EQ(Find<engine::CanvasGroup>("HUD/Pause Menu").Alpha(), 1.0f);
    EXPECT_LT(engine::Time::TimeScale(), 0.01f) << "the game stands still behind the menu";

    GameContent::Click(Engine(), "HUD/Pause Menu/Panel/Resume");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(Engine().ActiveScene().Find("HUD/Pause Menu")->ActiveSelf());
}

TEST_F(LoadedLevelTest, ReachingTheExitDoorShowsTheWinScreenAndItsButtonLoadsTheNextScene) {
    ASSERT_FALSE(Engine().ActiveScene().Find("End Screens/Win")->ActiveSelf());
    auto& body = Find<engine::RigidBody>("Player");
    // Into the door's opening, which stands on the door's position.
    body.GetTransform().SetPosition(Find<engine::Transform>("Exit Door").Position() + engine::Vec3(0, 1, 0));
    world.StepSeconds(1.5f);
    EXPECT_TRUE(Find<Support::GameController>("Managers").IsLevelEnded());
    EXPECT_TRUE(Engine().ActiveScene().Find("End Screens/Win")->ActiveSelf());
    EXPECT_FLOAT_EQ(Find<engine::CanvasGroup>("End Screens/Win").Alpha(), 1.0f);
    EXPECT_FALSE(Engine().ActiveScene().Find("End Screens/Lose")->ActiveSelf());

    GameContent::Click(Engine(), "End Screens/Win/Next Level");
    world.StepSeconds(2.0f);
    EXPECT_EQ(Engine().ActiveScene().Name(), engine::ContentBuild::Read(testing_support::GAME_CONTENT).Scenes().at(1).name);
}

// A player who saved on the last level starts the game there: the feedback screen, whose
// buttons start the game over from the tutorial and open the feedback page.
class FeedbackSceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(1280, 720); }
    void TearDown() override { engine::Screen::Reset(); }
    TestWorld world;
};

TEST_F(FeedbackSceneTest, ItsButtonsOpenTheFeedbackPageAndStartTheGameOverFromTheTutorial) {
    const engine::ContentBuild build = engine::ContentBuild::Read(testing_support::GAME_CONTENT);
    const int last = static_cast<int>(build.Scenes().size()) - 1;
    world.Engine().Settings().SetString("save", testing_support::SaveText(last, 5.0f));
    GameContent::Install(world.Engine());
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrames(3);
    ASSERT_EQ(world.Engine().ActiveScene().Name(), "feedback");

    // A touch skips the typing; the buttons follow.
    GameContent::Click(world.Engine(), engine::Vec2{640, 600});
    world.StepSeconds(1.5f);
    GameContent::Click(world.Engine(), "Feedback Screen/Buttons/Give Feedback");
    const auto& opened = engine::Application::Of(world.Engine()).Recorded().OpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://")) << opened[0];

    GameContent::Click(world.Engine(), "Feedback Screen/Buttons/Play Again");
    world.StepSeconds(2.0f);
    EXPECT_EQ(world.Engine().ActiveScene().Name(), "tutorial");
}

}  // namespace
