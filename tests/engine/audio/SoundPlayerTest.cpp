/*
 * Loads small scenes from JSON text and listens to what their sound players put out. A builder
 * registered with the engine reads the text when the scene is loaded, stepping frames starts the
 * players, and the audio system's capture holds what was mixed since it was last started. The
 * first test counts plays in the event log and measures the pitch. The second ends a looping
 * player in three ways and expects exact silence after each.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/content/SceneFileReader.h"
#include "support/SoundMeasure.h"
#include "support/TestWorld.h"

namespace {

// The player's pitch multiplies the clip's frequency, 880 * 0.5 = 440 Hz. "Mute Bell" has no clip,
// for the play that must be refused.
const char* const SCENE = R"({
  "assets": [ { "type": "Engine.Audio.SoundClip", "name": "chime", "wave": "Sine", "frequency": 880, "length": 0.3 } ],
  "objects": [
    { "name": "Bell", "components": [ { "type": "Engine.Audio.SoundPlayer", "clip": "chime", "pitch": 0.5, "playOnStart": true } ] },
    { "name": "Mute Bell", "components": [ { "type": "Engine.Audio.SoundPlayer" } ] }
  ]
})";

TEST(SoundPlayerTest, PlaysItsClipAtItsPitchOnStartAndOnEachCall) {
    testing_support::TestWorld world;
    testing_support::EventLogLines log;
    // The builder runs inside LoadSceneNow, not here. It holds the world by reference, so the
    // world has to outlive the load.
    world.Engine().Scenes().Add(
        "Bells", [&world](engine::Scene& scene) { engine::SceneFileReader::ReadText(SCENE, "bells.json", scene, world.Engine()); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    engine::AudioSystem& audio = engine::AudioSystem::Of(world.Engine());
    EXPECT_EQ(audio.PreparedCount(), 1u) << "rendered when the scene was made";
    // Started before the first frame is stepped, so that the sound played on start is captured
    // from its beginning.
    audio.StartCapture();
    world.StepFrame();
    world.StepSeconds(0.3f);
    ASSERT_EQ(log.Of("sound").size(), 1u);
    EXPECT_NE(log.Of("sound")[0].find("\"name\":\"chime\""), std::string::npos);
    const std::vector<float> heard = testing_support::Channel(audio.Captured(), 0, audio.Captured().size() / 2);
    EXPECT_NEAR(testing_support::ZeroCrossingFrequency(heard, engine::AudioSystem::SAMPLE_RATE), 440.0f, 10.0f) << "half the pitch";

    auto* bell = world.Scene().Find("Bell")->GetComponent<engine::SoundPlayer>();
    auto* muteBell = world.Scene().Find("Mute Bell")->GetComponent<engine::SoundPlayer>();
    EXPECT_TRUE(bell->Play());
    EXPECT_TRUE(bell->Play());
    EXPECT_FALSE(muteBell->Play()) << "no clip";
    // One play on start and two by call. The refused play of the mute bell adds no line.
    EXPECT_EQ(log.Of("sound").size(), 3u);
}

TEST(SoundPlayerTest, ALoopPlaysUntilItsPlayerIsDisabledOrDestroyed) {
    const char* const scene = R"({
      "assets": [ { "type": "Engine.Audio.SoundClip", "name": "hum", "wave": "Sine", "frequency": 200, "length": 0.1,
                    "attack": 0, "decay": 0, "loop": true } ],
      "objects": [ { "name": "Radio", "components": [ { "type": "Engine.Audio.SoundPlayer", "clip": "hum", "playOnStart": true } ] } ]
    })";
    struct Case {
        const char* how;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*end)(engine::SceneObject& radio);
    };
    const Case cases[] = {
        {"disabled", [](engine::SceneObject& radio) { radio.GetComponent<engine::SoundPlayer>()->SetEnabled(false); }},
        {"deactivated", [](engine::SceneObject& radio) { radio.SetActive(false); }},
        {"destroyed", [](engine::SceneObject& radio) { engine::Destroy(radio); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        testing_support::TestWorld world;
        world.Engine().Scenes().Add("Radio", [&world, scene](engine::Scene& into) {
            engine::SceneFileReader::ReadText(scene, "radio.json", into, world.Engine());
        });
        ASSERT_TRUE(world.Engine().LoadSceneNow(0));
        engine::AudioSystem& audio = engine::AudioSystem::Of(world.Engine());
        world.StepSeconds(0.5f);
        audio.StartCapture();
        world.StepSeconds(0.1f);
        EXPECT_GT(testing_support::Rms(audio.Captured()), 0.2f) << "five times the clip's length, still heard";
        c.end(*world.Scene().Find("Radio"));
        // The frame lets the ending take effect before the capture begins; the zero below is exact
        // and leaves no room for a remainder of the hum.
        world.StepFrame();
        audio.StartCapture();
        world.StepSeconds(0.1f);
        EXPECT_EQ(testing_support::Rms(audio.Captured()), 0.0f);
    }
}

}  // namespace
