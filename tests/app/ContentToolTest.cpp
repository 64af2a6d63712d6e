// riposte-content, run as an author would: validate reports every faulty file with its JSON
// Pointer, new writes a data asset that loads back with the type's defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerData.h"
#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/TextFile.h"
#include "support/TestWorld.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;

namespace {

// Builds a small content folder file by file and runs the tool on it as a separate process, so
// that the tests see just what an author sees: exit status, standard output and standard error.
class ContentToolTest : public ::testing::Test {
protected:
    // Every test here starts a program.
    void SetUp() override { RIPOSTE_SKIP_WITHOUT_PROCESSES(); }
    std::filesystem::path Content() { return _world.TempDir() / "content"; }
    // Makes the folders on the way and replaces a file already there, so a test can call it again
    // to mend or spoil a file between two runs.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((Content() / relative).parent_path());
        std::ofstream(Content() / relative, std::ios::binary) << text;
    }
    // Puts --content after the command's own words. That only works while options are still read
    // there: a test that passes "--" has to build its arguments itself, as
    // DoubleDashEndsTheOptions does.
    ProgramResult Tool(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--content", Content().string()});
        return ProgramRun::Run(RIPOSTE_CONTENT_TOOL, arguments, _world.TempDir());
    }

private:
    testing_support::TestWorld _world;
};

