// What the player and the level flow announce, heard: each moment plays its named sound, logged
// with the time scale of its moment.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioLevel.h"
#include "Ingame/Audio/SoundBank.h"
#include "Ingame/ButtonsBehaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "Ingame/Audio/SoundNames.h"
#include "Ingame/PlayerEventController.h"
#include "Support/GameController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "support/SoundMeasure.h"

using testing_support::EventLogLines;

namespace {

namespace names = Ingame::Audio::SoundNames;

// Holds just the two components that announce things; the sound bank that listens to them is
// placed by the level loader.
const char* const LEVEL = R"({
  "objects": [
    { "name": "Managers", "components": [ { "type": "Support.GameController" } ] },
    { "name": "Player", "components": [ { "type": "Ingame.PlayerEventController" } ] }
  ]
})";

// Calls the announcing components directly, with no input or physics, and reads the event log for
// what the sound bank played.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio_tests::LoadLevelWithSounds(world, LEVEL));
        // The instances are fetched after this frame, once the level's components have started.
        world.StepFrame();
        hub = Ingame::PlayerEventController::Instance();
        game = Support::GameController::Instance();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    testing_support::TestWorld world;
    // Not owned: both point at components living in the world's scene.
    Ingame::PlayerEventController* hub = nullptr;
    Support::GameController* game = nullptr;
};

