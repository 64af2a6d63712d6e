// The buttons' operations: the pause menu and its clock, the sensitivity and when it is stored,
// the web address button, the click haptic.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Ingame/ButtonsBehaviour.h"
#include "Ingame/Graphics/VFX/SlowMotionEffect.h"
#include "Ingame/SlowMotionController.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RecordingApplicationHost.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Ingame/PlayerRig.h"
#include "game/Ingame/UI/LevelScreensBuild.h"
#include "support/EventListen.h"
#include "support/SaveRecordHelpers.h"
#include "support/SecondsUntil.h"
#include "support/SlowMotionRig.h"
#include "support/TestWorld.h"

namespace {

using Ingame::ButtonsBehaviour;
using screens_tests::LevelScreensBuild;
using testing_support::TestWorld;

constexpr float FRAME = TestWorld::FRAME_TIME;

// Press and lift are both queued before the frame is stepped, so the whole click is handled in one
// frame. Callers that count time have to add that frame.
void Click(TestWorld& world, engine::Vec2 at) {
    world.Pointers().PointerDown(0, at);
    world.Pointers().PointerUp(0, at);
    world.StepFrame();
}

TEST(PauseMenu, SlowsTheClockOnlyAfterItsFadeAndClosingRestoresItAndStoresTheSensitivity) {
    TestWorld world;
    LevelScreensBuild build(world, 1);
    build.Launch(0);
    const screens_tests::LevelParts level = build.Level();
    // A reference to the live record, so later reads show changes at once, while the copy on disk
    // is read separately.
    Support::SLS::SaveData& record = Support::SLS::SaveLoadSystem::Instance()->SaveData();

    Click(world, screens_tests::PAUSE_BUTTON_AT);
    engine::CanvasGroup& menu = *level.pauseMenu;
    ASSERT_TRUE(menu.GetSceneObject().ActiveSelf());
    // The game runs on at full speed for the 0.5 s of the fade in.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    world.StepFrame();  // the menu starts
    EXPECT_FLOAT_EQ(level.sensitivity->Value(), 5.0f) << "the menu's first start shows the saved sensitivity";
    // Two frames of the fade have passed already: the one inside Click and the one stepped above.
    float fadeSeconds = 2.0f * FRAME;
    // The 2 second limit ends the loop if the fade stalls, and the check on the fade's length then
    // fails instead of the test hanging.
    while (menu.Alpha() < 1.0f && fadeSeconds < 2.0f) {
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "at " << fadeSeconds << " s";
        world.StepFrame();
        fadeSeconds += FRAME;
    }
    EXPECT_NEAR(fadeSeconds, 0.5f, 2.0f * FRAME);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), ButtonsBehaviour::PAUSED_TIME_SCALE);

    // Moving the slider changes the record at once, but nothing is written yet.
    const engine::Vec2 sliderAt{screens_tests::SLIDER.min.x + 0.7f * screens_tests::SLIDER.size.x, 1025.0f};
    Click(world, sliderAt);
    const float chosen = level.sensitivity->Value();
    // The slider runs from 1 to 10, so a click at 0.7 of its width gives 1 + 0.7 * 9 = 7.3. The
    // tolerance covers the click's exact position.
    EXPECT_NEAR(chosen, 1.0f + 0.7f * 9.0f, 0.05f);
    EXPECT_EQ(record.AimSensitivity().Value(), chosen);
    EXPECT_FALSE(testing_support::ReadRecordOnDisk(world.TempDir())) << "storage is written when the menu closes";

    Click(world, screens_tests::CLOSE_BUTTON_AT);
    // Full speed is back within the click's own frame, before the fade out has run. Opening is the
    // other way round and slows the clock only at the end of its fade.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    const auto onDisk = testing_support::ReadRecordOnDisk(world.TempDir());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->sensitivity, chosen);
    EXPECT_TRUE(menu.GetSceneObject().ActiveSelf()) << "it fades out first";
    // One frame beyond the 0.5 s fade, so that its completion has hidden the menu.
    world.StepSeconds(0.5f + FRAME);
    EXPECT_FLOAT_EQ(menu.Alpha(), 0.0f);
    EXPECT_FALSE(menu.GetSceneObject().ActiveSelf());
}