TEST_F(ContentToolTest, ValidateReportsTheFaultOfEveryFileAndFailsOnAny) {
    Write("build.json", R"({ "scenes": ["scenes/good.json", "scenes/bad.json", "scenes/gone.json"] })");
    Write("templates/t.json", R"({ "templates": [ { "name": "T", "components": [ { "type": "Support.InputSystem", "x/y": 1 } ] } ] })");
    Write("scenes/good.json", R"({ "objects": [ { "name": "Input", "components": [ { "type": "Support.InputSystem" } ] } ] })");
    Write("scenes/bad.json", R"({ "objects": [ { "name": "Gestures", "components": [ { "type": "Support.GestureReporter" } ] } ] })");
    const ProgramResult result = Tool({"validate"});
    EXPECT_EQ(result.status, 1) << result.err;
    // Line and column count from 1, the pointer's index from 0. Before the third name come 13
    // characters up to the bracket, 18 for the first name, 17 for the second and two separators of
    // 2, 52 in all, so its opening quote is at column 53.
    const std::string expected = (Content() / "build.json").string() + ":1:53: /scenes/2: the scene \"scenes/gone.json\" can't be read";
    EXPECT_NE(result.out.find(expected), std::string::npos) << result.out;
    // The build's fault does not hide the others.
    EXPECT_NE(result.out.find((Content() / "templates" / "t.json").string() + ":1:82: /templates/0/components/0/x~1y: unknown field"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("good.json"), std::string::npos) << result.out;
    // The two are the scene that can't be read and the unknown field. The manager that bad.json
    // lacks, an error in the next test, is not counted here.
    EXPECT_NE(result.err.find("2 errors in the content"), std::string::npos) << result.err;

    // Once the build names only sound scenes and the template is mended: no finding, status 0.
    Write("build.json", R"({ "scenes": ["scenes/good.json"] })");
    // bad.json still lies in the folder but is no longer in the build, and the run below is sound
    // all the same: a manager lacking in a scene outside the build is no finding.
    Write("templates/t.json", R"({ "templates": [ { "name": "T" } ] })");
    const ProgramResult sound = Tool({"validate"});
    EXPECT_EQ(sound.status, 0) << sound.out << sound.err;
    EXPECT_EQ(sound.out, "");
}

// The missing manager of a scene in the build is a fault validate finds too.
TEST_F(ContentToolTest, ValidateFindsAManagerTheSceneLacks) {
    Write("build.json", R"({ "scenes": ["scenes/bad.json"] })");
    Write("scenes/bad.json", R"({ "objects": [ { "name": "Gestures", "components": [ { "type": "Support.GestureReporter" } ] } ] })");
    const ProgramResult result = Tool({"validate"});
    EXPECT_EQ(result.status, 1);
    // The whole output is compared, so this has to be the one finding. Column 54 is the opening
    // brace of the component, not its "type" key.
    EXPECT_EQ(result.out,
              (Content() / "scenes" / "bad.json").string() +
                  ":1:54: /objects/0/components/0: Support.GestureReporter on \"Gestures\" needs a Support.InputSystem in the scene\n");
}

// The game's content, copied, with one bad value or two: validate names each at its line and
// column, and the files that use the faulty one are told once each that they were not checked,
// rather than given errors of their own.
TEST_F(ContentToolTest, ValidateReportsAFaultAtItsPlaceAndNotInTheFilesThatUseIt) {
    // One file's change: the value after the first occurrence of `key` becomes by[0], the value
    // after the second by[1], and so on. The key includes its colon and space, so the value starts
    // right behind it.
    struct Edit {
        const char* file;
        const char* key;              // the values of its first occurrences are replaced
        std::vector<std::string> by;  // one for each
    };
    // `problems` runs parallel to `edit.by`: problems[i] ends the line reported for by[i], and
    // both need the same length.
    struct Case {
        const char* name;
        Edit edit;
        std::vector<std::string> problems;  // of the errors, one for each replaced value
    };
    const Case cases[] = {
        {"a sound's frequency below its least",
         {"sounds/sounds.json", "\"frequency\": ", {"5"}},
         {"the value 5 is below the least allowed 20"}},
        {"two bad meshes in one file",
         {"templates/bullets.json", "\"mesh\": ", {"\"Sphre\"", "7"}},
         {"unknown value \"Sphre\" (allowed: Box, Sphere, Capsule)", "no value has the number 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Content());
        // The copy has to start from nothing: without an overwrite option std::filesystem::copy
        // fails on a file that is there already, and the case before left a whole tree, faulty
        // file included.
        std::filesystem::copy(RIPOSTE_SOURCE_DIR "/content", Content(), std::filesystem::copy_options::recursive);
        const std::filesystem::path faulty = Content() / c.edit.file;
        std::string text, error;
        ASSERT_TRUE(engine::TextFile::Read(faulty, text, error)) << error;
        std::vector<std::string> expected;
        std::size_t at = 0;
        for (std::size_t i = 0; i < c.edit.by.size(); ++i) {
            at = text.find(c.edit.key, at);
            ASSERT_NE(at, std::string::npos) << c.edit.key;
            const std::size_t value = at + std::string(c.edit.key).size();
            // A value is taken to end at the next comma or closing brace, which holds for the
            // plain numbers and names replaced here but would not for a list or an object.
            const std::size_t end = text.find_first_of(",}", value);
            text.replace(value, end - value, c.edit.by[i]);
            // Counts the line breaks before the key, so the replaced value itself has no part in
            // it. A later replacement lies further on in the text and can't shift a place already
            // noted.
            const std::size_t line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
            // The distance to the line break before the key, counted from 1: with the break at
            // index 10 and the key's quote at 15, the column is 5. On the first line rfind gives
            // npos, and the unsigned subtraction wraps round to at + 1, which is right too.
            const std::size_t column = at - text.rfind('\n', at);
            expected.push_back(faulty.string() + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ");
            at = end;
        }
        Write(c.edit.file, text);

        const ProgramResult result = Tool({"validate"});
        EXPECT_EQ(result.status, 1) << result.err;
        std::vector<std::string> lines;
        std::istringstream out(result.out);
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        // Strictly more lines than errors: the faulty file has to have at least one user, or the
        // check of the "not checked" lines would pass with nothing to look at. It also keeps
        // lines[i] below in range.
        ASSERT_GT(lines.size(), expected.size()) << result.out;
        // The errors come first, in the order of their places in the file, before any line about a
        // file that uses it.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
            EXPECT_TRUE(lines[i].ends_with(c.problems[i])) << lines[i];
        }
        // Every other line is a file that uses the faulty one: no error of its own.
        for (std::size_t i = expected.size(); i < lines.size(); ++i)
            EXPECT_NE(lines[i].find(": not checked: uses "), std::string::npos) << lines[i];
        const std::string errors = std::to_string(expected.size()) + (expected.size() == 1 ? " error" : " errors");
        // The two counts have to agree with the lines printed. One error and four lines in all,
        // for instance, give "1 error in the content, and 3 places not checked".
        EXPECT_EQ(result.err, "riposte-content: " + errors + " in the content, and " + std::to_string(lines.size() - expected.size()) +
                                  " places not checked as they use faulty content\n");
    }
}

TEST_F(ContentToolTest, TheGamesOwnContentIsSound) {
    // Checks the content in the source tree itself, not a copy. The run gets the temporary folder,
    // since Content() is never made in this test.
    const ProgramResult result =
        ProgramRun::Run(RIPOSTE_CONTENT_TOOL, {"validate", "--content", RIPOSTE_SOURCE_DIR "/content"}, Content().parent_path());
    EXPECT_EQ(result.status, 0) << result.out << result.err;
}

TEST_F(ContentToolTest, NewPlayerDataWritesTheDefaultsOnceAndTheFileLoads) {
    Write("build.json", R"({ "scenes": ["scenes/empty.json"] })");
    // This content holds no asset of its own, so the one found below can only be the one the tool
    // wrote.
    Write("scenes/empty.json", "{}");
    const ProgramResult made = Tool({"new", "player-data"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::filesystem::path file = Content() / "assets" / "NewPlayerData.json";

    engine::Engine engine;
    engine::ContentBuild::Read(Content()).ReadShared(engine);
    // The cast gives null both when no asset has the name and when the asset is of another type,
    // so the one assertion below covers both.
    const auto* written = dynamic_cast<const PlayerData*>(engine.Assets().Find("NewPlayerData"));
    ASSERT_NE(written, nullptr) << "the new file reads back as a PlayerData";
    // The expected values come from a newly made PlayerData, not from numbers written here, so
    // tuning a default in the class needs no change to the test.
    const PlayerData defaults;
    EXPECT_EQ(written->MaxDashDistance(), defaults.MaxDashDistance());
    EXPECT_EQ(written->ChargeRegenerationTime(), defaults.ChargeRegenerationTime());
    EXPECT_EQ(written->InitialNumberOfCharges(), defaults.InitialNumberOfCharges());
    EXPECT_EQ(written->StopDashWhenCollidingWithEnvironment(), defaults.StopDashWhenCollidingWithEnvironment());

    // Every field is written out, so that an author sees what there is to tune.
    std::string before, error;
    ASSERT_TRUE(engine::TextFile::Read(file, before, error));
    for (const engine::FieldInfo& field : engine::TypeRegistry::Find("PlayerData")->fields) {
        // Searching with the quotes and the colon keeps a field from passing because its name is
        // part of a longer one.
        EXPECT_NE(before.find("\"" + field.name + "\": "), std::string::npos) << field.name << " in " << before;
    }

    // A second run never writes over an asset that may have been tuned since.
    Write("assets/NewPlayerData.json", before + " ");
    const ProgramResult again = Tool({"new", "player-data"});
    EXPECT_EQ(again.status, 4);
    EXPECT_NE(again.err.find("exists already"), std::string::npos) << again.err;
    std::string after;
    ASSERT_TRUE(engine::TextFile::Read(file, after, error));
    EXPECT_EQ(after, before + " ");
}

// Works through the type registry alone, without the C++ class: the registered type makes the
// default object and lists the fields to compare, so a field added to the type is covered with no
// change here.
TEST_F(ContentToolTest, NewAiDataWritesEveryFieldAtItsDefaultAndTheFileLoads) {
    Write("build.json", R"({ "scenes": ["scenes/empty.json"] })");
    Write("scenes/empty.json", "{}");
    const ProgramResult made = Tool({"new", "ai-data"});
    ASSERT_EQ(made.status, 0) << made.err;
    engine::Engine engine;
    engine::ContentBuild::Read(Content()).ReadShared(engine);
    const engine::Object* written = engine.Assets().Find("NewAiData");
    ASSERT_NE(written, nullptr);
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Ingame.AI.AiData");
    ASSERT_NE(type, nullptr);
    // typeid of the dereferenced pointer gives the object's real type, not engine::Object, and the
    // registry has to lead from it to the very entry found by name.
    EXPECT_EQ(engine::TypeRegistry::Find(typeid(*written)), type) << "the new file reads back as an AiData";
    const std::unique_ptr<engine::Object> defaults = type->create();
    std::string text, error;
    ASSERT_TRUE(engine::TextFile::Read(Content() / "assets" / "NewAiData.json", text, error));
    for (const engine::FieldInfo& field : type->fields) {
        EXPECT_NE(text.find("\"" + field.name + "\": "), std::string::npos) << field.name << " in " << text;
        // Only float fields have their values compared. Fields of other kinds are just looked for
        // in the text, as std::get<float> would throw on a value of another kind.
        if (field.kind == engine::FieldKind::Float) {
            EXPECT_EQ(std::get<float>(field.get(*written).value), std::get<float>(field.get(*defaults).value)) << field.name;
        }
    }
}

TEST_F(ContentToolTest, CommandsItDoesNotKnowAreUsageErrors) {
    // The folder exists, so that what is refused is the command and not the content folder.
    std::filesystem::create_directories(Content());
    // In turn: no command at all, an unknown one, new without a kind, new with an unknown kind,
    // and an option validate does not have.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"frobnicate"}, {"new"}, {"new", "enemy"}, {"validate", "--fast"}}) {
        const ProgramResult result = Tool(arguments);
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_EQ(result.err.rfind("riposte-content: ", 0), 0u) << result.err;
    }
}

// One version for the game and its tool, from the build.
TEST_F(ContentToolTest, VersionIsTheGamesOwn) {
    const ProgramResult game = ProgramRun::Run(ProgramRun::Riposte(), {"--version"}, Content().parent_path());
    ASSERT_EQ(game.status, 0) << game.err;
    // Has to hold before the substr below, which throws when the text is shorter than the prefix
    // it skips.
    ASSERT_TRUE(game.out.starts_with("riposte ")) << game.out;
    const ProgramResult tool = ProgramRun::Run(RIPOSTE_CONTENT_TOOL, {"--version"}, Content().parent_path());
    EXPECT_EQ(tool.status, 0) << tool.err;
    // What follows the name is compared to the last character, line end included: the game's
    // output loses the 8 characters of "riposte " and the tool's own name goes in front.
    EXPECT_EQ(tool.out, "riposte-content " + game.out.substr(std::string("riposte ").size()));
}

struct AfterOptions {
    std::vector<std::string> arguments;  // after --content DIR
    int status;
    std::string err;  // how standard error starts
};

// After "--" every word is a command's, options' names included, so that a scene file or an object
// whose name starts with "-" can be named.
TEST_F(ContentToolTest, DoubleDashEndsTheOptions) {
    Write("build.json", R"({ "scenes": ["scenes/empty.json"] })");
    Write("scenes/empty.json", "{}");
    const std::string scene = (Content() / "scenes" / "empty.json").string();
    // The last two differ only in the "--". Without it "-Guard" is an unknown option, status 2;
    // with it the word reaches the command, which reads the scene and finds no such object, status
    // 3.
    const std::vector<AfterOptions> cases = {
        {{"--", "validate"}, 0, "riposte-content: the content is sound"},
        {{"--", "validate", "--help"}, 2, "riposte-content: unknown command \"validate --help\""},
        {{"--", "--version"}, 2, "riposte-content: unknown command \"--version\""},
        {{"add-patrol-point", scene, "-Guard"}, 2, "riposte-content: unknown option \"-Guard\""},
        {{"--", "add-patrol-point", scene, "-Guard"}, 3, "riposte-content: " + scene + ": /objects: no object at \"-Guard\""},
    };
    for (const AfterOptions& c : cases) {
        // --content goes first here, because behind a "--" it would be read as two more words of
        // the command.
        std::vector<std::string> arguments = {"--content", Content().string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramResult result = ProgramRun::Run(RIPOSTE_CONTENT_TOOL, arguments, Content().parent_path());
        EXPECT_EQ(result.status, c.status) << c.arguments.back() << ": " << result.err;
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        // Holds for the sound run too: the message that the content is sound goes to standard
        // error, so standard output carries findings alone.
        EXPECT_EQ(result.out, "") << c.arguments.back();
    }
}

}  // namespace
