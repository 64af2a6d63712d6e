// The pause menu's volume slider and mute button on the game's own HUD: what they set is what the
// mixer renders at once, and it is kept for the next start of the game over the same data folder.
#include <gtest/gtest.h>

#include <memory>

#include "Ingame/Audio/SoundBank.h"
#include "Ingame/Audio/SoundNames.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "support/GameContent.h"
#include "support/SoundMeasure.h"
#include "support/TestWorld.h"

namespace {

using testing_support::GameContent;
using testing_support::TestWorld;

constexpr const char* MENU = "HUD/Pause Menu";
constexpr const char* VOLUME = "HUD/Pause Menu/Panel/Volume";
constexpr const char* MUTE = "HUD/Pause Menu/Panel/Mute";

// The game as the program starts it over `folder`: the build installed, the first level loaded.
std::unique_ptr<engine::Engine> StartGame(const std::filesystem::path& folder) {
    auto game = std::make_unique<engine::Engine>();
    game->SetSettings(std::make_unique<engine::SettingsStore>(folder));
    GameContent::Install(*game);
    if (!game->LoadSceneNow(0)) ADD_FAILURE() << "the first level did not load";
    game->Frame(TestWorld::FRAME_TIME);
    return game;
}

void Frames(engine::Engine& game, int count) {
    for (int i = 0; i < count; ++i) game.Frame(TestWorld::FRAME_TIME);
}

// How loud the button sound comes out of the mixer now (the menu's own sounds play while it is open).
float ButtonLoudness(engine::Engine& game) {
    engine::AudioSystem& audio = engine::AudioSystem::Of(game);
    audio.StartCapture();
    EXPECT_TRUE(Ingame::Audio::SoundBank::Play(Ingame::Audio::SoundNames::BUTTON_PRESSED));
    Frames(game, 6);
    audio.StopCapture();
    return testing_support::Rms(audio.Captured());
}

// The point of the slider at `fraction` of its length, at mid height.
engine::Vec2 SliderPoint(engine::Engine& game, float fraction) {
    const engine::Rect rect = GameContent::Find<engine::RectTransform>(game, VOLUME).ScreenRect();
    return {rect.min.x + rect.size.x * fraction, rect.min.y + rect.size.y * 0.5f};
}

class PauseMenuVolumeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(1280, 720); }
    void TearDown() override { engine::Screen::Reset(); }
    TestWorld world;  // the clock, the log and a folder for the settings
};

TEST_F(PauseMenuVolumeTest, TheSliderAndMuteChangeWhatIsHeardAndAreKeptForTheNextStart) {
    const std::filesystem::path folder = world.TempDir() / "data";
    {
        auto game = StartGame(folder);
        GameContent::Click(*game, "HUD/Pause Button");
        Frames(*game, 30);
        const auto& slider = GameContent::Find<engine::Slider>(*game, VOLUME);
        EXPECT_FLOAT_EQ(slider.Value(), 1.0f) << "full volume until the player sets another";
        const float full = ButtonLoudness(*game);
        ASSERT_GT(full, 0.01f);

        GameContent::Click(*game, SliderPoint(*game, 0.25f));
        EXPECT_NEAR(slider.Value(), 0.25f, 0.01f);
        EXPECT_NEAR(ButtonLoudness(*game), full * slider.Value(), full * 0.02f) << "the mixer renders the new volume at once";

        GameContent::Click(*game, MUTE);
        EXPECT_TRUE(engine::AudioSystem::Of(*game).Volume().muted);
        EXPECT_EQ(GameContent::Find<engine::RichTextLabel>(*game, std::string(MUTE) + "/Label").Text(), "Unmute");
        EXPECT_EQ(ButtonLoudness(*game), 0.0f);

        GameContent::Click(*game, "HUD/Pause Menu/Panel/Resume");
        Frames(*game, 30);
        ASSERT_FALSE(game->ActiveScene().Find(MENU)->ActiveSelf()) << "closed";
    }
    auto next = StartGame(folder);
    const engine::VolumeSetting& kept = engine::AudioSystem::Of(*next).Volume();
    EXPECT_NEAR(kept.level, 0.25f, 0.01f);
    EXPECT_TRUE(kept.muted);
    // The menu shows what was kept.
    GameContent::Click(*next, "HUD/Pause Button");
    Frames(*next, 30);
    EXPECT_NEAR(GameContent::Find<engine::Slider>(*next, VOLUME).Value(), kept.level, 1e-6f);
    EXPECT_EQ(GameContent::Find<engine::RichTextLabel>(*next, std::string(MUTE) + "/Label").Text(), "Unmute");
}

TEST_F(PauseMenuVolumeTest, AVolumeSetWhileTheMenuIsOpenIsKeptWhenTheGameEndsWithTheMenuOpen) {
    // Closing the window ends the game without closing the menu, and without a save of the record.
    const std::filesystem::path folder = world.TempDir() / "data";
    {
        auto game = StartGame(folder);
        GameContent::Click(*game, "HUD/Pause Button");
        Frames(*game, 30);
        GameContent::Click(*game, SliderPoint(*game, 0.5f));
        ASSERT_TRUE(game->ActiveScene().Find(MENU)->ActiveSelf());
    }
    auto next = StartGame(folder);
    EXPECT_NEAR(engine::AudioSystem::Of(*next).Volume().level, 0.5f, 0.01f);
}

}  // namespace
