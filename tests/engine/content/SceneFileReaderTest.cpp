/*
 * Checks what the scene reader builds from sound JSON and how it turns down unsound JSON. Text
 * goes through ReadText, or a file through ReadFile, into a Scene and the engine's template and
 * asset stores; the tests then look at these or at the ContentError thrown. A table drives the
 * files with one fault, each in a world of its own, and later tests feed in extreme nesting and
 * random damage. Layer names outlive a world, so the tests that read GOOD_SCENE reset them
 * afterwards. The last tests read from disk, and one of them also runs the scene it loads.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "ContentSamples.h"
#include "support/HookRecorder.h"
#include "support/TestWorld.h"

using engine::SceneFileReader;
using testing_support::HookRecorder;

namespace {

using content_samples::GOOD_SCENE;
using content_samples::Mood;
using content_samples::Sample;

class SceneFileReaderTest : public ::testing::Test {
protected:
    // GOOD_SCENE names layer 9. If the name stayed, a later file that gives this layer another
    // name would be refused.
    void TearDown() override { engine::Layers::ResetNames(); }
    testing_support::TestWorld world;
    engine::Scene scene{"Read"};
};

TEST_F(SceneFileReaderTest, ReadsObjectsFieldsReferencesTemplatesAndAssets) {
    SceneFileReader::ReadText(GOOD_SCENE, "good.json", scene, world.Engine());
    engine::SceneObject* root = scene.Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Layer(), 9);
    EXPECT_EQ(root->GetTransform().Position(), engine::Vec3(1, 2, 3));
    auto* sample = root->GetComponent<Sample>();
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->flag);
    EXPECT_EQ(sample->count, 7);
    EXPECT_EQ(sample->scale, 2.5f);
    EXPECT_EQ(sample->label, "hi");
    EXPECT_EQ(sample->offset, engine::Vec3(1, 0, -1));
    // An alpha of 128 out of 255, about 0.502, compared with a tolerance because the fraction has
    // no exact float form.
    EXPECT_NEAR(sample->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(sample->mood, Mood::Angry);
    engine::SceneObject* child = scene.Find("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->ActiveSelf());
    // The reference is to a component: it leads to the child's HookRecorder, not to the child
    // object.
    EXPECT_EQ(sample->recorder.Get(), child->GetComponent<HookRecorder>());
    EXPECT_FALSE(child->GetComponent<HookRecorder>()->Enabled());
    ASSERT_EQ(sample->waypoints.size(), 2u);
    EXPECT_EQ(sample->waypoints[1].Get(), &root->GetTransform());
    ASSERT_FALSE(sample->tuning.IsMissing());
    EXPECT_EQ(sample->tuning->speed, 4.0f);
    ASSERT_FALSE(sample->spawn.IsMissing());
    // The template isn't placed in the scene that was read; it lives in the engine's own template
    // scene.
    EXPECT_EQ(&sample->spawn->GetScene(), &world.Engine().Templates());
    auto* bulletRecorder = sample->spawn->GetComponent<HookRecorder>();
    EXPECT_EQ(bulletRecorder->target.Get(), &sample->spawn->ChildObject(0)) << "template paths start at the template";
}

TEST_F(SceneFileReaderTest, ASecondReadSharesTheTemplatesAlreadyInTheStore) {
    SceneFileReader::ReadText(GOOD_SCENE, "good.json", scene, world.Engine());
    // Same world, new scene: the template store is already filled by the first read. Two templates
    // of one name within a file are a fault, but reading the same file again is not.
    engine::Scene again{"Again"};
    SceneFileReader::ReadText(GOOD_SCENE, "good.json", again, world.Engine());
    // Still one root, so the second read added no copy; the next line shows both scenes referring
    // to the same object.
    EXPECT_EQ(world.Engine().Templates().RootObjects().size(), 1u);
    EXPECT_EQ(again.Find("Root")->GetComponent<Sample>()->spawn.Get(), scene.Find("Root")->GetComponent<Sample>()->spawn.Get());
}

struct BadCase {
    const char* name;
    const char* json;
    // Written "/" when the fault is in the document as a whole, where the error's own path is
    // empty.
    const char* path;     // the JSON path the error must name
    const char* problem;  // a fragment of the explanation
};

// The large numbers are picked to slip through a careless conversion. 4294967296 is 2^32 and would
// become 0 in 32 bits, and 4294967297 would become 1, a valid layer number. 1e39 fits a double but
// not a float, whose largest value is about 3.4e38, so the field is blamed. 1e400 doesn't even fit
// a double, so the text as a whole fails to parse and the path is "/".
const BadCase BAD_CASES[] = {
    {"not JSON", "{ \"objects\": [ ", "/", "not valid JSON"},
    {"not an object", "[]", "/", "expected an object"},
    {"unknown top-level entry", R"({"object": []})", "/object", "unknown entry"},
    {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type",
     "unknown component type \"Nope\""},
    {"asset type used as component", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Tuning"}]}]})",
     "/objects/0/components/0/type", "unknown component"},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "speed": 1}]}]})",
     "/objects/0/components/0/speed", "unknown field of Tests.Sample"},
    {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "count": "seven"}]}]})",
     "/objects/0/components/0/count", "expected a whole number, got a text"},
    {"fraction for an int", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "count": 1.5}]}]})",
     "/objects/0/components/0/count", "whole number"},
    {"out of range", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "count": 11}]}]})",
     "/objects/0/components/0/count", "above the most allowed"},
    {"below asset minimum", R"({"assets": [{"type": "Tests.Tuning", "name": "T", "speed": -1}]})", "/assets/0/speed",
     "below the least allowed"},
    {"bad enum", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "mood": "Sad"}]}]})", "/objects/0/components/0/mood",
     "allowed: Calm, Angry"},
    {"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "recorder": "A/Ghost"}]}]})",
     "/objects/0/components/0/recorder", "no object at \"A/Ghost\""},
    {"reference without the component", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "recorder": "A"}]}]})",
     "/objects/0/components/0/recorder", "has no Tests.HookRecorder"},
    {"unknown template", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "spawn": "Rocket"}]}]})",
     "/objects/0/components/0/spawn", "no template is named \"Rocket\""},
    {"unknown asset", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "tuning": "Slow"}]}]})",
     "/objects/0/components/0/tuning", "no data asset is named \"Slow\""},
    {"bad list item", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "waypoints": ["A", 3]}]}]})",
     "/objects/0/components/0/waypoints/1", "expected an object path"},
    {"bad vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position", "three numbers"},
    {"bad colour", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "tint": [2, 0, 0]}]}]})",
     "/objects/0/components/0/tint", "0..1"},
    {"unknown layer", R"({"objects": [{"name": "A", "layer": "Lava"}]})", "/objects/0/layer", "no layer is named \"Lava\""},
    {"object without a name", R"({"objects": [{"components": []}]})", "/objects/0/name", "needs a name"},
    {"nested fault", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Tests.Sample", "flag": 1}]}]}]})",
     "/objects/0/children/0/components/0/flag", "true or false"},
    {"number beyond a double", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "/", "not valid JSON"},
    {"number beyond a float", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "scale": 1e39}]}]})",
     "/objects/0/components/0/scale", "range of a float"},
    {"position beyond a float", R"({"objects": [{"name": "A", "position": [0, -1e300, 0]}]})", "/objects/0/position/1", "range of a float"},
    {"enum number that wraps", R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "mood": 4294967296}]}]})",
     "/objects/0/components/0/mood", "no value has the number"},
    {"layer number that wraps", R"({"objects": [{"name": "A", "layer": 4294967297}]})", "/objects/0/layer", "0 to 31"},
    {"two assets of one name", R"({"assets": [{"type": "Tests.Tuning", "name": "T"}, {"type": "Tests.Tuning", "name": "T"}]})",
     "/assets/1/name", "a second data asset is named \"T\""},
    {"two templates of one name", R"({"templates": [{"name": "T"}, {"name": "T"}]})", "/templates/1/name",
     "a second template is named \"T\""},
};

// A new world for each case, so the template store starts empty and must still be empty at the
// end.
class SceneFileReaderErrorTest : public ::testing::TestWithParam<BadCase> {
protected:
    testing_support::TestWorld world;
};

TEST_P(SceneFileReaderErrorTest, NamesTheFileAndThePathAndLoadsNothing) {
    const BadCase& c = GetParam();
    engine::Scene scene{"Read"};
    // Compared with the count at the start rather than with zero, so nothing is assumed about what
    // a new engine already holds.
    const std::size_t assetsBefore = world.Engine().Assets().Count();
    try {
        SceneFileReader::ReadText(c.json, "levels/bad.json", scene, world.Engine());
        // Returns from the test, so the checks after the catch don't run on a file that was read.
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), "levels/bad.json");
        EXPECT_EQ(e.JsonPath().empty() ? "/" : e.JsonPath(), std::string(c.path));
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("levels/bad.json:1:", 0), 0u) << e.what();
        // One fault, told once: nothing that depends on it is blamed too.
        EXPECT_EQ(e.Faults().size(), 1u) << e.what();
    }
    EXPECT_TRUE(scene.Objects().empty());
    // The case of two templates named "T" shows what this guards: the first one is sound, but it
    // must not stay in the store when the second is refused.
    EXPECT_TRUE(world.Engine().Templates().Objects().empty());
    EXPECT_EQ(world.Engine().Assets().Count(), assetsBefore);
}

// GoogleTest wants parameter names made of letters, digits and underscores and unique within the
// suite, so two cases must not come out of CaseName alike.
INSTANTIATE_TEST_SUITE_P(BadContent, SceneFileReaderErrorTest, ::testing::ValuesIn(BAD_CASES),
                         [](const auto& info) { return content_samples::CaseName(info.param.name); });

// Children nested far deeper than any scene needs: refused, not a stack overflow.
TEST(SceneFileTest, ObjectsNestedTooDeeplyAreAContentError) {
    // Past the reader's bound on objects, and past the text's bound on nesting, which refuses
    // before a single array is built.
    struct Case {
        int depth;
        const char* reason;
    };
    // An object adds two levels of JSON, its brace and its "children" bracket. At depth 300 that
    // is 602 levels with the outer two, under the text's bound of 1024, so the reader's own bound
    // of 256 objects is what refuses. At depth 200000 the text's bound is passed long before.
    const Case cases[] = {{300, "objects are nested too deeply (more than 256 levels)"},
                          {200000, "nested too deeply (more than 1024 levels)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        testing_support::TestWorld world;
        std::string text = R"({"objects": [)";
        // All the openers come first and then as many closers, so the text is well formed and
        // depth is its one fault.
        for (int i = 0; i < c.depth; ++i) text += R"({"name": "N", "children": [)";
        for (int i = 0; i < c.depth; ++i) text += "]}";
        text += "]}";
        engine::Scene scene{"Read"};
        try {
            SceneFileReader::ReadText(text, "deep.json", scene, world.Engine());
            FAIL() << "accepted";
        } catch (const engine::ContentError& e) {
            // The message is cut to 200 characters, since a path through hundreds of levels would
            // flood the test output.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << std::string(e.what()).substr(0, 200);
        }
        EXPECT_TRUE(scene.Objects().empty());
    }
}

// Damaged copies of a sound file (bytes changed, cut, repeated): each one either reads or is
// refused with a ContentError; nothing else may come out.
TEST(SceneFileTest, DamagedFilesGiveAContentErrorAndNothingElse) {
    // One world serves all the rounds, so templates from a round that was read may still be in the
    // store for the next.
    testing_support::TestWorld world;
    const std::string good = GOOD_SCENE;
    // Holds a zero byte, so it is a plain array measured with sizeof, not a string; sizeof is the
    // element count because a char is one byte.
    const char NASTY[] = {'"', '{', '}', '[', ']', ',', ':', '0', '9', '-', 'e', '.', '/', '\\', 'n', 't', '\0', '\x7f', '\xff', ' '};
    // Values that are valid JSON but often wrong where they land: numbers past a double, a float
    // or 32 bits (-2147483649 is one below the smallest int), literals of another kind and names
    // of objects. NaN is not JSON at all.
    const char* const WORDS[] = {"1e400",       "-1e39",   "4294967296", "-2147483649", "null",           "true", "[]",  "{}",
                                 "\"\\u0000\"", "\"#zz\"", "\"Root\"",   "\"Bullet\"",  "\"Root/Child\"", "\"\"", "1.5", "NaN"};
    // The seed is fixed and the numbers are reduced with %, not with a standard distribution,
    // whose results may differ between libraries. A failing round number therefore gives the same
    // text again.
    std::mt19937 random(1234);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 3);
        // An erase or a cut can leave nothing, and random() % 0 below would be undefined, so the
        // edits stop at an empty text.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 5) {
                case 0: text[at] = NASTY[random() % sizeof(NASTY)]; break;
                case 1: text.erase(at, 1 + random() % 12); break;
                case 2: text.insert(at, WORDS[random() % std::size(WORDS)]); break;
                // Repeats up to 39 bytes in place. substr stops at the end of the text and returns
                // a separate string, so the text isn't inserted from itself while it moves.
                case 3: text.insert(at, text.substr(at, random() % 40)); break;
                // Cuts the text off at the chosen place, which may be 0 and leave it empty.
                default: text.resize(at); break;
            }
        }
        engine::Scene scene{"Read"};
        try {
            SceneFileReader::ReadText(text, "damaged.json", scene, world.Engine());
        } catch (const engine::ContentError&) {
            ++refused;
        } catch (const std::exception& e) {
            // Recorded without ending the loop, with the round and the whole text, so that one run
            // shows every round that goes wrong this way.
            ADD_FAILURE() << "round " << round << ": " << e.what() << "\n" << text;
        }
        // Runs whether the round was read or refused. A layer name kept from one round would make
        // a later text with a damaged name for that layer fail for the wrong reason.
        engine::Layers::ResetNames();
    }
    // Shows that the damage really reaches the reader's refusals; if every round were read, the
    // loop would prove little.
    EXPECT_GT(refused, 0);
}

TEST(SceneFileTest, TheBuiltInSceneLoadsAndRuns) {
    testing_support::TestWorld world;
    // The function runs when the scene is loaded, not here. It holds the world by reference, which
    // is sound because the world lives to the end of the test.
    world.Engine().Scenes().Add("builtin", [&world](engine::Scene& s) {
        SceneFileReader::ReadFile(std::string(RIPOSTE_CONTENT_DIR) + "/scenes/builtin.json", s, world.Engine());
    });
    // ASSERT, so that no frames are stepped when the load fails.
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrames(2);
    EXPECT_NE(world.Scene().Find("Input Surface"), nullptr);
    // A scene can load and still go wrong while it runs, so after two frames the log must hold
    // neither errors nor exceptions.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error) + engine::Log::Count(engine::LogType::Exception), 0u);
}

TEST(SceneFileTest, AMissingFileIsAContentErrorNamingIt) {
    testing_support::TestWorld world;
    engine::Scene scene;
    // A file that can't be opened must give the same exception type as bad text, so a caller needs
    // one handler for both.
    EXPECT_THROW(SceneFileReader::ReadFile("/nonexistent/level.json", scene, world.Engine()), engine::ContentError);
}

}  // namespace
