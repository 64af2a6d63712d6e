// The content folder as a whole: the build's scenes in order, shared templates placed as
// instances with overrides, and every kind of bad content refused with its file and JSON Pointer.
#include <gtest/gtest.h>

#include "support/PlatformSkips.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "ContentFolderFixture.h"
#include "ContentSamples.h"
#include "engine/content/ContentBuild.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "support/HookRecorder.h"
#include "support/SaveRecordHelpers.h"

using content_samples::Needy;
using content_samples::Sample;
using engine::ContentBuild;

namespace {

// Each test writes its files into the fixture's folder and loads them, either into the fixture's
// world or into an engine of its own where a refused load has to leave nothing behind.
class ContentBuildTest : public content_samples::ContentFolderFixture {
protected:
    // The whole load a run does before its first frame.
    void Load(engine::Engine& into) {
        // Reads the build file and the texts of its scenes without touching the engine, so a fault
        // found here leaves the engine as it was.
        const ContentBuild build = ContentBuild::Read(Folder());
        // Shared files go in before the scenes are checked, because scenes name the templates and
        // assets these files hold.
        build.ReadShared(into);
        build.CheckScenes(into);
        // Last, after all checks: a fault in any earlier step throws past this line, and the
        // engine is left with no scenes.
        build.AddScenes(into);
    }
    // The load refuses the folder with an error at `file` (relative) and `pointer` that says
    // `reason` in our own words, and leaves nothing to play and nothing stored.
    void ExpectRefused(const std::string& file, const std::string& pointer, const std::string& reason) {
        // An engine of its own for each call, so that neither the scene count nor a stored
        // template can come from an earlier case.
        engine::Engine engine;
        try {
            Load(engine);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            // File and pointer must match in full, while the reason need only occur somewhere in
            // the message.
            EXPECT_EQ(e.File(), (Folder() / file).string()) << e.what();
            EXPECT_EQ(e.JsonPath(), pointer) << e.what();
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos) << "the library's words: " << e.what();
        }
        EXPECT_EQ(engine.SceneCount(), 0) << "nothing to play";
        // The cases with a fault in a template file mostly call their template "Broken" so that
        // this search means something. For the other cases it finds nothing either way.
        EXPECT_EQ(engine.Templates().Find("Broken"), nullptr) << "a refused file stores nothing";
    }
};

// Put ahead of Tests.Needy where the missing manager is not the fault under test, since that
// component demands one in its scene.
constexpr const char* MANAGER = R"({ "type": "Tests.Manager" })";

std::string SceneOf(const std::string& components) {
    // The given components all land on object 0, so their pointers begin with
    // /objects/0/components. Object 1 exists to be found by "target": "Target".
    return R"({ "objects": [ { "name": "Root", "components": [ )" + components + R"( ] }, { "name": "Target" } ] })";
}

struct BadCase {
    std::string name;
    std::map<std::string, std::string> files;  // besides a build of scenes/level.json
    std::string faultyFile;
    // A JSON Pointer, in which a slash inside a key is written ~1 and a tilde ~0, so the key
    // "a/b~c" appears as a~1b~0c. It is empty for a text that does not parse, where no place
    // inside the document can be named.
    std::string pointer;
    std::string reason;
};

