/*
 * Runs AudioSystem inside a TestWorld, where stepping the world hands queued plays to the mixer
 * and, while a capture is on, gathers the mixed stereo samples in Captured(). With no listener the
 * mixer still takes its commands and moves its voices on, but renders nothing, so those tests look
 * at logs, counters and stored samples instead. One step is a sixtieth of a second of real time,
 * or 800 sample frames at 48000 Hz. The tests own their clips, and destroying one before loading a
 * scene is how the last tests reach the freeing of its samples.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/SoundMeasure.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioSystem;
using testing_support::Channel;
using testing_support::Rms;

// A tenth of a second is six steps of the world, so a beep is still sounding in the three steps
// that the tests listen to.
std::unique_ptr<engine::SoundClip> Beep(const std::string& name, engine::SoundBus bus = engine::SoundBus::Game) {
    auto clip = testing_support::ToneClip(engine::SoundWave::Square, 600, 0.1f);
    clip->SetName(name);
    clip->SetBus(bus);
    return clip;
}

// A device that is never there.
class MissingDevice : public engine::IAudioDevice {
public:
    // The text put in error has to turn up in the logged warning, which is how a test knows that
    // the reason was passed on.
    bool Open(int, engine::Mixer&, std::string& error) override {
        error = "no such card";
        return false;
    }
    void Close() override {}
};

TEST(AudioSystemTest, WithoutADeviceTheFrameMixesItsRealTimeAtTheOutputRate) {
    testing_support::TestWorld world;
    AudioSystem& audio = AudioSystem::Of(world.Engine());
    EXPECT_EQ(&AudioSystem::Of(world.Engine()), &audio);
    audio.StartCapture();
    engine::Time::SetTimeScale(0.5f);  // slowed game time, the same real time
    world.StepFrames(60);
    // Sixty steps make one second of real time, so a full second of samples is due. Mixing by game
    // time would give half of that at a scale of 0.5.
    EXPECT_EQ(audio.Captured().size(), static_cast<std::size_t>(AudioSystem::SAMPLE_RATE * AudioSystem::CHANNELS));
    const auto clip = Beep("beep");
    audio.Play(*clip);
    world.StepFrames(3);
    // The first second took frames 0 to 47999, so the three steps after the play fill the next 3 *
    // 800 = 2400.
    EXPECT_GT(Rms(Channel(audio.Captured(), 48000, 48000 + 2400)), 0.1f);
}

TEST(AudioSystemTest, WithoutAListenerAFrameMixesNothingAndStillLogsItsSounds) {
    testing_support::TestWorld world;
    testing_support::EventLogLines log;
    AudioSystem& audio = AudioSystem::Of(world.Engine());
    EXPECT_FALSE(audio.HasListener());
    const auto clip = Beep("shot");
    // More plays than the mixer's queue holds: the frames must still take them.
    const std::size_t plays = 2 * engine::Mixer::QUEUE_CAPACITY;
    for (std::size_t i = 0; i < plays; ++i) {
        EXPECT_TRUE(audio.Play(*clip));
        world.StepFrame();
    }
    EXPECT_EQ(audio.GetMixer().RenderedFrames(), 0u);
    // A lower bound, because commands other than plays count here too.
    EXPECT_GE(audio.GetMixer().AppliedCommands(), plays);
    EXPECT_TRUE(audio.Captured().empty());
    EXPECT_EQ(log.Of("sound").size(), plays);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), 0u);
}

TEST(AudioSystemTest, AListenerWhoComesLateHearsTheRestOfWhatIsPlaying) {
    testing_support::TestWorld world;
    AudioSystem& audio = AudioSystem::Of(world.Engine());
    const auto clip = testing_support::ToneClip(engine::SoundWave::Sine, 440, 1.0f);
    audio.Play(*clip);
    world.StepFrames(30);  // half of it, heard by nobody
    audio.StartCapture();
    EXPECT_TRUE(audio.HasListener());
    world.StepFrames(60);
    const std::vector<float>& heard = audio.Captured();
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(AudioSystem::SAMPLE_RATE * AudioSystem::CHANNELS));
    // Half a second of the clip is left, 24000 frames. The loud window ends 4800 frames before
    // that point and the silent one starts 4800 after it, so neither depends on the exact frame
    // where the sound stops.
    EXPECT_GT(Rms(Channel(heard, 0, 19200)), 0.1f) << "the second half";
    EXPECT_EQ(Rms(Channel(heard, 28800, 48000)), 0.0f) << "and then it is over, as it would have been";
    EXPECT_GT(audio.GetMixer().RenderedFrames(), 0u);
    audio.StopCapture();
    EXPECT_FALSE(audio.HasListener());
}

TEST(AudioSystemTest, EverySoundPlayedIsAnEventWithItsNameAndTheTimeScale) {
    testing_support::TestWorld world;
    testing_support::EventLogLines log;
    AudioSystem& audio = AudioSystem::Of(world.Engine());
    const auto clip = Beep("blip");
    engine::Time::SetTimeScale(0.25f);
    audio.Play(*clip);
    audio.SetGamePaused(true);
    audio.Play(*clip);  // held, but played all the same
    const std::vector<std::string> sounds = log.Of("sound");
    ASSERT_EQ(sounds.size(), 2u);
    // Name and scale are matched as one piece of text, so the order of the event's fields matters
    // as well as their values.
    EXPECT_NE(sounds[0].find("\"name\":\"blip\",\"timeScale\":0.25"), std::string::npos) << sounds[0];
}

TEST(AudioSystemTest, ClipsAreRenderedOncePerClip) {
    testing_support::TestWorld world;
    AudioSystem& audio = AudioSystem::Of(world.Engine());
    const auto a = Beep("a");
    const auto b = Beep("b");
    // One clip is prepared before its play and the other after it: neither order may store a
    // second rendering.
    audio.Prepare(*a);
    audio.Play(*a);
    audio.Play(*b);
    audio.Prepare(*b);
    EXPECT_EQ(audio.PreparedCount(), 2u);
}

TEST(AudioSystemTest, NoDeviceOrOneThatWillNotOpenWarnsOnceAndTheGamePlaysOnSilently) {
    testing_support::TestWorld world;
    AudioSystem& audio = AudioSystem::Of(world.Engine());
    EXPECT_FALSE(audio.UseDevice(std::make_unique<MissingDevice>()));
    EXPECT_FALSE(audio.UseDevice(nullptr));
    EXPECT_FALSE(audio.HasDevice());
    // Counted after both failed calls, so the second one must have added no warning.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "no such card"));
    const auto clip = Beep("beep");
    EXPECT_TRUE(audio.Play(*clip));
    world.StepFrames(10);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST(AudioSystemTest, TheGamePauseHoldsGameSoundsUntilANewSceneStarts) {
    testing_support::TestWorld world;
    AudioSystem& audio = AudioSystem::Of(world.Engine());
    const auto game = Beep("game");
    const auto button = Beep("button", engine::SoundBus::Interface);
    audio.SetGamePaused(true);
    // Without a listener nothing would be mixed, and the silence checked below would prove nothing
    // about the pause.
    audio.StartCapture();
    audio.Play(*game);
    world.StepFrames(3);
    EXPECT_EQ(Rms(audio.Captured()), 0.0f);
    // The game sound is still held, so whatever is heard now comes from the interface bus alone.
    audio.Play(*button);
    world.StepFrames(3);
    EXPECT_GT(Rms(audio.Captured()), 0.05f);

    audio.OnSceneChanged();
    EXPECT_FALSE(audio.IsGamePaused());
}

// A scene of its own loaded after the test's: what a live reload does once the content is replaced.
void LoadAnotherScene(engine::Engine& engine) {
    // The new scene goes last, so its index is the count less one. A failed ASSERT ends only this
    // helper; the calling test would run on.
    engine.Scenes().Add("Next", [](engine::Scene&) {});
    ASSERT_TRUE(engine.LoadSceneNow(engine.SceneCount() - 1));
}

// Looping keeps a voice from ending by itself, so when one disappears it must have been stopped.
std::unique_ptr<engine::SoundClip> Loop(const std::string& name) {
    auto clip = testing_support::ToneClip(engine::SoundWave::Sine, 440, 0.5f);
    clip->SetName(name);
    clip->SetLoop(true);
    return clip;
}

TEST(AudioSystemTest, AGoneClipsSamplesAreFreedAtTheNextSceneAndItsVoicesStop) {
    testing_support::TestWorld world;
    AudioSystem& audio = AudioSystem::Of(world.Engine());
    const auto kept = Loop("kept");
    auto gone = Loop("gone");
    audio.Play(*kept);
    audio.Play(*gone);
    audio.Play(*gone, 1.0f, 0.5f);
    world.StepFrames(2);
    EXPECT_EQ(audio.GetMixer().PlayingVoices(), 3);
    // Three voices but two clips: both plays of one clip share its samples, and the clips are
    // equally long, so half the total belongs to each.
    const std::size_t one = audio.StoredSamples() / 2;

    gone.reset();
    EXPECT_EQ(audio.StoredSamples(), 2 * one) << "kept until the scene changes";
    LoadAnotherScene(world.Engine());
    EXPECT_EQ(audio.PreparedCount(), 1u);
    // Loading the scene takes the clip off the prepared list at once, but its samples stay until a
    // step lets the mixer stop the voices that read them.
    world.StepFrame();
    EXPECT_EQ(audio.StoredSamples(), one) << "freed once the mixer has let go";
    EXPECT_EQ(audio.GetMixer().PlayingVoices(), 1) << "the gone clip's voices stopped; the kept loop plays on";
    audio.StartCapture();
    world.StepFrames(3);
    EXPECT_GT(Rms(audio.Captured()), 0.1f);
}

TEST(AudioSystemTest, AGoneClipsSamplesWaitWhileTheMixersQueueIsFull) {
    testing_support::TestWorld world;
    AudioSystem& audio = AudioSystem::Of(world.Engine());
    auto gone = Loop("gone");
    audio.Play(*gone);
    audio.StartCapture();  // the loop is mixed, so its samples are read, until the word arrives
    world.StepFrame();
    const std::size_t stored = audio.StoredSamples();
    // Submit returns false once the queue is full, which ends the loop. A master gain of 1 leaves
    // the sound as it is, and the filling must come before the scene load so that the stop finds
    // no room.
    while (audio.GetMixer().Submit({.kind = engine::MixerCommand::Kind::SetMasterGain, .gain = 1.0f})) {
    }
    gone.reset();
    LoadAnotherScene(world.Engine());
    EXPECT_EQ(audio.StoredSamples(), stored) << "not freed: no word reached the mixer";
    EXPECT_EQ(audio.PreparedCount(), 0u);
    world.StepFrames(2);  // the queue drains, the word goes, the mixer takes it
    EXPECT_EQ(audio.StoredSamples(), 0u);
    EXPECT_EQ(audio.GetMixer().PlayingVoices(), 0);
}

}  // namespace