// Each moment has to give exactly one sound line, so a silent moment and one that sounds twice
// both fail.
TEST_F(GameSoundsTest, EachAnnouncedMomentPlaysItsSound) {
    struct Case {
        const char* sound;
        std::function<void()> announce;
    };
    // The cases share one level and run in order, so each starts from the state the previous one
    // left. Ending the level comes last because its outcome can be decided just once.
    const std::vector<Case> cases = {
        {names::DASH,
         [this] {
             hub->PerformDash({1, 0, 0});
         }},
        {names::DASH_CANCELLED, [this] { hub->CancelDash(); }},
        {names::SLOW_MOTION_ENTER, [this] { hub->EnterSlowMotion(); }},
        {names::LEVEL_WON, [this] { game->EndLevel(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // A new log for each case, so the count below covers this announcement alone.
        EventLogLines log;
        c.announce();
        const std::vector<std::string> sounds = log.Of("sound");
        ASSERT_EQ(sounds.size(), 1u);
        // The quotes around the name are part of the pattern, so a sound whose name merely begins
        // with the expected one does not match.
        EXPECT_NE(sounds[0].find(std::string("\"name\":\"") + c.sound + "\""), std::string::npos) << sounds[0];
    }
    // Nothing else was said: these moments make no sound.
    EventLogLines log;
    hub->StopDash();
    hub->ExitSlowMotion();
    hub->Aim({1, 0, 0});
    EXPECT_TRUE(log.Of("sound").empty());
}

TEST_F(GameSoundsTest, ALostLevelSoundsItsOwnWayAndTheLogKeepsTheTimeScale) {
    EventLogLines log;
    // Set before the level ends, since the log line carries the scale at the moment of the sound.
    engine::Time::SetTimeScale(0.2f);
    game->EndLevel(false);
    game->EndLevel(true);  // the outcome is decided once
    const std::vector<std::string> sounds = log.Of("sound");
    // The second call asks for the opposite outcome; a single line shows that it was ignored and
    // did not add a victory sound.
    ASSERT_EQ(sounds.size(), 1u);
    // The time scale has to follow the name directly and print as 0.2, so the order and number
    // format of the log line are checked too.
    EXPECT_NE(sounds[0].find(R"("name":"levelLost","timeScale":0.2)"), std::string::npos) << sounds[0];
}

TEST_F(GameSoundsTest, TheBankPlaysEveryGameSoundByNameAndWarnsOnceOfAnUnknownOne) {
    // The names reach the bank as plain strings, so a name with no matching entry shows up here as
    // a false result.
    for (const char* name : {names::DASH, names::DASH_CANCELLED, names::ENEMY_KILLED, names::BULLET_FIRED, names::BULLET_SENT_BACK,
                             names::PLAYER_HIT, names::LEVEL_WON, names::LEVEL_LOST, names::BUTTON_PRESSED, names::SLOW_MOTION_ENTER}) {
        EXPECT_TRUE(Ingame::Audio::SoundBank::Play(name)) << name;
    }
    // Ten, one for each name in the list above. Playing them has to leave the count there.
    EXPECT_EQ(engine::AudioSystem::Of(world.Engine()).PreparedCount(), 10u) << "all rendered when the bank was made";
    // Close to a real name but unknown. Both calls report failure, while the warning is given for
    // the first one alone.
    EXPECT_FALSE(Ingame::Audio::SoundBank::Play("bulletFire"));
    EXPECT_FALSE(Ingame::Audio::SoundBank::Play("bulletFire"));
    // The count is not filtered by text, so another warning logged along the way would fail it as
    // well.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "bulletFire"));
}

TEST_F(GameSoundsTest, WhileThePauseMenuIsOpenItsButtonsAreHeardAndTheGameIsNot) {
    engine::AudioSystem& audio = engine::AudioSystem::Of(world.Engine());
    Ingame::Audio::SoundBank::SetPaused(true);
    // Opened after the pause begins, so the capture holds nothing from the running game.
    audio.StartCapture();
    Ingame::Audio::SoundBank::Play(names::PLAYER_HIT);
    world.StepSeconds(0.3f);
    EXPECT_EQ(testing_support::Peak(audio.Captured()), 0.0f);
    Ingame::Audio::SoundBank::Play(names::BUTTON_PRESSED);
    world.StepSeconds(0.05f);
    // Measured over the whole capture, including the 0.3 s of silence. With 0.05 s of sound in
    // 0.35 s the level shrinks to about 0.38 of the button's own, so the button must reach roughly
    // 0.026 to pass.
    EXPECT_GT(testing_support::Rms(audio.Captured()), 0.01f);
}

// Both static calls must cope with no bank in the scene: playing reports false, pausing has no
// effect, and neither logs an error.
TEST(SoundBankTest, WithoutABankPlayingDoesNothing) {
    testing_support::TestWorld world;
    EXPECT_FALSE(Ingame::Audio::SoundBank::Play(names::DASH));
    Ingame::Audio::SoundBank::SetPaused(true);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

}  // namespace

namespace {

// The menu starts inactive and transparent, so opening it has to go through the buttons component.
const char* const MENU_LEVEL = R"({
  "objects": [
    { "name": "Managers", "components": [ { "type": "Support.GameController" }, { "type": "Support.SLS.SaveLoadSystem" } ] },
    { "name": "Player", "components": [ { "type": "Ingame.PlayerEventController" } ] },
    { "name": "Buttons", "components": [ { "type": "Ingame.ButtonsBehaviour" } ] },
    { "name": "Menu", "active": false, "components": [ { "type": "Engine.UI.CanvasGroup", "alpha": 0 } ] }
  ]
})";

TEST(ButtonSoundsTest, APressSoundsAndTheOpenPauseMenuHoldsTheGamesSoundsUntilItCloses) {
    testing_support::TestWorld world;
    ASSERT_TRUE(audio_tests::LoadLevelWithSounds(world, MENU_LEVEL));
    world.StepFrame();
    engine::Scene& scene = world.Scene();
    auto* buttons = scene.Find("Buttons")->GetComponent<Ingame::ButtonsBehaviour>();
    auto* menu = scene.Find("Menu")->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(menu, nullptr);
    auto& audio = engine::AudioSystem::Of(world.Engine());

    // Opened after the level has loaded and started, so sounds from that time are not counted as
    // the button's.
    EventLogLines log;
    buttons->ClickVibrate();
    const std::vector<std::string> sounds = log.Of("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].find(std::string("\"name\":\"") + names::BUTTON_PRESSED + "\""), std::string::npos) << sounds[0];

    // Checked through the audio system's paused state and not by ear; opening and closing must
    // each switch it.
    buttons->OpenPauseMenu(menu);
    EXPECT_TRUE(audio.IsGamePaused()) << "the game's sounds hold under the open menu";
    buttons->ClosePauseMenu(menu);
    EXPECT_FALSE(audio.IsGamePaused());
}

}  // namespace