TEST_F(ContentBuildTest, BadContentStopsTheLoadNamingTheFileAndPointerAndLoadsNothing) {
    // A manager and a satisfied Needy, at indexes 0 and 1. A component added behind them is index
    // 2, which is why the case "below 0" points at /objects/0/components/2/level.
    const std::string needyOk = std::string(MANAGER) + R"(, { "type": "Tests.Needy", "target": "Target" })";
    const BadCase cases[] = {
        {"unknown component",
         {{"scenes/level.json", SceneOf(R"({ "type": "Tests.Nothing" })")}},
         "scenes/level.json",
         "/objects/0/components/0/type",
         "unknown component type"},
        {"unknown field with a slash and a tilde",
         {{"scenes/level.json", SceneOf(R"({ "type": "Tests.Sample", "a/b~c": 1 })")}},
         "scenes/level.json",
         "/objects/0/components/0/a~1b~0c",
         "unknown field of Tests.Sample"},
        {"wrong type",
         {{"scenes/level.json", SceneOf(R"({ "type": "Tests.Sample", "count": "seven" })")}},
         "scenes/level.json",
         "/objects/0/components/0/count",
         "expected a whole number"},
        {"below 0",
         {{"scenes/level.json", SceneOf(needyOk + R"(, { "type": "Tests.Needy", "target": "Target", "level": -1 })")}},
         "scenes/level.json",
         "/objects/0/components/2/level",
         "below the least allowed 0"},
        {"dangling reference",
         {{"scenes/level.json", SceneOf(R"({ "type": "Tests.Sample", "recorder": "Nowhere" })")}},
         "scenes/level.json",
         "/objects/0/components/0/recorder",
         "no object at \"Nowhere\""},
        {"dangling template name",
         {{"scenes/level.json", R"({ "objects": [ { "instance": "Missing" } ] })"}},
         "scenes/level.json",
         "/objects/0/instance",
         "no template is named \"Missing\""},
        {"missing required reference",
         {{"scenes/level.json", SceneOf(std::string(MANAGER) + R"(, { "type": "Tests.Needy" })")}},
         "scenes/level.json",
         "/objects/0/components/1",
         "needs its field \"target\" set"},
        {"missing manager",
         {{"scenes/level.json", SceneOf(R"({ "type": "Tests.Needy", "target": "Target" })")}},
         "scenes/level.json",
         "/objects/0/components/0",
         "needs a Tests.Manager in the scene"},
        {"required reference a template leaves unset and the instance does not override",
         {{"templates/needy.json", R"({ "templates": [ { "name": "Holder", "children": [ { "name": "Part",
              "components": [ { "type": "Tests.Needy" } ] } ] } ] })"},
          {"scenes/level.json", R"({ "objects": [ { "name": "M", "components": [ { "type": "Tests.Manager" } ] },
              { "instance": "Holder" } ] })"}},
         "scenes/level.json",
         "/objects/1",
         "Tests.Needy on \"Holder/Part\" needs its field \"target\" set"},
        {"override of an unknown field",
         {{"templates/t.json", R"({ "templates": [ { "name": "T", "components": [ { "type": "Tests.Sample" } ] } ] })"},
          {"scenes/level.json", R"({ "objects": [ { "instance": "T", "overrides": [ { "type": "Tests.Sample", "nope": 1 } ] } ] })"}},
         "scenes/level.json",
         "/objects/0/overrides/0/nope",
         "unknown field of Tests.Sample"},
        {"override below a path the template lacks",
         {{"templates/t.json", R"({ "templates": [ { "name": "T" } ] })"},
          {"scenes/level.json", R"({ "objects": [ { "instance": "T", "overrides": [ { "object": "Arm", "type": "Tests.Sample" } ] } ] })"}},
         "scenes/level.json",
         "/objects/0/overrides/0/object",
         "no object at \"Arm\""},
        {"fault in a template file",
         {{"templates/broken.json", R"({ "templates": [ { "name": "Broken",
              "components": [ { "type": "Tests.Sample", "bogus": true } ] } ] })"}},
         "templates/broken.json",
         "/templates/0/components/0/bogus",
         "unknown field"},
        {"shared file placing objects",
         {{"templates/broken.json", R"({ "templates": [ { "name": "Broken" } ], "objects": [] })"}},
         "templates/broken.json",
         "/objects",
         "a shared file places no objects"},
        {"duplicate key",
         {{"templates/broken.json", R"({ "templates": [ { "name": "Broken", "components": [
              { "type": "Tests.Sample", "count": 1, "count": 2 } ] } ] })"}},
         "templates/broken.json",
         "/templates/0/components/0/count",
         "the key \"count\" is given twice"},
        {"sound clip out of range",
         {{"sounds/sounds.json", R"({ "assets": [
              { "type": "Engine.Audio.SoundClip", "name": "blip", "frequency": 5 } ] })"}},
         "sounds/sounds.json",
         "/assets/0/frequency",
         "below the least allowed 20"},
        {"box collider of a negative size",
         {{"scenes/level.json", SceneOf(R"({ "type": "Engine.Physics.BoxCollider", "size": [1, -1, 1] })")}},
         "scenes/level.json",
         "/objects/0/components/0/size/1",
         "the value -1 is below the least allowed 0"},
        {"object name holding a slash",
         {{"scenes/level.json", R"({ "objects": [ { "name": "Door/Frame" } ] })"}},
         "scenes/level.json",
         "/objects/0/name",
         "an object's name can't hold \"/\""},
        {"instance renamed with a slash",
         {{"templates/t.json", R"({ "templates": [ { "name": "T" } ] })"},
          {"scenes/level.json", R"({ "objects": [ { "instance": "T", "name": "T/2" } ] })"}},
         "scenes/level.json",
         "/objects/0/name",
         "can't hold \"/\""},
        {"template named with a slash",
         {{"templates/broken.json", R"({ "templates": [ { "name": "Broken/Part" } ] })"}},
         "templates/broken.json",
         "/templates/0/name",
         "can't hold \"/\""},
        {"number too large for a double",
         {{"scenes/level.json", "{ \"objects\": [\n  { \"name\": \"A\", \"position\": [-1e999, 0, 0] } ] }"}},
         "scenes/level.json",
         "",
         ":2:31: /: not valid JSON: the number -1e999 is too large"},
        {"build file that is not JSON",
         {{"build.json", "{ \"scenes\": [ }"}},
         "build.json",
         "",
         ":1:15: /: not valid JSON: unexpected '}'; expected '[', '{', or a literal"},
        {"build naming a missing scene",
         {{"build.json", R"({ "scenes": ["scenes/level.json", "scenes/gone.json"] })"}},
         "build.json",
         "/scenes/1",
         "the scene \"scenes/gone.json\" can't be read: No such file or directory"},
        {"build without scenes", {{"build.json", R"({ "scenes": [] })"}}, "build.json", "/scenes", "at least one scene"},
        {"build naming missing renderer settings",
         {{"build.json", R"({ "scenes": ["scenes/level.json"], "renderer": "Pass" })"}},
         "build.json",
         "/renderer",
         "no data asset is named \"Pass\""},
        {"build naming an asset that is not renderer settings",
         {{"build.json", R"({ "scenes": ["scenes/level.json"], "renderer": "Fast" })"},
          {"assets/tuning.json", R"({ "assets": [ { "type": "Tests.Tuning", "name": "Fast" } ] })"}},
         "build.json",
         "/renderer",
         "the data asset \"Fast\" is not Engine.Render.RendererSettings"},
        {"material naming a shader the backend lacks",
         {{"assets/renderer.json", R"({ "assets": [ { "type": "Engine.Render.Material", "name": "Edge", "shader": "vignete" } ] })"}},
         "assets/renderer.json",
         "/assets/0/shader",
         "unknown value \"vignete\" (allowed: lit, invert, tint, vignette)"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the case before have to go first. A template file left over from it would be
        // read again and could refuse the load in place of this case's fault.
        std::filesystem::remove_all(Folder());
        Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
        Write("scenes/level.json", R"({ "objects": [] })");
        // Written after the sound build and the empty scene above, so that a case can replace
        // either of them by using the same path, as the cases with their own build.json do.
        for (const auto& [file, text] : c.files) Write(file, text);
        ExpectRefused(c.faultyFile, c.pointer, c.reason);
        // Layer names are reset by a call that takes no engine, so a new engine for each case
        // would not be enough to clear them.
        engine::Layers::ResetNames();
    }
}