TEST(PauseMenu, ARestartFromTheOpenMenuStoresTheSensitivityAndRestartsAtFullSpeed) {
    // The fade in takes 0.5 s, so 0.6 s restarts from a paused clock and 0.2 s from a fade that
    // has still to finish and must not slow the clock afterwards.
    for (const float openFor : {0.6f, 0.2f}) {
        SCOPED_TRACE(openFor > 0.5f ? "menu open" : "menu still fading in");
        TestWorld world;
        LevelScreensBuild build(world, 1);
        build.Launch(0);
        world.StepSeconds(1.1f);  // the transition has opened: its state lasts 1 s
        const screens_tests::LevelParts level = build.Level();
        Click(world, screens_tests::PAUSE_BUTTON_AT);
        world.StepSeconds(openFor);
        Click(world, {screens_tests::SLIDER.min.x + 0.25f * screens_tests::SLIDER.size.x, 1025.0f});
        const float chosen = level.sensitivity->Value();
        // The click at a quarter of the slider should give about 3.25. If it missed, the value
        // would still be the default 5, and the stored value would prove nothing.
        ASSERT_NE(chosen, 5.0f);

        Click(world, screens_tests::MENU_RESTART_BUTTON_AT);
        const auto onDisk = testing_support::ReadRecordOnDisk(world.TempDir());
        ASSERT_TRUE(onDisk) << "the restart wrote the record";
        EXPECT_EQ(onDisk->sensitivity, chosen);
        EXPECT_EQ(onDisk->level, 0);
        // The transition's wait counts scaled time: at the paused speed it would last hours.
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // Launch made the first build of the level, so the second one is the restart.
        const auto reloaded = testing_support::SecondsUntil(world, [&] { return build.Builds(0) == 2; });
        ASSERT_TRUE(reloaded);
        // SecondsUntil starts counting after the click, whose own frame already belongs to the
        // wait, hence the added frame.
        EXPECT_NEAR(*reloaded + FRAME, 1.2f, 2.0f * FRAME);
    }
}

TEST(PauseMenu, ASavedSensitivityOutsideTheSlidersRangeIsShownClampedAndWrittenBack) {
    TestWorld world;
    LevelScreensBuild build(world, 1);
    // Stored before the launch so that the level starts with it. 25 lies well above the slider's
    // maximum.
    build.StoreRecord(0, 25.0f);
    build.Launch(0);
    Click(world, screens_tests::PAUSE_BUTTON_AT);
    world.StepFrame();  // the menu starts
    EXPECT_FLOAT_EQ(build.Level().sensitivity->Value(), screens_tests::SLIDER_MAX);
    // Showing the menu is enough to correct the record; the slider is not touched.
    EXPECT_FLOAT_EQ(Support::SLS::SaveLoadSystem::Instance()->SaveData().AimSensitivity().Value(), screens_tests::SLIDER_MAX);
}

// Opening and closing the menu in quick succession, in the menu's own time.
struct PauseStep {
    bool open;
    float secondsAfter;  // seconds stepped after the operation
};
// The steps are played in order, and the last three fields are the state expected once the final
// wait is over.
struct PauseCase {
    const char* name;
    std::vector<PauseStep> steps;
    float timeScale;
    bool menuActive;
    float menuAlpha;
};

TEST(PauseMenu, OnlyTheLastOfQuickOpensAndClosesDecidesTheClockAndTheMenu) {
    const float paused = ButtonsBehaviour::PAUSED_TIME_SCALE;
    // Waits of 0.6 s and more let a 0.5 s fade finish, while 0.2 s cuts it short. In the
    // interrupted rows the last wait is a full second, long enough for a leftover completion of
    // the earlier fade to do its damage.
    const PauseCase cases[] = {
        {"opened", {{true, 0.6f}}, paused, true, 1.0f},
        {"closed after the fade in", {{true, 0.6f}, {false, 0.6f}}, 1.0f, false, 0.0f},
        // The fade in's completion must not stop the clock behind a closed menu.
        {"closed before the fade in ends", {{true, 0.2f}, {false, 1.0f}}, 1.0f, false, 0.0f},
        // Nor may the fade out's completion hide the menu opened again.
        {"opened again before the fade out ends", {{true, 0.6f}, {false, 0.2f}, {true, 1.0f}}, paused, true, 1.0f},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        auto& buttons = world.Add<ButtonsBehaviour>("Buttons");
        engine::SceneObject& menuObject = world.CreateObject("Pause menu");
        auto& menu = menuObject.AddComponent<engine::CanvasGroup>();
        menu.SetAlpha(0.0f);
        // The closed state: transparent and inactive. Opening therefore has to activate the object
        // as well as fade it in.
        menuObject.SetActive(false);
        for (const PauseStep& step : c.steps) {
            if (step.open) {
                buttons.OpenPauseMenu(&menu);
            } else {
                buttons.ClosePauseMenu(&menu);
            }
            world.StepSeconds(step.secondsAfter);
        }
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale);
        EXPECT_EQ(menuObject.ActiveSelf(), c.menuActive);
        EXPECT_FLOAT_EQ(menu.Alpha(), c.menuAlpha);
    }
}

