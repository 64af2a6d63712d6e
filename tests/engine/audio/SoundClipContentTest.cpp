/*
 * Reads sound clips through the scene file reader, once from JSON text with one faulty field and
 * once from the game's own sounds file. In the faulty text the bad clip is always the second
 * asset, so its pointer starts with /assets/1, and the good clip ahead of it shows whether a
 * refused text leaves anything in the engine's asset store. The second test looks clips up by name
 * in that store and checks both a synthesized one and two that take their samples from files.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "support/TestWorld.h"

namespace {

struct BadClip {
    // Pasted unquoted into the JSON object after the clip's name, so it has to be a complete key
    // and value.
    const char* clipFields;
    const char* jsonPath;
};

TEST(SoundClipContentTest, ABadSoundDescriptionIsRefusedWithItsFileAndJsonPath) {
    const BadClip cases[] = {
        {R"("frequency": 5)", "/assets/1/frequency"}, {R"("frequency": 99999)", "/assets/1/frequency"},
        {R"("wave": "Organ")", "/assets/1/wave"},     {R"("length": "long")", "/assets/1/length"},
        {R"("length": 0)", "/assets/1/length"},       {R"("decay": -0.1)", "/assets/1/decay"},
        {R"("noise": 2)", "/assets/1/noise"},         {R"("bus": "Music")", "/assets/1/bus"},
        {R"("pitch": 440)", "/assets/1/pitch"},
    };
    for (const BadClip& c : cases) {
        SCOPED_TRACE(c.clipFields);
        // A new world for each case, so that the search for "good" below can't meet a clip of an
        // earlier case.
        testing_support::TestWorld world;
        const std::string text = std::string(R"({"assets": [
            {"type": "Engine.Audio.SoundClip", "name": "good"},
            {"type": "Engine.Audio.SoundClip", "name": "bad", )") +
                                 c.clipFields + "}]}";
        engine::Scene scene{"Sounds"};
        try {
            engine::SceneFileReader::ReadText(text, "sounds/bad.json", scene, world.Engine());
            // Reached only when the read throws nothing. The failure is recorded and the loop goes
            // on to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.File(), "sounds/bad.json");
            EXPECT_EQ(error.JsonPath(), c.jsonPath) << error.what();
        }
        // Nothing of a refused file is kept, the sound clip before the fault included.
        EXPECT_EQ(world.Engine().Assets().Find("good"), nullptr);
    }
}

TEST(SoundClipContentTest, TheGameSoundsFileReadsIntoClipsOfItsSettings) {
    testing_support::TestWorld world;
    engine::Scene scene{"Sounds"};
    engine::SceneFileReader::ReadFile(std::filesystem::path(RIPOSTE_CONTENT_DIR) / "sounds" / "sounds.json", scene, world.Engine());
    // The cast gives null both for a missing name and for an asset of another type, so the one
    // assertion below covers both.
    const auto* button = dynamic_cast<const engine::SoundClip*>(world.Engine().Assets().Find("buttonPressed"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Wave(), engine::SoundWave::Sine);
    EXPECT_EQ(button->Bus(), engine::SoundBus::Interface);
    EXPECT_FLOAT_EQ(button->Frequency(), 1000.0f);
    EXPECT_EQ(button->FileSound(), nullptr) << "synthesized";
    EXPECT_NE(world.Engine().Templates().Find("Sounds"), nullptr);

    // The music and the win come from their files.
    const auto* music = dynamic_cast<const engine::SoundClip*>(world.Engine().Assets().Find("music"));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->FileSound(), nullptr);
    EXPECT_TRUE(music->Loop());
    // Sixteen beats of half a second each make the 8 seconds.
    EXPECT_NEAR(music->FileSound()->Seconds(), 8.0, 0.01) << "four bars at 120 beats a minute";
    const auto* won = dynamic_cast<const engine::SoundClip*>(world.Engine().Assets().Find("levelWon"));
    ASSERT_NE(won, nullptr);
    ASSERT_NE(won->FileSound(), nullptr);
    EXPECT_FALSE(won->Loop());
    EXPECT_EQ(won->FileSound()->sampleRate, 44100);
}

}  // namespace
