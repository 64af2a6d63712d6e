// The game's music in the game's own content: it starts with a level, goes round past the end of
// its file, starts once, not twice, when a level loads again, is held by the pause menu and starts
// again with a restart from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Screen.h"
#include "support/GameContent.h"
#include "support/SoundMeasure.h"
#include "support/TestWorld.h"

namespace {

using testing_support::GameContent;

// How loud the mix is over the next `seconds`.
float Loudness(testing_support::TestWorld& world, float seconds) {
    engine::AudioSystem& audio = engine::AudioSystem::Of(world.Engine());
    audio.StartCapture();
    world.StepSeconds(seconds);
    audio.StopCapture();
    return testing_support::Rms(audio.Captured());
}

TEST(MusicTest, TheMusicGoesRoundThroughALevelStartsOnceWithTheNextAndHoldsInThePause) {
    engine::Screen::SetSize(1280, 720);
    testing_support::TestWorld world;
    testing_support::EventLogLines log;
    GameContent::Install(world.Engine());
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    EXPECT_EQ(log.Of("sound").size(), 1u);
    EXPECT_NE(log.Of("sound")[0].find(R"("name":"music")"), std::string::npos) << log.Of("sound")[0];
    const float playing = Loudness(world, 1.0f);
    EXPECT_GT(playing, 0.02f);
    world.StepSeconds(7.5f);
    EXPECT_GT(Loudness(world, 1.0f), 0.5f * playing) << "past the end of its eight seconds, round again";

    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    const std::vector<std::string> sounds = log.Of("sound");
    ASSERT_EQ(sounds.size(), 2u) << "the music once more";
    EXPECT_NE(sounds[1].find(R"("name":"music")"), std::string::npos) << sounds[1];
    EXPECT_EQ(engine::AudioSystem::Of(world.Engine()).GetMixer().PlayingVoices(), 1) << "the old level's loop ended with it";
    EXPECT_NEAR(Loudness(world, 1.0f), playing, 0.3f * playing);

    GameContent::Click(world.Engine(), "HUD/Pause Button");
    world.StepSeconds(0.2f);  // past the button's own sound, which plays in the pause
    EXPECT_EQ(Loudness(world, 0.5f), 0.0f) << "held while the game is paused";
    GameContent::Click(world.Engine(), "HUD/Pause Menu/Panel/Restart");
    world.StepSeconds(3.0f);  // the closing transition, and the level again
    EXPECT_NE(log.Of("sound").back().find(R"("name":"music")"), std::string::npos) << log.Of("sound").back();
    EXPECT_NEAR(Loudness(world, 1.0f), playing, 0.3f * playing) << "the restarted level's music";

    engine::Screen::Reset();
}

}  // namespace