// Slow motion with its time-scale effect, and the pause menu opened while it lasts.
class PauseDuringSlowMotion : public testing::Test {
protected:
    // The members below are built before this body runs, so the menu object exists when it is
    // hidden here. The step at the end starts the effect, the controller and the buttons together.
    PauseDuringSlowMotion() {
        world.Add<Ingame::Graphics::VFX::SlowMotionEffect>("Slow motion effect");
        menuObject.SetActive(false);
        world.StepFrame();
    }

    // Has to stay the first member: the others are created in it in the order they are declared,
    // and destroyed before it.
    TestWorld world;
    testing_support::SlowMotionRig rig{world, 2.0f};
    ButtonsBehaviour& buttons = world.Add<ButtonsBehaviour>("Buttons");
    engine::SceneObject& menuObject = world.CreateObject("Pause menu");
    engine::CanvasGroup& menu = menuObject.AddComponent<engine::CanvasGroup>();
};

TEST_F(PauseDuringSlowMotion, TheCountdownHoldsUnderTheOpenMenuSoItsEndCannotRestartTheClock) {
    rig.hub.Aim({1, 0, 0});
    world.StepSeconds(0.5f);
    ASSERT_EQ(rig.controller.CurrentState(), Ingame::SlowMotionController::State::InSlowMotion);
    // Read before the menu opens and compared after it has been open for 5.6 s. The countdown must
    // therefore stop at the opening itself and not at the end of the fade in.
    const float remaining = rig.controller.TimeRemaining();

    buttons.OpenPauseMenu(&menu);
    world.StepSeconds(0.6f);  // the fade in, slowed by slow motion, has not ended yet
    world.StepSeconds(5.0f);  // more than the whole slow motion, menu open
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), ButtonsBehaviour::PAUSED_TIME_SCALE);
    EXPECT_EQ(rig.announced, (std::vector<std::string>{"Enter"})) << "slow motion did not end under the menu";
    EXPECT_FLOAT_EQ(rig.controller.TimeRemaining(), remaining);

    buttons.ClosePauseMenu(&menu);
    // Closing sets full speed although slow motion still has time left; only its countdown goes
    // on.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The extra 0.1 s lets the countdown pass its end, so that Exit has been announced.
    world.StepSeconds(remaining + 0.1f);
    EXPECT_EQ(rig.announced, (std::vector<std::string>{"Enter", "Exit"})) << "the countdown goes on once the menu is closed";
}

TEST(OpenUrl, OnlyWebAddressesReachTheHostAndOthersAreRefusedWithAWarning) {
    // An address is opened if its scheme is http or https in any letter case and a host follows.
    // White space refuses it, even in front, as do other schemes and a missing one.
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/feedback", true},
        {"http://example.org", true},
        {"HTTPS://example.org/a?b=c&d=e", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"", false},
        {"https://example.org/ && rm -rf ~", false},
        {"https://example.org/\nsecond line", false},
        {" https://example.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The log is shared by all worlds, so a warning from an earlier refused address would
        // otherwise count against the next one.
        engine::Log::Clear();
        TestWorld world;
        auto& buttons = world.Add<ButtonsBehaviour>("Buttons");
        buttons.OpenUrl(c.url);
        const engine::RecordingApplicationHost& host = engine::Application::Of(world.Engine()).Recorded();
        // The host gets the address exactly as given, with the capital letters of HTTPS kept. For
        // a refused one its list stays empty.
        EXPECT_EQ(host.OpenedUrls(), c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(engine::Log::Contains(engine::LogType::Warning, "only http and https"), !c.opened);
    }
}

TEST(ButtonOperations, LevelRequestsRaiseTheirEventsEachTimeAndTheClickPlaysASelectionHaptic) {
    TestWorld world;
    ingame_tests::KindHaptics haptics;
    auto& game = world.Add<Support::GameController>("Game");
    auto& buttons = world.Add<ButtonsBehaviour>("Buttons");
    std::vector<std::string> raised;
    testing_support::Listen(game.OnNextLevelLoaded, &raised, [&] { raised.push_back("next"); });
    testing_support::Listen(game.OnLevelRestart, &raised, [&] { raised.push_back("restart"); });

    buttons.LoadNextLevel();
    buttons.RestartLevel();
    // Called twice on purpose: a second request is passed on like the first and is not swallowed
    // as a repeat.
    buttons.RestartLevel();
    EXPECT_EQ(raised, (std::vector<std::string>{"next", "restart", "restart"}));
    // Asking for a level change is not an outcome, so neither a win nor a loss is recorded.
    EXPECT_FALSE(game.IsLevelEnded());
    buttons.ClickVibrate();
    // The whole list is compared, so the level requests above must have played no haptic of their
    // own.
    EXPECT_EQ(haptics.Kinds(), std::vector<int>{static_cast<int>(Support::HapticKind::Selection)});
}

}  // namespace
