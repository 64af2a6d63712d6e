// Layer names in scene files: a file names the free layers it uses; a read gives the same result
// however often it runs and whatever was read before it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ContentSamples.h"
#include "engine/core/Layers.h"
#include "support/TestWorld.h"

using content_samples::ReadOutcome;
using ::testing::StartsWith;

namespace {

struct LayerCase {
    const char* name;
    const char* json;
    int layer;            // the layer of object "A" when the file is sound
    const char* refusal;  // otherwise the start of the error, with its line and column
};

const LayerCase LAYER_CASES[] = {
    {"free layer named and used", R"({"layers": {"9": "Water Ghosts"}, "objects": [{"name": "A", "layer": "Water Ghosts"}]})", 9, nullptr},
    {"engine name restated", R"({"layers": {"2": "Ignore Raycast"}, "objects": [{"name": "A", "layer": "Ignore Raycast"}]})", 2, nullptr},
    {"engine name used unnamed", R"({"objects": [{"name": "A", "layer": "UI"}]})", 5, nullptr},
    {"layer by number", R"({"objects": [{"name": "A", "layer": 31}]})", 31, nullptr},
    {"engine layer renamed, old name used", R"({"layers": {"0": "Ground"}, "objects": [{"name": "A", "layer": "Default"}]})", -1,
     "level.json:1:13: /layers/0: layer 0 is the engine's \"Default\""},
    {"engine layer renamed, new name used", R"({"layers": {"0": "Ground"}, "objects": [{"name": "A", "layer": "Ground"}]})", -1,
     "level.json:1:13: /layers/0: layer 0 is the engine's \"Default\""},
    {"free layer given an engine name", R"({"layers": {"8": "Default"}, "objects": [{"name": "A"}]})", -1,
     "level.json:1:13: /layers/8: a second layer is named \"Default\""},
    {"two layers of one name", R"({"layers": {"8": "Ghosts", "9": "Ghosts"}, "objects": [{"name": "A", "layer": "Ghosts"}]})", -1,
     "level.json:1:28: /layers/9: a second layer is named \"Ghosts\""},
    {"empty layer name", R"({"layers": {"8": ""}})", -1, "level.json:1:13: /layers/8: a layer name can't be empty"},
    {"layer number with a leading zero", R"({"layers": {"08": "Ghosts"}})", -1, "level.json:1:13: /layers/08: a layer number is 0 to 31"},
    {"layer number with a sign", R"({"layers": {"+8": "Ghosts"}})", -1, "level.json:1:13: /layers/+8: a layer number is 0 to 31"},
    {"layer number with a space", R"({"layers": {" 8": "Ghosts"}})", -1, "level.json:1:13: /layers/ 8: a layer number is 0 to 31"},
    {"layer number too large", R"({"layers": {"32": "Ghosts"}})", -1, "level.json:1:13: /layers/32: a layer number is 0 to 31"},
};

class SceneFileLayersTest : public ::testing::TestWithParam<LayerCase> {
protected:
    void TearDown() override { engine::Layers::ResetNames(); }
    testing_support::TestWorld world;
};

TEST_P(SceneFileLayersTest, EveryReadGivesTheSameResult) {
    const LayerCase& c = GetParam();
    for (int read = 1; read <= 3; ++read) {
        engine::Scene scene{"Read"};
        const std::string outcome = ReadOutcome(c.json, world.Engine(), scene);
        if (c.refusal) {
            EXPECT_THAT(outcome, StartsWith(c.refusal)) << "read " << read;
            EXPECT_TRUE(scene.Objects().empty());
        } else {
            ASSERT_EQ(outcome, "accepted") << "read " << read;
            EXPECT_EQ(scene.Find("A")->Layer(), c.layer) << "read " << read;
        }
    }
    EXPECT_EQ(engine::Layers::LayerToName(0), "Default");
}

INSTANTIATE_TEST_SUITE_P(Content, SceneFileLayersTest, ::testing::ValuesIn(LAYER_CASES),
                         [](const auto& info) { return content_samples::CaseName(info.param.name); });

class LayersAcrossFilesTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Layers::ResetNames(); }
    std::string Read(const char* json) {
        engine::Scene scene{"Read"};
        return ReadOutcome(json, world.Engine(), scene);
    }
    testing_support::TestWorld world;
};

// A name that only an earlier file gave is not a name this file may rely on: read alone it would
// be refused, so it is refused after the other file too.
TEST_F(LayersAcrossFilesTest, AFileReliesOnlyOnTheLayersItNamesAndTheEngineNames) {
    const char* const USER = R"({"objects": [{"name": "A", "layer": "Test Layer"}]})";
    const std::string alone = Read(USER);
    EXPECT_THAT(alone, StartsWith("level.json:1:28: /objects/0/layer: no layer is named \"Test Layer\""));
    ASSERT_EQ(Read(content_samples::GOOD_SCENE), "accepted");
    EXPECT_EQ(Read(USER), alone);
}

// Layer names hold for the whole build: templates read with one scene keep their layer numbers
// in the next, so a later file may not give a named layer another name.
TEST_F(LayersAcrossFilesTest, ALayerNamedByContentKeepsItsName) {
    ASSERT_EQ(Read(content_samples::GOOD_SCENE), "accepted");
    EXPECT_THAT(Read(R"({"layers": {"9": "Other"}, "objects": [{"name": "A", "layer": "Other"}]})"),
                StartsWith("level.json:1:13: /layers/9: layer 9 is already named \"Test Layer\""));
    EXPECT_EQ(engine::Layers::LayerToName(9), "Test Layer");
    EXPECT_EQ(Read(R"({"layers": {"9": "Test Layer", "10": "More"}, "objects": [{"name": "A", "layer": "More"}]})"), "accepted");
    EXPECT_EQ(engine::Layers::NameToLayer("More"), 10);
    EXPECT_THAT(Read(R"({"layers": {"11": "More"}})"), StartsWith("level.json:1:13: /layers/11: the name \"More\" is already layer 10's"));
}

TEST_F(LayersAcrossFilesTest, ARefusedFileNamesNoLayer) {
    EXPECT_NE(Read(R"({"layers": {"12": "Half Read"}, "objects": [{"name": "A", "layer": "Lava"}]})"), "accepted");
    EXPECT_EQ(engine::Layers::NameToLayer("Half Read"), -1);
}

}  // namespace
