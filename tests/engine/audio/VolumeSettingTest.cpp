/*
 * Follows the volume from AudioSystem's setters into the settings store, back out through
 * VolumeSetting::Read, and on to the loudness of the mixed sound. A restart is played by two
 * engines made one after the other over the same folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/VolumeSetting.h"
#include "engine/core/SettingsStore.h"
#include "support/SoundMeasure.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioSystem;
using engine::VolumeSetting;

// An engine over `folder`, as the program makes one at start.
std::unique_ptr<engine::Engine> EngineOver(const std::filesystem::path& folder) {
    auto engine = std::make_unique<engine::Engine>();
    engine->SetSettings(std::make_unique<engine::SettingsStore>(folder));
    return engine;
}

TEST(VolumeSettingTest, TheVolumeAndMuteSurviveARestartBesideTheSaveEntry) {
    testing_support::TestWorld world;
    const std::filesystem::path folder = world.TempDir() / "data";
    {
        // This engine is gone at the end of the block, so the next one can know the volume only
        // from the folder.
        auto engine = EngineOver(folder);
        // An unrelated entry, to show that saving the volume leaves its neighbours alone.
        engine->Settings().SetString("save", "kept as it was");
        AudioSystem& audio = AudioSystem::Of(*engine);
        EXPECT_FLOAT_EQ(audio.Volume().level, 1.0f);
        audio.SetVolume(0.35f);
        audio.SetMuted(true);
        ASSERT_TRUE(audio.SaveVolume());
    }
    auto restarted = EngineOver(folder);
    const VolumeSetting& volume = AudioSystem::Of(*restarted).Volume();
    EXPECT_FLOAT_EQ(volume.level, 0.35f);
    EXPECT_TRUE(volume.muted);
    EXPECT_EQ(restarted->Settings().GetString("save"), "kept as it was");
    // The exact text matters: 0.35f widened to a double would print as 0.3499999940395355.
    EXPECT_EQ(restarted->Settings().GetString(VolumeSetting::KEY), R"({"level":0.35,"muted":true})");
}

TEST(VolumeSettingTest, AStoredValueThatIsNotAVolumeGivesFullVolumeAndOutOfRangeIsBroughtWithin) {
    struct Case {
        const char* stored;
        float level;
        bool muted;
        bool warns;
    };
    // A number out of range is clamped without a warning and `muted` is kept: 7 gives 1, and -1
    // gives 0. A text of the wrong shape is dropped whole: a level of 0.5 without `muted` gives 1,
    // not 0.5.
    const Case cases[] = {
        {R"({"level":0.5,"muted":false})", 0.5f, false, false},
        {R"({"level":7,"muted":false})", 1.0f, false, false},
        {R"({"level":-1,"muted":true})", 0.0f, true, false},
        {"loud", 1.0f, false, true},
        {R"({"level":"0.5","muted":false})", 1.0f, false, true},
        {R"({"level":0.5})", 1.0f, false, true},
        {R"([0.5,false])", 1.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        testing_support::TestWorld world;
        world.Engine().Settings().SetString(VolumeSetting::KEY, c.stored);
        const VolumeSetting setting = VolumeSetting::Read(world.Engine().Settings());
        EXPECT_FLOAT_EQ(setting.level, c.level);
        EXPECT_EQ(setting.muted, c.muted);
        // Expects 1 and not a running total, so the count has to start again with each TestWorld.
        EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), c.warns ? 1u : 0u);
    }
}

TEST(VolumeSettingTest, TheVolumeScalesWhatIsHeardAndMuteSilencesIt) {
    engine::SoundClip clip;
    clip.SetEnvelope(0.0f, 0.0f, 0.5f);
    float full = 0.0f;
    struct Case {
        float level;
        bool muted;
        float ratio;
    };
    // The full-volume case must stay first, as it sets `full`, which the others are measured
    // against.
    for (const Case c : {Case{1.0f, false, 1.0f}, Case{0.5f, false, 0.5f}, Case{0.8f, true, 0.0f}}) {
        testing_support::TestWorld world;
        AudioSystem& audio = AudioSystem::Of(world.Engine());
        audio.SetVolume(c.level);
        audio.SetMuted(c.muted);
        audio.StartCapture();
        audio.Play(clip);
        world.StepFrames(10);
        const float heard = testing_support::Rms(audio.Captured());
        if (c.ratio == 1.0f) full = heard;
        EXPECT_NEAR(heard, full * c.ratio, 1e-4f) << c.level;
    }
    // Without this, output that is silent throughout would pass, as 0 matches 0 times the ratio.
    EXPECT_GT(full, 0.1f);
}

}  // namespace