// What is no regular file would hang the read (a FIFO with no writer) or never end it (/dev/zero),
// and a huge file would take all memory: each is refused at its file, reading nothing.
TEST_F(ContentBuildTest, SpecialFilesAndHugeFilesAreRefusedNamingTheFile) {
    RIPOSTE_SKIP_WITHOUT_SPECIAL_FILES();
    struct Case {
        const char* name;
        std::string file;                                        // made special or huge, after the sound folder is written
        // Gets the full path, at which nothing may exist yet, and makes the file there.
        std::function<bool(const std::filesystem::path&)> make;  // false: this system can't make it
        std::string faultyFile;
        std::string pointer;
        std::string reason;
    };
    // Nobody ever opens this FIFO for writing, so a reader that simply opened it would wait
    // without end.
    auto fifo = [](const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; };
    auto linkToZero = [](const std::filesystem::path& path) {
        std::error_code e;
        // Checked first because a symbolic link can be made to a target that does not exist, and
        // the case would then test a dangling link. The error code forms are used so that a system
        // that can't do this yields false and no exception.
        if (!std::filesystem::exists("/dev/zero", e)) return false;
        std::filesystem::create_symlink("/dev/zero", path, e);
        return !e;
    };
    auto huge = [](const std::filesystem::path& path) {
        // One byte over the limit, the smallest file that has to be refused.
        std::ofstream(path, std::ios::binary) << std::string(engine::SceneFileReader::MAX_FILE_BYTES + 1, ' ');
        return true;
    };
    // A scene that can't be read is reported at the entry of build.json that names it, /scenes/0.
    // The build file and a template file are reported at themselves, with an empty pointer, since
    // none of their content was read.
    const Case cases[] = {
        {"scene larger than the limit", "scenes/level.json", huge, "build.json", "/scenes/0",
         "can't be read: it is larger than 16 MiB, the most that is read"},
        {"scene that is a FIFO", "scenes/level.json", fifo, "build.json", "/scenes/0",
         "the scene \"scenes/level.json\" can't be read: it is not a regular file"},
        {"build file that is a FIFO", "build.json", fifo, "build.json", "", "the file can't be read: it is not a regular file"},
        {"template file that is a FIFO", "templates/t.json", fifo, "templates/t.json", "",
         "the file can't be read: it is not a regular file"},
        {"scene linked to /dev/zero", "scenes/level.json", linkToZero, "build.json", "/scenes/0",
         "can't be read: it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Folder());
        Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
        Write("scenes/level.json", R"({ "objects": [] })");
        // Writing an ordinary file first brings its folder into being, which templates/ needs
        // after the folder was emptied. The file is then removed, because mkfifo and symlink fail
        // on a path that is taken.
        Write(c.file, "");
        std::filesystem::remove(Folder() / c.file);
        // The skip returns from the whole test, so the cases after this one are not run either.
        if (!c.make(Folder() / c.file)) GTEST_SKIP() << "this system can't make the file of: " << c.name;
        ExpectRefused(c.faultyFile, c.pointer, c.reason);
    }
}

TEST_F(ContentBuildTest, ScenesPlaceSharedTemplatesWithTheirOwnOverrides) {
    Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
    Write("assets/tuning.json", R"({ "assets": [ { "type": "Tests.Tuning", "name": "Fast", "speed": 9 } ] })");
    // The waypoint is written as a path from the template's own root, "Player/Body". What it
    // becomes in an instance with another name is checked further down.
    Write("templates/player.json", R"({ "templates": [ { "name": "Player", "components": [ { "type": "Tests.Manager" } ],
        "children": [ { "name": "Body", "position": [0, 1, 0],
          "components": [ { "type": "Tests.Sample", "count": 2, "label": "template", "waypoints": ["Player/Body"] } ] } ] } ] })");
    // The override's "object" is a path below the instance, "Body", whereas "recorder" is looked
    // up in the scene, where "Spot" stands. The second instance gives no name and keeps the
    // template's, so the two are found as "Hero/Body" and "Player/Body".
    Write("scenes/level.json", R"({ "objects": [
        { "name": "Spot", "components": [ { "type": "Tests.HookRecorder" } ] },
        { "instance": "Player", "name": "Hero", "position": [5, 0, 0],
          "overrides": [ { "object": "Body", "type": "Tests.Sample", "count": 7, "recorder": "Spot", "tuning": "Fast" } ] },
        { "instance": "Player" } ] })");
    Load(world.Engine());
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    engine::Scene& scene = world.Engine().ActiveScene();

    engine::SceneObject* hero = scene.Find("Hero/Body");
    engine::SceneObject* plain = scene.Find("Player/Body");
    // Both are needed as pointers below, so the test stops here if either path is wrong.
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(plain, nullptr);
    const Sample* heroSample = hero->GetComponent<Sample>();
    const Sample* plainSample = plain->GetComponent<Sample>();
    EXPECT_EQ(heroSample->count, 7) << "overridden";
    EXPECT_EQ(heroSample->label, "template") << "not overridden: the template's value";
    EXPECT_EQ(heroSample->recorder.Get(), scene.Find("Spot")->GetComponent<testing_support::HookRecorder>()) << "refers into the scene";
    // Asserted before the next line reads through the reference, which is set by the asset's name,
    // "Fast".
    ASSERT_TRUE(heroSample->tuning);
    EXPECT_EQ(heroSample->tuning->speed, 9.0f);
    // The root's (5, 0, 0) and the child's (0, 1, 0) add up to (5, 1, 0).
    EXPECT_EQ(hero->GetTransform().Position(), engine::Vec3(5, 1, 0)) << "the instance's position, the template's layout below";
    ASSERT_EQ(heroSample->waypoints.size(), 1u);
    // Compares addresses: the path said "Player/Body", yet the copy under Hero has to point at its
    // own Body, neither at the template's nor at that of the other instance in the scene.
    EXPECT_EQ(heroSample->waypoints[0].Get(), &hero->GetTransform()) << "a reference inside the template points into its copy";

    EXPECT_EQ(plainSample->count, 2) << "another instance keeps the template's values";
    EXPECT_FALSE(plainSample->recorder);
    // Looks in the template store and not in the scene. An override written through to the
    // template would show here as 7.
    const Sample* stored = world.Engine().Templates().Find("Player/Body")->GetComponent<Sample>();
    EXPECT_EQ(stored->count, 2) << "the template itself is untouched";
}

