/*
 * Drives a Mixer by hand, with no engine or device: commands go in through Submit, and the next
 * Render or Skip takes them from the queue and moves the voices on. Nothing submitted shows in the
 * output or in PlayingVoices until then, which is why some tests render a few frames whose samples
 * they ignore. Voices read the samples that a command points to, so each test keeps its clips
 * alive for as long as its mixer runs. Output is interleaved stereo at 48000 Hz, two floats to a
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/ClipSynthesizer.h"
#include "engine/audio/Mixer.h"
#include "support/SoundMeasure.h"

namespace {

using engine::Mixer;
using engine::MixerCommand;
using engine::SoundBus;
using testing_support::Channel;
using testing_support::Rms;
using testing_support::ZeroCrossingFrequency;

constexpr int RATE = 48000;

std::vector<float> SineSamples(float frequency, float seconds, float volume = 0.5f) {
    return engine::ClipSynthesizer::Render(*testing_support::ToneClip(engine::SoundWave::Sine, frequency, seconds, volume), RATE);
}

// The command holds only a pointer and a length, so the vector must outlive all rendering that may
// read it; a temporary would leave the pointer dangling. Looping and the voice's name keep their
// defaults, and tests that need them set them on the result.
MixerCommand PlayOf(const std::vector<float>& samples, SoundBus bus = SoundBus::Game, float gain = 1.0f, float pitch = 1.0f) {
    MixerCommand play;
    play.kind = MixerCommand::Kind::Play;
    play.bus = bus;
    play.samples = samples.data();
    play.length = samples.size();
    play.gain = gain;
    play.pitch = pitch;
    return play;
}

// The count is in frames, so the buffer holds twice as many floats.
std::vector<float> RenderFrames(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2, 7.0f);  // stale data must be overwritten
    mixer.Render(out.data(), frames);
    return out;
}

TEST(MixerTest, AVoiceIsHeardOnBothChannelsAtItsGainUntilItsClipEnds) {
    const std::vector<float> clip = SineSamples(500, 0.1f);
    Mixer mixer;
    ASSERT_TRUE(mixer.Submit(PlayOf(clip, SoundBus::Game, 0.5f)));
    const std::vector<float> out = RenderFrames(mixer, clip.size() + 100);
    // At pitch 1 and bus rate 1 each output frame uses one clip sample, so frame i can be compared
    // with clip[i]. A stride of 97 samples the whole clip without checking every frame.
    for (std::size_t i = 0; i < clip.size(); i += 97) {
        ASSERT_FLOAT_EQ(out[2 * i], clip[i] * 0.5f) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], clip[i] * 0.5f) << i;
    }
    EXPECT_EQ(Rms(Channel(out, clip.size(), clip.size() + 100)), 0.0f);
    EXPECT_EQ(mixer.PlayingVoices(), 0);
}

TEST(MixerTest, ASlowerBusLowersThePitchAndStretchesTheSoundOfPlayingAndNewVoices) {
    const std::vector<float> clip = SineSamples(800, 0.2f);
    // The rate is set either before the voice starts or 2400 frames into it, because a bus must
    // pass its rate to new voices and to those already playing.
    struct Case {
        float rate;
        bool changeWhilePlaying;
    };
    for (const Case c : {Case{0.5f, false}, Case{0.25f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.rate);
        Mixer mixer;
        if (!c.changeWhilePlaying) mixer.Submit({.kind = MixerCommand::Kind::SetBusRate, .bus = SoundBus::Game, .rate = c.rate});
        mixer.Submit(PlayOf(clip));
        std::vector<float> head;
        if (c.changeWhilePlaying) {
            head = RenderFrames(mixer, 2400);  // the first 50 ms at full speed
            EXPECT_NEAR(ZeroCrossingFrequency(Channel(head, 0, 2400), RATE), 800.0f, 20.0f);
            mixer.Submit({.kind = MixerCommand::Kind::SetBusRate, .bus = SoundBus::Game, .rate = c.rate});
        }
        // The clip has 9600 samples: at rate 0.5 it lasts 19200 frames, at 0.25 it lasts 38400.
        // The 4800 extra frames leave room for a sound that runs too long to be noticed.
        const std::vector<float> out = RenderFrames(mixer, static_cast<std::size_t>(clip.size() / c.rate) + 4800);
        const std::vector<float> left = Channel(out, 0, out.size() / 2);
        EXPECT_NEAR(ZeroCrossingFrequency(left, RATE), 800.0f * c.rate, 20.0f * c.rate);
        // It lasts as much longer as it is slower.
        const std::size_t remaining = clip.size() - head.size() / 2;
        // Silence after the end is exactly zero, so counting the other samples measures the
        // length. The tone itself may touch zero here and there, which the 2 percent allows for.
        const auto heard = static_cast<std::size_t>(std::count_if(left.begin(), left.end(), [](float s) { return s != 0.0f; }));
        EXPECT_NEAR(static_cast<double>(heard), remaining / c.rate, 0.02 * remaining / c.rate);
    }
}

TEST(MixerTest, APausedBusIsSilentAndResumesWhereItWasWhileTheOtherBusPlaysOn) {
    const std::vector<float> game = SineSamples(400, 0.2f);
    const std::vector<float> ui = SineSamples(1000, 0.2f);
    Mixer mixer;
    mixer.Submit(PlayOf(game));
    RenderFrames(mixer, 1000);
    mixer.Submit({.kind = MixerCommand::Kind::SetBusPaused, .bus = SoundBus::Game, .paused = true});
    EXPECT_EQ(Rms(RenderFrames(mixer, 2000)), 0.0f);
    mixer.Submit(PlayOf(ui, SoundBus::Interface));
    const std::vector<float> interfaceOnly = RenderFrames(mixer, 2000);
    EXPECT_NEAR(ZeroCrossingFrequency(Channel(interfaceOnly, 0, 2000), RATE), 1000.0f, 30.0f);
    // The game voice is still held here, with most of its clip unplayed. Releasing the bus after
    // StopAll would let it sound again if stopping had passed over paused voices.
    mixer.Submit({.kind = MixerCommand::Kind::StopAll});
    mixer.Submit({.kind = MixerCommand::Kind::SetBusPaused, .bus = SoundBus::Game, .paused = false});
    EXPECT_EQ(Rms(RenderFrames(mixer, 100)), 0.0f);  // stopping ends held voices too

    Mixer resumed;
    resumed.Submit(PlayOf(game));
    RenderFrames(resumed, 1000);
    resumed.Submit({.kind = MixerCommand::Kind::SetBusPaused, .bus = SoundBus::Game, .paused = true});
    RenderFrames(resumed, 500);
    resumed.Submit({.kind = MixerCommand::Kind::SetBusPaused, .bus = SoundBus::Game, .paused = false});
    const std::vector<float> after = RenderFrames(resumed, 10);
    // The first 1000 frames used samples 0 to 999, so the next one due is 1000. A voice that ran
    // on through the 500 paused frames would be at 1500.
    EXPECT_FLOAT_EQ(after[0], game[1000]);
}

TEST(MixerTest, SkippedFramesMoveVoicesOnAsRenderedOnesDoWithoutMixingThem) {
    const std::vector<float> clip = SineSamples(500, 0.1f, 0.3f);
    struct Case {
        const char* name;
        float pitch;
        float rate;
        bool paused;
        std::size_t skipped;
    };
    // The clip is 4800 samples long. On the slowed bus a voice moves 1.5 * 0.5 = 0.75 samples a
    // frame, so 1700 skipped frames bring it to sample 1275, and the last case skips 10 frames
    // more than the clip has.
    const Case cases[] = {
        {"as authored", 1.0f, 1.0f, false, 1000},
        {"a higher pitch on a slowed bus", 1.5f, 0.5f, false, 1700},
        {"a held bus keeps its voice where it was", 1.0f, 1.0f, true, 3000},
        {"skipped past the end", 1.0f, 1.0f, false, clip.size() + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer heard;
        Mixer skipped;
        // Both mixers get the same three commands, so any later difference can come only from
        // skipping instead of rendering.
        for (Mixer* mixer : {&heard, &skipped}) {
            mixer->Submit({.kind = MixerCommand::Kind::SetBusRate, .bus = SoundBus::Game, .rate = c.rate});
            mixer->Submit({.kind = MixerCommand::Kind::SetBusPaused, .bus = SoundBus::Game, .paused = c.paused});
            mixer->Submit(PlayOf(clip, SoundBus::Game, 1.0f, c.pitch));
        }
        RenderFrames(heard, c.skipped);
        skipped.Skip(c.skipped);
        EXPECT_EQ(skipped.RenderedFrames(), 0u);
        EXPECT_EQ(skipped.AppliedCommands(), 3u) << "the queue is taken all the same";
        EXPECT_EQ(skipped.PlayingVoices(), heard.PlayingVoices());
        // Releases the bus in both, or the held case would compare silence with silence.
        for (Mixer* mixer : {&heard, &skipped}) {
            mixer->Submit({.kind = MixerCommand::Kind::SetBusPaused, .bus = SoundBus::Game, .paused = false});
        }
        const std::vector<float> expected = RenderFrames(heard, 2000);
        const std::vector<float> after = RenderFrames(skipped, 2000);
        // The samples are interleaved, so the odd stride of 7 lands on left and right in turn.
        for (std::size_t i = 0; i < expected.size(); i += 7) ASSERT_NEAR(after[i], expected[i], 1e-5f) << i;
    }
}

TEST(MixerTest, MoreSoundsThanVoicesTakeTheOldestVoiceAndTheOutputStaysWithinRange) {
    const std::vector<float> loud = SineSamples(300, 1.0f, 1.0f);
    const std::vector<float> marker = SineSamples(2000, 0.05f, 1.0f);
    Mixer mixer;
    // Identical full-volume tones started together add up in step, so their plain sum would go far
    // beyond 1.0. They last a second, so none has ended when the extra sound arrives.
    for (int i = 0; i < Mixer::VOICE_COUNT; ++i) mixer.Submit(PlayOf(loud));
    std::vector<float> out = RenderFrames(mixer, 480);
    EXPECT_EQ(mixer.PlayingVoices(), Mixer::VOICE_COUNT);
    for (float s : out) ASSERT_LE(std::fabs(s), 1.0f);
    mixer.Submit(PlayOf(marker));
    RenderFrames(mixer, 10);
    EXPECT_EQ(mixer.PlayingVoices(), Mixer::VOICE_COUNT);
    // The number of playing voices alone would look the same if the new sound had been dropped;
    // the stolen count shows that it took a voice.
    EXPECT_EQ(mixer.StolenVoices(), 1u);
}

TEST(MixerTest, ALoopGoesRoundItsClipWithoutASeamUntilItIsStoppedByName) {
    // Whole periods of a tone: the loop's end runs into its start as the tone itself would.
    const std::vector<float> clip = SineSamples(500, 0.1f);
    Mixer mixer;
    MixerCommand loop = PlayOf(clip);
    loop.loop = true;
    loop.voice = 7;
    mixer.Submit(loop);
    const std::vector<float> out = RenderFrames(mixer, clip.size() * 3 + 10);
    // A 0.1 s clip at 500 Hz is 4800 samples, or 50 whole periods. Three rounds are compared by
    // wrapping the index, so frame 4848 must equal clip[48]; the 10 frames beyond them start a
    // fourth round.
    for (std::size_t i = 0; i < clip.size() * 3; i += 101) ASSERT_FLOAT_EQ(out[2 * i], clip[i % clip.size()]) << i;
    EXPECT_EQ(mixer.PlayingVoices(), 1);

    mixer.Submit({.kind = MixerCommand::Kind::Stop, .voice = 8});
    RenderFrames(mixer, 10);
    EXPECT_EQ(mixer.PlayingVoices(), 1) << "another name stops nothing";
    mixer.Submit({.kind = MixerCommand::Kind::Stop, .voice = 7});
    EXPECT_EQ(Rms(RenderFrames(mixer, 100)), 0.0f);
    EXPECT_EQ(mixer.PlayingVoices(), 0);
}

TEST(MixerTest, ABurstOfSoundsTakesTheOldestVoicesThatDoNotLoop) {
    const std::vector<float> music = SineSamples(200, 0.5f, 0.1f);
    const std::vector<float> effect = SineSamples(1000, 1.0f, 0.1f);
    Mixer mixer;
    MixerCommand loop = PlayOf(music);
    loop.loop = true;
    loop.voice = 1;
    mixer.Submit(loop);  // the oldest voice of all
    // The loop leaves VOICE_COUNT - 1 voices free, so of the 2 * VOICE_COUNT effects the remaining
    // VOICE_COUNT + 1 must each take one. The effects last a second and only one frame is rendered
    // after each, so no voice comes free by itself.
    for (int i = 0; i < 2 * Mixer::VOICE_COUNT; ++i) {
        mixer.Submit(PlayOf(effect));
        RenderFrames(mixer, 1);
    }
    EXPECT_EQ(mixer.StolenVoices(), static_cast<std::uint64_t>(Mixer::VOICE_COUNT + 1));
    ASSERT_EQ(mixer.PlayingVoices(), Mixer::VOICE_COUNT);
    // The loop is still one of them: stopping it frees a voice.
    mixer.Submit({.kind = MixerCommand::Kind::Stop, .voice = 1});
    RenderFrames(mixer, 1);
    // If an effect had taken the loop's voice, this stop would find no voice of that name and the
    // count would stay full.
    EXPECT_EQ(mixer.PlayingVoices(), Mixer::VOICE_COUNT - 1);
}

TEST(MixerTest, TheMasterGainScalesTheOutputAndZeroMutesIt) {
    const std::vector<float> clip = SineSamples(500, 0.1f);
    for (const float gain : {0.0f, 0.25f, 1.0f}) {
        Mixer mixer;
        mixer.Submit({.kind = MixerCommand::Kind::SetMasterGain, .gain = gain});
        mixer.Submit(PlayOf(clip));
        const std::vector<float> out = RenderFrames(mixer, clip.size());
        // Both channels carry the same samples, so the RMS of the interleaved output equals that
        // of the clip, scaled by the gain; at 0 it must vanish.
        EXPECT_NEAR(Rms(out), Rms(clip) * gain, 1e-4f) << gain;
    }
}

}  // namespace
