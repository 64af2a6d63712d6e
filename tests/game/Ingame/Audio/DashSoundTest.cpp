// A scripted dash heard through the headless mixer: what a player would hear, sample for sample.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "AudioLevel.h"
#include "Ingame/Audio/SoundBank.h"
#include "game/Ingame/PlayerRig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "support/SoundMeasure.h"

using engine::AudioSystem;
using engine::Time;
using testing_support::Channel;
using testing_support::Rms;
using testing_support::ZeroCrossingFrequency;

namespace {

// About a sixth of the dash's own loudness, so the checks tell sound from silence without pinning
// the exact mix level.
constexpr float ENERGY_FLOOR = 0.05f;                              // the dash's loudness is about 0.3 of full scale
constexpr std::size_t DASH_FRAMES = AudioSystem::SAMPLE_RATE / 5;  // the clip's 0.2 s

// The player and what it needs, without slow motion, so the dash is the only sound of a gesture.
const char* const LEVEL = R"({
  "assets": [ { "type": "PlayerData", "name": "Player Tuning" } ],
  "objects": [
    { "name": "Managers", "components": [
        { "type": "Support.GameController" },
        { "type": "Ingame.AI.ActorManager" },
        { "type": "Support.SLS.SaveLoadSystem" } ] },
    { "name": "Input Surface", "components": [ { "type": "Support.InputSystem" } ] },
    { "name": "Player", "components": [
        { "type": "Engine.Physics.RigidBody", "useGravity": false },
        { "type": "Engine.Physics.SphereCollider", "radius": 0.5 },
        { "type": "Ingame.PlayerEventController" },
        { "type": "Ingame.PlayerStatsController", "data": "Player Tuning" },
        { "type": "Ingame.PlayerMovementController", "aim": "Aim" } ] },
    { "name": "Aim", "position": [1, 0, 0], "components": [
        { "type": "Ingame.Aim", "aimingOrigin": "Player" } ] }
  ]
})";

// Runs the scripted gesture in a small level and keeps the whole mix. Positions are counted in
// stereo frames: the capture interleaves two channels, so 2000 captured floats are 1000 frames.
class DashSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio_tests::LoadLevelWithSounds(world, LEVEL));
        parts.FindInScene();
        // The capture is opened after this first frame, so whatever starting up mixes is not part
        // of what the tests measure.
        world.StepFrame();  // everything starts
        audio = &AudioSystem::Of(world.Engine());
        audio->StartCapture();
    }
    // The time scale is static and outlives the world, so a slowed clock would leak into the next
    // test.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // Presses, drags and holds for a while, then lifts; gives the captured frame at which the
    // release's frame began.
    std::size_t ScriptedDash() {
        parts.Press();
        world.StepFrame();
        parts.DragBy({24, 0});
        // Holding for 20 frames gives the capture a stretch before the release in which silence
        // can be checked.
        world.StepFrames(20);
        // Read before the finger lifts: the size captured so far is the index of the first frame
        // the next step will mix.
        const std::size_t release = Captured().size() / 2;
        parts.Lift();
        world.StepFrame();
        return release;
    }
    const std::vector<float>& Captured() const { return audio->Captured(); }
    std::size_t CapturedFrames() const { return Captured().size() / 2; }

    // Declared before the parts because they are built from a reference to it.
    testing_support::TestWorld world;
    ingame_tests::PlayerParts parts{world};
    ingame_tests::KindHaptics haptics;
    AudioSystem* audio = nullptr;
};

TEST_F(DashSoundTest, SilentUntilTheReleaseThenTheDashIsHeard) {
    const std::size_t release = ScriptedDash();
    world.StepSeconds(0.5f);
    ASSERT_GT(release, 0u);
    // Compared with exactly zero: with no voice playing the mix has to be pure silence, not just
    // quiet.
    EXPECT_EQ(testing_support::Peak(Channel(Captured(), 0, release)), 0.0f) << "nothing before the release";
    const std::vector<float> dash = Channel(Captured(), release, release + DASH_FRAMES);
    EXPECT_GT(Rms(dash), ENERGY_FLOOR);
    EXPECT_EQ(Channel(Captured(), release, release + DASH_FRAMES, 1), dash) << "the same on both channels";
    // The average over the clip is what counts here: rising from 520 Hz for 0.2 s ends at 520 *
    // 2^0.2, about 597 Hz, and the mean over that time is about 558 Hz.
    EXPECT_NEAR(ZeroCrossingFrequency(dash, AudioSystem::SAMPLE_RATE), 560.0f, 40.0f) << "520 Hz rising an octave a second";
    // The 480 frames are slack after the clip's nominal end, and the half second stepped above
    // leaves plenty of capture behind them.
    EXPECT_EQ(Rms(Channel(Captured(), release + DASH_FRAMES + 480, CapturedFrames())), 0.0f) << "and then it is over";
}