TEST_F(ContentBuildTest, ScenesComeInBuildOrderReadOnlyOnce) {
    // Listed as c, a, b, which is neither the order of the alphabet nor the order the files are
    // written in below, so only the build's list can give the expected result.
    Write("build.json", R"({ "scenes": ["scenes/c.json", "scenes/a.json", "scenes/b.json"] })");
    for (const char* name : {"a", "b", "c"})
        Write(std::string("scenes/") + name + ".json", std::string(R"({ "objects": [ { "name": ")") + name + R"(" } ] })");
    Load(world.Engine());
    engine::Engine& engine = world.Engine();
    ASSERT_EQ(engine.SceneCount(), 3);
    // A scene is named after its file, without folder and extension: scenes/c.json becomes "c".
    EXPECT_EQ(engine.Scenes().NameAt(0), "c");
    EXPECT_EQ(engine.Scenes().NameAt(1), "a");
    EXPECT_EQ(engine.Scenes().NameAt(2), "b");
    // The texts were read with the build: a scene changed on disk since plays as it was checked.
    Write("scenes/a.json", "{ broken");
    // Index 1 is scene "a", the very file that was just overwritten with text that does not parse.
    ASSERT_TRUE(engine.LoadSceneNow(1));
    EXPECT_NE(engine.ActiveScene().Find("a"), nullptr);
}

// A load stops at the first faulty file, but names every fault of it, each at its place: a build
// file with two faulty entries, then a shared file with two faulty fields. Nothing is read after it.
TEST_F(ContentBuildTest, TheLoadRefusesTheFirstFaultyFileWithEveryFaultOfIt) {
    Write("build.json", "{ \"scenes\": [\"scenes/level.json\", 7],\n  \"renderer\": 1 }");
    Write("scenes/level.json", R"({ "objects": [] })");
    // Serves both loads. The first one fails while the build file is read, before anything is
    // handed to this engine.
    engine::Engine engine;
    try {
        Load(engine);
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        const std::string build = (Folder() / "build.json").string();
        // The message is one line for each fault, joined by a line break: file, line, column,
        // pointer, then the words. The comparison is exact, so any further fault would show.
        EXPECT_EQ(std::string(e.what()), build + ":1:35: /scenes/1: expected a scene file, got a number\n" + build +
                                             ":2:3: /renderer: expected the name of the renderer settings, got a number");
    }

    // A sound build file again, so that the second load gets as far as the shared files.
    Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
    Write("assets/a.json", R"({ "assets": [
    { "type": "Tests.Tuning", "name": "Fast", "speed": -1 },
    { "type": "Tests.Tuning", "name": "Slow", "speed": "slow" } ] })");
    // This file is faulty too, but comes after assets/a.json. Its fault must not be reported,
    // which the count of two faults below makes sure of.
    Write("templates/b.json", R"({ "templates": [ { "name": "Broken", "nope": 1 } ] })");
    try {
        Load(engine);
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        // Asserted, not merely expected, because the lines below index both faults.
        ASSERT_EQ(e.Faults().size(), 2u) << e.what();
        // Column 47 is where the key "speed" starts, counting the four spaces that the raw string
        // keeps at the start of the line.
        EXPECT_EQ(e.Faults()[0].Text(),
                  (Folder() / "assets" / "a.json").string() + ":2:47: /assets/0/speed: the value -1 is below the least allowed 0");
        EXPECT_EQ(e.Faults()[1].Text(),
                  (Folder() / "assets" / "a.json").string() + ":3:47: /assets/1/speed: expected a number, got a text");
    }
    EXPECT_EQ(engine.Assets().Find("Slow"), nullptr) << "a refused file stores nothing";
    EXPECT_EQ(engine.SceneCount(), 0);
}

