// The game's mix never clips: neither when the loudest things a level can do sound at once (kills,
// shots, bullets sent back, a dash into slow motion, the level won) nor over the bot's play of the
// build, heard through the headless mixer as a player's speakers would get it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "AudioLevel.h"
#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "Ingame/Audio/SoundBank.h"
#include "Ingame/Audio/SoundNames.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"
#include "support/GameContent.h"
#include "support/SoundMeasure.h"
#include "support/TestWorld.h"

namespace {

namespace names = Ingame::Audio::SoundNames;
using engine::AudioSystem;
using testing_support::Channel;
using testing_support::Peak;
using testing_support::Rms;

// Samples a device would have to cut off: at full scale or beyond.
std::size_t ClippedSamples(const std::vector<float>& stereo) {
    return static_cast<std::size_t>(std::count_if(stereo.begin(), stereo.end(), [](float s) { return std::fabs(s) >= 1.0f; }));
}

const char* const LEVEL = R"({ "objects": [ { "name": "Managers" } ] })";

class LoudestMomentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio_tests::LoadLevelWithSounds(world, LEVEL));
        world.StepFrame();
        audio = &AudioSystem::Of(world.Engine());
        audio->StartCapture();
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void PlayAll(const std::vector<const char*>& sounds) {
        for (const char* name : sounds) ASSERT_TRUE(Ingame::Audio::SoundBank::Play(name)) << name;
    }
    std::size_t CapturedFrames() const { return audio->Captured().size() / 2; }

    testing_support::TestWorld world;
    AudioSystem* audio = nullptr;
};

// What can meet in one frame of a level: three enemies killed by one dash, three shots fired at the
// player, two bullets sent back, the dash itself with the slow motion it ends, and the exit reached.
TEST_F(LoudestMomentTest, EverythingAtOnceStaysBelowFullScaleAndStaysLoud) {
    const std::vector<const char*> moment = {
        names::SLOW_MOTION_ENTER, names::DASH,         names::ENEMY_KILLED, names::ENEMY_KILLED,     names::ENEMY_KILLED,
        names::BULLET_FIRED,      names::BULLET_FIRED, names::BULLET_FIRED, names::BULLET_SENT_BACK, names::BULLET_SENT_BACK,
        names::LEVEL_WON,
    };
    struct Case {
        const char* what;
        float timeScale;  // slow motion stretches the sounds, so that more of them overlap
    };
    for (const Case c : {Case{"at full speed", 1.0f}, Case{"in slow motion", 0.2f}}) {
        SCOPED_TRACE(c.what);
        engine::Time::SetTimeScale(c.timeScale);
        const std::size_t from = CapturedFrames();
        PlayAll(moment);
        world.StepSeconds(1.0f / c.timeScale);
        const std::vector<float> heard(audio->Captured().begin() + static_cast<std::ptrdiff_t>(2 * from), audio->Captured().end());
        EXPECT_EQ(ClippedSamples(heard), 0u) << "peak " << Peak(heard);
        EXPECT_GT(Peak(heard), 0.8f) << "held near full scale, not turned down to be safe";
    }
}

// A lone sound is what its clip is: the mix only steps in where the sum would pass full scale,
// and lets go again soon after.
TEST_F(LoudestMomentTest, ALoneSoundIsHeardAsItIsBeforeAndSoonAfterTheLoudestMoment) {
    PlayAll({names::DASH});
    world.StepSeconds(0.3f);
    const std::vector<float> alone = Channel(audio->Captured(), 0, CapturedFrames());
    const float aloneRms = Rms(alone);
    ASSERT_GT(aloneRms, 0.05f);

    PlayAll({names::ENEMY_KILLED, names::ENEMY_KILLED, names::ENEMY_KILLED, names::BULLET_FIRED, names::BULLET_FIRED,
             names::BULLET_SENT_BACK, names::BULLET_SENT_BACK, names::DASH});
    world.StepSeconds(1.0f);  // every clip of the moment has ended
    const std::size_t after = CapturedFrames();
    PlayAll({names::DASH});
    world.StepSeconds(0.3f);
    const std::vector<float> again = Channel(audio->Captured(), after, CapturedFrames());
    EXPECT_NEAR(Rms(again), aloneRms, aloneRms * 0.02f) << "the level came back";
    EXPECT_NEAR(Peak(again), Peak(alone), 0.02f);
}

// The bot's game, as the issue measured it: twenty seconds of the build's first levels.
TEST(BuildMixTest, TwentySecondsOfTheBotsPlayNeverClip) {
    testing_support::TestWorld world;
    engine::Random::Seed(1);
    engine::Engine& engine = world.Engine();
    engine.AddSystem<Autoplay::Autoplayer>();
    engine.SetSettings(std::make_unique<engine::SettingsStore>(world.TempDir() / "data"));
    testing_support::GameContent::Install(engine);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    AudioSystem& audio = AudioSystem::Of(engine);
    audio.StartCapture();

    engine::HeadlessHost headless(engine);
    Autoplay::AutoplayHost played(headless, engine.GetSystem<Autoplay::Autoplayer>(), std::nullopt);
    engine::HostLoop(engine, played).Run(20 * 60);

    const std::vector<float>& heard = audio.Captured();
    ASSERT_GT(heard.size(), static_cast<std::size_t>(19 * AudioSystem::SAMPLE_RATE * 2));
    EXPECT_GT(played.LevelEnds().Ends(), 0) << "the bot got somewhere, with its sounds";
    EXPECT_EQ(ClippedSamples(heard), 0u) << "of " << heard.size() << " samples; peak " << Peak(heard);
}

}  // namespace
