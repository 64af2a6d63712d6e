// Clips read from WAV and Ogg Vorbis files: what each layout decodes to, how they sound through
// the mixer, and the content error a bad file makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipFileReader.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Time.h"
#include "support/MediaFiles.h"
#include "support/SoundMeasure.h"
#include "support/TestWorld.h"

namespace {

using testing_support::MediaFolder;
using testing_support::SineFrames;
using testing_support::WavBytes;
using testing_support::WavLayout;

// The pitch test expects the same 440 Hz and half second of this fixture as of the WAV it writes
// itself.
const std::filesystem::path OGG_TONE = std::filesystem::path(RIPOSTE_SOURCE_DIR) / "tests" / "engine" / "audio" / "files" / "tone-440.ogg";

TEST(SoundFileTest, EveryWavLayoutReadsToItsSamplesMixedDownToOneChannel) {
    struct Case {
        const char* name;
        // The braces give format tag, channels, sample rate and bits. Under the extensible tag
        // 0xFFFE the fifth number is the real sample format, 1 for PCM and 3 for float.
        WavLayout layout;
        // Follows the step of each format: an 8-bit step is 1/128, just under the 1/100 allowed,
        // and a 16-bit step is 1/32768, just under 1/30000.
        double tolerance;  // of the sample size
    };
    const Case cases[] = {
        {"8-bit PCM", {1, 1, 8000, 8}, 1.0 / 100},
        {"16-bit PCM", {1, 1, 22050, 16}, 1.0 / 30000},
        {"24-bit PCM, stereo", {1, 2, 44100, 24}, 1e-6},
        {"32-bit PCM", {1, 1, 48000, 32}, 1e-6},
        {"32-bit float, stereo", {3, 2, 96000, 32}, 1e-6},
        {"64-bit float", {3, 1, 48000, 64}, 1e-6},
        {"extensible 16-bit PCM, four channels", {0xFFFE, 4, 32000, 16, 1}, 1.0 / 30000},
        {"extensible 32-bit float", {0xFFFE, 1, 48000, 32, 3}, 1e-6},
    };
    // Channels that differ, so that the mix down is seen: their mean is -0.25, 0.5, then -0.75.
    const std::vector<std::vector<double>> values = {{-0.5, 0.0}, {0.75, 0.25}, {-1.0, -0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<double>> frames;
        for (const auto& pair : values) {
            std::vector<double> frame(static_cast<std::size_t>(c.layout.channels));
            // Even channels take the first value of the pair and odd ones the second. Four
            // channels of the first frame hold -0.5, 0, -0.5, 0, whose mean is the same -0.25 as
            // in stereo.
            for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = pair[i % 2];
            frames.push_back(frame);
        }
        engine::SoundSamples sound;
        std::string error;
        ASSERT_TRUE(engine::WavDecoder::Decode(WavBytes(c.layout, frames), 60.0, sound, error)) << error;
        EXPECT_EQ(sound.sampleRate, c.layout.sampleRate);
        ASSERT_EQ(sound.samples.size(), 3u);
        // Switches the expected values between the first of each pair and the pair's mean. For the
        // first frame that is -0.5 with one channel and -0.5 + 0.25 = -0.25 with more.
        const double mono = c.layout.channels == 1 ? 0.0 : 1.0;  // one channel keeps its own value
        EXPECT_NEAR(sound.samples[0], -0.5 + 0.25 * mono, c.tolerance);
        EXPECT_NEAR(sound.samples[1], 0.75 - 0.25 * mono, c.tolerance);
        EXPECT_NEAR(sound.samples[2], -1.0 + 0.25 * mono, c.tolerance + 1.0 / 127);  // -1 is one step short in 8 bits
    }
}

// A clip of the file, read as content reads it.
std::unique_ptr<engine::SoundClip> FileClip(const std::filesystem::path& file) {
    auto clip = std::make_unique<engine::SoundClip>();
    clip->SetName(file.filename().string());
    // The clip holds the bare file name and ReadFiles gets the folder, so the two together have to
    // lead back to the given path.
    clip->SetFile(file.filename().string());
    // The loop test compares the level heard with a fixed number, so the volume is set here and
    // not left at the clip's default.
    clip->SetVolume(1.0f);
    clip->ReadFiles(file.parent_path());
    return clip;
}

TEST(SoundFileTest, WavAndOggClipsAreHeardAtTheirPitchAndLengthAndSlowWithTheGame) {
    MediaFolder folder;
    // A WAV at less than half the mixer's rate, an Ogg at another: both must be brought to it.
    const std::filesystem::path wav = folder.Write("tone.wav", WavBytes({1, 1, 22050, 16}, SineFrames(440, 0.5, 22050)));
    struct Case {
        std::filesystem::path file;
        float timeScale;
    };
    const Case cases[] = {{wav, 1.0f}, {wav, 0.25f}, {OGG_TONE, 1.0f}, {OGG_TONE, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string() + " at a time scale of " + std::to_string(c.timeScale));
        testing_support::TestWorld world;
        const auto clip = FileClip(c.file);
        engine::AudioSystem& audio = engine::AudioSystem::Of(world.Engine());
        // The scale is set through a call that names no world, so each case sets its own, the
        // cases at full speed included. It stands before Play so that the whole sound runs at one
        // speed.
        engine::Time::SetTimeScale(c.timeScale);
        // Capturing starts before the clip, so that the first loud sample is the sound's own
        // beginning.
        audio.StartCapture();
        ASSERT_TRUE(audio.Play(*clip));
        // Runs the sound's whole length and half a second more, so that its end falls inside the
        // capture: 1 second at full speed, 0.5 / 0.25 + 0.5 = 2.5 seconds at a quarter.
        world.StepSeconds(0.5f / c.timeScale + 0.5f);  // real time: the clock is slowed, not the frames
        // The capture holds two values for each frame, so half its size is the number of frames.
        const std::vector<float> heard = testing_support::Channel(audio.Captured(), 0, audio.Captured().size() / 2);
        // Slowing the game lowers the pitch with it: 440 Hz within 2 Hz at full speed, 110 Hz
        // within 0.5 Hz at a quarter.
        EXPECT_NEAR(testing_support::ZeroCrossingFrequency(heard, engine::AudioSystem::SAMPLE_RATE), 440.0f * c.timeScale,
                    2.0f * c.timeScale);
        // Half a second of sound, four times as long at a quarter of the speed.
        std::size_t first = heard.size();
        std::size_t last = 0;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            // Skips silence and also the sine's own passes through zero. Only the outermost loud
            // samples count, so quiet ones in the middle don't shorten the measured length.
            if (std::fabs(heard[i]) < 0.05f) continue;
            first = std::min(first, i);
            last = i;
        }
        // With nothing loud, `first` stays at the size and `last` at 0. Stopping here keeps the
        // unsigned subtraction below from wrapping round to a huge length.
        ASSERT_LT(first, last);
        const double seconds = static_cast<double>(last - first) / engine::AudioSystem::SAMPLE_RATE;
        // At a quarter of the speed this expects 2 seconds, within 0.08.
        EXPECT_NEAR(seconds, 0.5 / c.timeScale, 0.02 / c.timeScale);
    }
}

TEST(SoundFileTest, ALoopingFileClipPlaysPastItsEndUntilStopped) {
    MediaFolder folder;
    // 300 Hz for 0.2 seconds is 60 whole cycles, so the end of one pass joins the start of the
    // next without a jump.
    const std::filesystem::path wav = folder.Write("loop.wav", WavBytes({1, 1, 48000, 16}, SineFrames(300, 0.2, 48000)));
    testing_support::TestWorld world;
    const auto clip = FileClip(wav);
    clip->SetLoop(true);
    engine::AudioSystem& audio = engine::AudioSystem::Of(world.Engine());
    const engine::AudioSystem::VoiceId voice = audio.PlayVoice(*clip);
    // An id of 0 would mean that there is no voice to stop later on.
    ASSERT_NE(voice, 0u);
    world.StepSeconds(1.0f);
    audio.StartCapture();
    world.StepSeconds(0.2f);
    // A sine's RMS is its peak divided by the root of 2, so a peak of 0.5 gives about 0.354.
    EXPECT_NEAR(testing_support::Rms(audio.Captured()), 0.5f / std::sqrt(2.0f), 0.02f) << "five times its length, and still heard";
    audio.Stop(voice);
    // The capture begins one frame after the stop, so whatever that frame still sounds is left out
    // of the check for exact silence.
    world.StepFrame();
    // The expected zero also needs this second capture to begin empty, without the loud samples of
    // the first.
    audio.StartCapture();
    world.StepSeconds(0.2f);
    EXPECT_EQ(testing_support::Rms(audio.Captured()), 0.0f);
}

// The bytes of the Ogg fixture cut before its last page: every page whole, the stream unended.
std::string OggWithoutItsLastPage() {
    const std::string bytes = testing_support::ReadBytes(OGG_TONE);
    // Each Ogg page begins with the marker "OggS", so the last one found is where the last page
    // starts, and the cut falls exactly between two pages.
    return bytes.substr(0, bytes.rfind("OggS"));
}

TEST(SoundFileTest, ABadSoundFileIsAContentErrorNamingTheFileAndWhy) {
    const WavLayout mono{1, 1, 22050, 16};
    const std::string good = WavBytes(mono, SineFrames(440, 0.1, 22050));
    // The length 12 is given because the size field holds zero bytes, at which a plain C string
    // would end. The size of 4 counts just the word WAVE.
    const std::string riffOnly = std::string("RIFF\x04\x00\x00\x00WAVE", 12);
    struct Case {
        const char* what;
        const char* file;    // as the clip names it
        std::string bytes;   // written unless `missing`
        const char* reason;  // what the error says, after the file's name
        // Last and with a default, so that only the case of the absent file has to give it.
        bool missing = false;
    };
    const std::string ogg = testing_support::ReadBytes(OGG_TONE);
    // Two cases below are cut from these bytes. Without the fixture they would fail for a reason
    // that has nothing to do with the decoder.
    ASSERT_FALSE(ogg.empty()) << OGG_TONE;
    // The cuts follow the WAV layout. The good file has 0.1 * 22050 = 2205 samples of two bytes,
    // so its data chunk says 4410, and 100 bytes fewer leave 4310. Its first 36 bytes are the
    // 12-byte RIFF header and the 24-byte format chunk, so that cut ends just before the data
    // chunk. The file with data first gets a RIFF size of 12: WAVE, the word data and a size of
    // zero. 8000 * 61 one-byte samples at 8000 a second last 61 seconds, one over the limit.
    const Case cases[] = {
        {"no such file", "gone.wav", "", "No such file or directory", true},
        {"neither WAV nor Ogg", "beep.mp3", good, "a sound file is a .wav or an .ogg file"},
        {"text in a WAV's name", "beep.wav", "not a sound", "it is not a WAV file (no RIFF WAVE header)"},
        {"a WAV cut short", "beep.wav", good.substr(0, good.size() - 100),
         "it is cut short: its \"data\" chunk says 4410 bytes and 4310 follow"},
        {"no format chunk", "beep.wav", riffOnly, "it has no format chunk"},
        {"samples before the format", "beep.wav", riffOnly.substr(0, 4) + std::string("\x0c\x00\x00\x00WAVEdata\x00\x00\x00\x00", 16),
         "its data chunk comes before its format chunk"},
        {"no data chunk", "beep.wav", good.substr(0, 36), "it has no data chunk"},
        {"compressed samples", "beep.wav", WavBytes({2, 1, 22050, 16}, {{0.0}}), "its samples are of format 2, which is not read"},
        {"12-bit samples", "beep.wav", WavBytes({1, 1, 22050, 12}, {}, 4), "12-bit PCM samples are not read (8, 16, 24 and 32 bits are)"},
        {"no channels", "beep.wav", WavBytes({1, 0, 22050, 16}, {}, 4), "0 channels are not read (1 to 8 are)"},
        {"a rate too low", "beep.wav", WavBytes({1, 1, 4000, 16}, {{0.0}}),
         "a rate of 4000 samples a second is not read (8000 to 192000 are)"},
        {"no samples", "beep.wav", WavBytes(mono, {}), "it holds no samples"},
        {"longer than a minute", "long.wav", WavBytes({1, 1, 8000, 8}, {}, 8000 * 61),
         "it lasts longer than 60 seconds, the most that is read"},
        {"a WAV in an Ogg's name", "beep.ogg", good, "it is not an Ogg file (no OggS page)"},
        {"an Ogg cut mid-page", "tone.ogg", ogg.substr(0, ogg.size() / 2), "it is cut short"},
        {"an Ogg without its last page", "tone.ogg", OggWithoutItsLastPage(), "it is cut short: its last page does not end the stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, since several cases write a different file under the same name,
        // beep.wav.
        MediaFolder folder;
        if (!c.missing) folder.Write(c.file, c.bytes);
        // The sound lies beside sounds.json and is named there without a folder, while the error
        // expected below gives the full path.
        const std::filesystem::path sounds = folder.Write("sounds.json", std::string(R"({"assets": [
            {"type": "Engine.Audio.SoundClip", "name": "good"},
            {"type": "Engine.Audio.SoundClip", "name": "bad", "file": ")") + c.file +
                                                                             R"("}]})");
        testing_support::ExpectRefusedAtItsFile(sounds,
                                                "the sound file \"" + (folder.Path() / c.file).string() + "\" can't be used: " + c.reason);
    }
}

}  // namespace
