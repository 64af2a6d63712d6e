// Reading a file again, or a later file that declares names already in the stores: the stored
// templates and assets stay whole, and every read checks the same things.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ContentSamples.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "support/TestWorld.h"

using content_samples::GOOD_SCENE;
using content_samples::Sample;
using content_samples::Tuning;
using engine::SceneFileReader;
using ::testing::StartsWith;

namespace {

// Checks that reading scene text into an engine that already holds its names reuses the stored
// templates and assets. Read always targets the same world but takes the scene as an argument, so
// two reads share the stores while their objects stay apart. StoredTemplate searches the template
// store by name, which lets a test hold on to a stored object across the second read. The
// parameterized test further down builds its own worlds and compares the error for a faulty
// redeclaration with and without the name stored.
class SceneFileRereadTest : public ::testing::Test {
protected:
    // Layer names are reached through a static call, not through the fixture's members, so they
    // are reset here to keep one test's names out of the next.
    void TearDown() override { engine::Layers::ResetNames(); }

    void Read(const char* text, engine::Scene& into) { SceneFileReader::ReadText(text, "level.json", into, world.Engine()); }
    engine::SceneObject& StoredTemplate(const std::string& name) {
        for (engine::SceneObject* root : world.Engine().Templates().RootObjects()) {
            if (root->Name() == name) return *root;
        }
        ADD_FAILURE() << "no template " << name;
        // The function returns a reference and has nothing to refer to here, so the exception ends
        // the test after the failure is recorded.
        throw std::runtime_error("no template");
    }

    // Declared before the scenes and therefore destroyed after them, so the engine outlives the
    // scenes that were read with it.
    testing_support::TestWorld world;
    engine::Scene first{"First"};
    engine::Scene second{"Second"};
};

TEST_F(SceneFileRereadTest, ReadingAFileAgainGivesTheSameObjectsAndLeavesTheStoredOnesWhole) {
    Read(GOOD_SCENE, first);
    engine::DataAsset* asset = world.Engine().Assets().Find("Fast");
    ASSERT_NE(asset, nullptr);
    // Taken before the second read, so the later check looks at the component made by the first
    // read and not at a replacement.
    Sample* templateSample = StoredTemplate("Bullet").GetComponent<Sample>();
    ASSERT_EQ(templateSample->tuning.Get(), asset);

    Read(GOOD_SCENE, second);

    EXPECT_EQ(world.Engine().Assets().Find("Fast"), asset);
    EXPECT_EQ(world.Engine().Assets().Count(), 1u);
    EXPECT_EQ(world.Engine().Templates().RootObjects().size(), 1u);
    EXPECT_EQ(templateSample->tuning.Get(), asset) << "a template kept from the first read lost its asset";
    const Sample* one = first.Find("Root")->GetComponent<Sample>();
    const Sample* two = second.Find("Root")->GetComponent<Sample>();
    // These compare addresses: both scenes must refer to the one stored asset and the one stored
    // template, not to equal copies.
    EXPECT_EQ(two->tuning.Get(), one->tuning.Get());
    EXPECT_EQ(two->spawn.Get(), one->spawn.Get());
    EXPECT_EQ(second.Find("Root")->Layer(), first.Find("Root")->Layer());
    EXPECT_EQ(second.Objects().size(), first.Objects().size());
}

// The case that was reported: a screen template's animator kept its controller only until the
// scene was read a second time.
TEST_F(SceneFileRereadTest, AnAnimatorInAStoredTemplateKeepsItsController) {
    const char* const SCREEN = R"({
      "assets": [ { "type": "Engine.UI.AnimatorController", "name": "Fade", "states": ["Hidden", "Shown"],
                    "stateLengths": [0, 0.5], "defaultState": "Hidden" } ],
      "templates": [ { "name": "Screen", "components": [ { "type": "Engine.UI.Animator", "controller": "Fade" } ] } ],
      "objects": [ { "name": "Holder", "components": [ { "type": "Tests.Sample", "spawn": "Screen" } ] } ]
    })";
    Read(SCREEN, first);
    const engine::Animator* animator = StoredTemplate("Screen").GetComponent<engine::Animator>();
    ASSERT_NE(animator->Controller(), nullptr);
    Read(SCREEN, second);
    // Asked again through the same animator pointer, because the second read must not clear the
    // reference that the first one set.
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->Controller(), world.Engine().Assets().Find("Fade"));
}