TEST_F(ContentBuildTest, TwoScenesOfOneNameAreRefused) {
    // The two files lie in different folders, but the folder is no part of a scene's name, so both
    // would be called "level".
    Write("build.json", R"({ "scenes": ["scenes/level.json", "other/level.json"] })");
    // An empty object passes as a scene here, which leaves the shared name as the only fault.
    Write("scenes/level.json", "{}");
    Write("other/level.json", "{}");
    try {
        // Reading the build is enough to find the clash; no engine is involved.
        ContentBuild::Read(Folder());
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        // The second of the two is blamed, since the name was still free when the first was read.
        EXPECT_EQ(e.JsonPath(), "/scenes/1");
    }
}

}  // namespace

namespace {

// The build's first scene places the shared managers; their level manager moves on to the saved
// level, which is the build's scene of that number.
TEST_F(ContentBuildTest, TheFirstSceneOfTheBuildMovesOnToTheSavedLevel) {
    Write("build.json", R"({ "scenes": ["scenes/first.json", "scenes/second.json", "scenes/third.json"] })");
    Write("templates/managers.json", R"({ "templates": [ { "name": "Managers",
        "components": [ { "type": "Support.SLS.SaveLoadSystem" }, { "type": "Support.LevelManager" } ] } ] })");
    // Each scene gets the managers and an object named after its file, by which the last check
    // tells which scene is really loaded.
    for (const char* name : {"first", "second", "third"}) {
        Write(std::string("scenes/") + name + ".json",
              std::string(R"({ "objects": [ { "instance": "Managers" }, { "name": ")") + name + R"(" } ] })");
    }
    // The save has to be in the settings before the scene with the managers is loaded, since they
    // look there for the level to move on to.
    world.Engine().Settings().SetString("save", testing_support::SaveText(5, 1.0f));
    ASSERT_TRUE(world.Engine().Settings().Save());

    Load(world.Engine());
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    // The first scene is active after the load; the frames give its level manager time to make the
    // move.
    world.StepFrames(2);
    // The saved number is greater than the count of scenes, and the scene expected is the last
    // one, index 2.
    EXPECT_EQ(world.Engine().ActiveSceneIndex(), 2) << "level 5 of three scenes";
    EXPECT_NE(world.Engine().ActiveScene().Find("third"), nullptr);
}

}  // namespace
