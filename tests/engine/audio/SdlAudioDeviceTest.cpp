// The SDL2 output, through SDL's own stand-in drivers: "dummy" plays into nothing at the real
// pace, an unknown driver name cannot open. No sound card is needed.
#if __has_include(<SDL.h>)
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/host/sdl/SdlAudioDevice.h"
#include "support/TestWorld.h"
#include "support/PlatformSkips.h"

namespace {

// Sets SDL's audio driver for one test.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~AudioDriverScope() { unsetenv("SDL_AUDIODRIVER"); }
    AudioDriverScope(const AudioDriverScope&) = delete;
    AudioDriverScope& operator=(const AudioDriverScope&) = delete;
};

TEST(SdlAudioDeviceTest, TheDeviceThreadMixesWhatTheGameThreadPlays) {
    RIPOSTE_SKIP_WITHOUT_THREADS();
    AudioDriverScope driver("dummy");
    testing_support::TestWorld world;
    engine::AudioSystem& audio = engine::AudioSystem::Of(world.Engine());
    ASSERT_TRUE(audio.UseDevice(std::make_unique<engine::SdlAudioDevice>()));
    EXPECT_TRUE(audio.HasDevice());
    EXPECT_TRUE(audio.HasListener());
    engine::SoundClip clip;
    clip.SetName("long");
    clip.SetEnvelope(0.0f, 0.0f, 2.0f);
    ASSERT_TRUE(audio.Play(clip));
    // SDL's thread pulls at the output rate and takes the queued commands (the start-up gain and
    // the play); the frame no longer mixes.
    audio.StartCapture();
    engine::Mixer& mixer = audio.GetMixer();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline &&
           (mixer.RenderedFrames() < engine::AudioSystem::SAMPLE_RATE / 4 || mixer.AppliedCommands() < 2)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        world.StepFrame();
    }
    EXPECT_GE(mixer.RenderedFrames(), static_cast<std::uint64_t>(engine::AudioSystem::SAMPLE_RATE / 4));
    EXPECT_GE(mixer.AppliedCommands(), 2u);
    EXPECT_TRUE(audio.Captured().empty());
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), 0u);
}

TEST(SdlAudioDeviceTest, ADriverThatCannotOpenLeavesTheGameSilentWithOneWarning) {
    AudioDriverScope driver("no-such-driver");
    testing_support::TestWorld world;
    engine::AudioSystem& audio = engine::AudioSystem::Of(world.Engine());
    EXPECT_FALSE(audio.UseDevice(std::make_unique<engine::SdlAudioDevice>()));
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), 1u);
    engine::SoundClip clip;
    EXPECT_TRUE(audio.Play(clip));
    world.StepFrames(5);
}

// The device's thread reads a loop's samples while the game thread lets the clip go: the samples
// are freed only after the thread has taken the word to stop reading them (the sanitizer build
// would see a read of freed memory).
TEST(SdlAudioDeviceTest, AGoneClipsSamplesAreFreedOnlyAfterTheDeviceThreadLetsGo) {
    RIPOSTE_SKIP_WITHOUT_THREADS();
    AudioDriverScope driver("dummy");
    testing_support::TestWorld world;
    engine::AudioSystem& audio = engine::AudioSystem::Of(world.Engine());
    ASSERT_TRUE(audio.UseDevice(std::make_unique<engine::SdlAudioDevice>()));
    auto clip = std::make_unique<engine::SoundClip>();
    clip->SetName("loop");
    clip->SetLoop(true);
    ASSERT_TRUE(audio.Play(*clip));
    engine::Mixer& mixer = audio.GetMixer();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const std::uint64_t played = mixer.SubmittedCommands();
    while (std::chrono::steady_clock::now() < deadline && mixer.AppliedCommands() < played) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(mixer.AppliedCommands(), played) << "the device's thread plays the loop";

    clip.reset();
    world.Engine().Scenes().Add("Next", [](engine::Scene&) {});
    ASSERT_TRUE(world.Engine().LoadSceneNow(world.Engine().SceneCount() - 1));
    while (std::chrono::steady_clock::now() < deadline && audio.StoredSamples() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        world.StepFrame();
    }
    EXPECT_EQ(audio.StoredSamples(), 0u);
}

}  // namespace
#endif