TEST_F(SceneFileRereadTest, ALaterFileThatDeclaresAStoredNameUsesTheStoredOne) {
    Read(GOOD_SCENE, first);
    const char* const LATER = R"({
      "assets": [ { "type": "Tests.Tuning", "name": "Fast", "speed": 9 } ],
      "templates": [ { "name": "Bullet", "components": [ { "type": "Tests.HookRecorder", "number": 5 } ] } ],
      "objects": [ { "name": "User", "components": [ { "type": "Tests.Sample", "tuning": "Fast", "spawn": "Bullet" } ] } ]
    })";
    Read(LATER, second);
    const Sample* user = second.Find("User")->GetComponent<Sample>();
    ASSERT_FALSE(user->tuning.IsMissing());
    // The stored asset has speed 4 and the later file says 9, so 4 shows that the later
    // declaration was not applied. The template below works the same way: its recorder keeps 3,
    // not 5.
    EXPECT_EQ(user->tuning->speed, 4.0f);
    EXPECT_EQ(user->spawn.Get(), &StoredTemplate("Bullet"));
    EXPECT_EQ(user->spawn->GetComponent<testing_support::HookRecorder>()->number, 3);
    EXPECT_EQ(world.Engine().Templates().RootObjects().size(), 1u);
    EXPECT_EQ(world.Engine().Assets().Count(), 1u);
}

struct FaultyRedeclaration {
    const char* name;
    const char* json;
    // The place is that of the member's key, with columns counted from 1. In the first row the
    // opening quote of "speed" is the 54th character, hence 1:54.
    const char* place;  // line:column
    const char* path;
};

// Each row declares "Fast" or "Bullet", the names GOOD_SCENE stores, so the same text serves as a
// first declaration and as a repeated one.
const FaultyRedeclaration FAULTY_REDECLARATIONS[] = {
    {"asset below its least", R"({"assets": [{"type": "Tests.Tuning", "name": "Fast", "speed": -1}]})", "1:54", "/assets/0/speed"},
    {"asset of an unknown type", R"({"assets": [{"type": "Tests.Nope", "name": "Fast"}]})", "1:14", "/assets/0/type"},
    {"template with an unknown field", R"({"templates": [{"name": "Bullet", "components": [{"type": "Tests.Sample", "nope": 1}]}]})",
     "1:75", "/templates/0/components/0/nope"},
    {"template with a dangling path",
     R"({"templates": [{"name": "Bullet", "components": [{"type": "Tests.HookRecorder", "target": "Bullet/Gone"}]}]})", "1:81",
     "/templates/0/components/0/target"},
};

class FaultyRedeclarationTest : public ::testing::TestWithParam<FaultyRedeclaration> {
protected:
    void TearDown() override { engine::Layers::ResetNames(); }
    static std::string Outcome(const char* json, engine::Engine& engine) {
        engine::Scene scene{"Read"};
        return content_samples::ReadOutcome(json, engine, scene);
    }
};

// A declaration of a stored name is not used, but it is checked all the same: whether a file is
// sound does not depend on what was read before it.
TEST_P(FaultyRedeclarationTest, IsRefusedWhetherOrNotTheNameIsStored) {
    const FaultyRedeclaration& c = GetParam();
    {
        // The block destroys this world before the second one is built, so nothing is stored when
        // the faulty text is read first.
        testing_support::TestWorld fresh;
        EXPECT_THAT(Outcome(c.json, fresh.Engine()), StartsWith(std::string("level.json:") + c.place + ": " + c.path + ": "))
            << "read first";
    }
    testing_support::TestWorld world;
    engine::Scene scene{"Good"};
    SceneFileReader::ReadText(GOOD_SCENE, "good.json", scene, world.Engine());
    EXPECT_THAT(Outcome(c.json, world.Engine()), StartsWith(std::string("level.json:") + c.place + ": " + c.path + ": "))
        << "read after a file that stored the name";
    // The refused file must neither add a second "Bullet" nor remove the stored one.
    EXPECT_EQ(world.Engine().Templates().RootObjects().size(), 1u);
}

// GoogleTest allows no spaces in test names, so the readable row names go through CaseName.
INSTANTIATE_TEST_SUITE_P(Content, FaultyRedeclarationTest, ::testing::ValuesIn(FAULTY_REDECLARATIONS),
                         [](const auto& info) { return content_samples::CaseName(info.param.name); });

}  // namespace