TEST_F(DashSoundTest, InSlowMotionTheDashSoundsLowerAndLongerWhetherItStartsSlowOrIsSlowedWhilePlaying) {
    const std::size_t normalRelease = ScriptedDash();
    world.StepSeconds(0.5f);
    const float normal = ZeroCrossingFrequency(Channel(Captured(), normalRelease, CapturedFrames()), AudioSystem::SAMPLE_RATE);
    // Guards the division below and shows that the reference dash was heard at all.
    ASSERT_GT(normal, 400.0f);

    // Released while the clock runs at a quarter.
    Time::SetTimeScale(0.25f);
    const std::size_t slowRelease = ScriptedDash();
    // At a quarter of the speed the 0.2 s clip lasts 0.2 / 0.25 = 0.8 s, so 1.5 s holds all of it.
    world.StepSeconds(1.5f);
    const std::vector<float> slow = Channel(Captured(), slowRelease, CapturedFrames());
    EXPECT_NEAR(ZeroCrossingFrequency(slow, AudioSystem::SAMPLE_RATE) / normal, 0.25f, 0.02f);
    // The window lies in the fourth clip length, which at this speed is the last quarter of the
    // stretched clip. The floor drops to 0.05 * 0.2 = 0.01 for that tail.
    EXPECT_GT(Rms(Channel(Captured(), slowRelease + 3 * DASH_FRAMES, slowRelease + 4 * DASH_FRAMES - 2400)), ENERGY_FLOOR * 0.2f)
        << "still sounding three clip lengths on";

    // Released at full speed, and the clock slows a tenth of a second into the sound.
    Time::SetTimeScale(1.0f);
    const std::size_t lateRelease = ScriptedDash();
    world.StepSeconds(0.1f);
    const std::size_t slowedAt = CapturedFrames();
    // About half of the clip is left, and at half speed that rest lasts roughly twice as long,
    // well inside the second stepped next.
    Time::SetTimeScale(0.5f);
    world.StepSeconds(1.0f);
    const float before = ZeroCrossingFrequency(Channel(Captured(), lateRelease, slowedAt), AudioSystem::SAMPLE_RATE);
    // Leaves out the first 960 frames after the change, so the switch itself is not measured.
    const float after = ZeroCrossingFrequency(Channel(Captured(), slowedAt + 960, CapturedFrames()), AudioSystem::SAMPLE_RATE);
    // The clip goes on rising, so the ratio is not exactly a half: the first half averages about
    // 538 Hz and the second about 577 Hz, which halved gives 288 / 538, or 0.54.
    EXPECT_LT(after, before * 0.6f);
    EXPECT_GT(after, before * 0.4f);
}

TEST_F(DashSoundTest, ThePauseMenuSilencesTheDashWhileOpenAndItPlaysOnAfter) {
    const std::size_t release = ScriptedDash();
    // Must stay shorter than the 0.2 s clip, or nothing would be left to play on after the pause.
    world.StepSeconds(0.05f);
    Ingame::Audio::SoundBank::SetPaused(true);
    world.StepFrame();  // the frame that paused still mixed up to it
    const std::size_t pausedFrom = CapturedFrames();
    world.StepSeconds(1.0f);
    const std::size_t pausedTo = CapturedFrames();
    EXPECT_EQ(testing_support::Peak(Channel(Captured(), pausedFrom, pausedTo)), 0.0f);
    EXPECT_GT(Rms(Channel(Captured(), release, pausedFrom)), ENERGY_FLOOR);

    Ingame::Audio::SoundBank::SetPaused(false);
    world.StepSeconds(0.3f);
    // Measured from the frame where the pause ended. A dash that had kept advancing silently
    // through the paused second would be long over and fail here.
    EXPECT_GT(Rms(Channel(Captured(), pausedTo, pausedTo + 2400)), ENERGY_FLOOR) << "the rest of the dash";
}

}  // namespace
