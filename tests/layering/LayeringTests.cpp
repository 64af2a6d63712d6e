// The layering of the sources: no engine file includes the game, each engine module includes
// only the modules below it, the game reaches Bullet, SDL and OpenGL only through the engine.
// Checked here, on every test run, from the sources' #include lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "layering/IncludeReader.h"
#include "layering/LayerCheck.h"
#include "layering/LayerRules.h"

namespace {

using layering::IncludeLine;
using layering::IncludeReader;
using layering::LayerCheck;
using layering::Violation;

std::string Describe(const std::vector<IncludeLine>& includes) {
    std::string out;
    for (const IncludeLine& i : includes)
        out += std::to_string(i.line) + (i.angled ? " <" : " \"") + i.path + (i.angled ? ">" : "\"") + "\n";
    return out;
}

TEST(IncludeReader, FindsTheDirectivesThePreprocessorWouldSee) {
    struct Case {
        const char* label;
        const char* source;
        const char* expected;  // Describe() of the directives found
    };
    // Several cases hide a directive behind text that a simple search would misread. In the
    // character literal case, a reader that took the quote in '"' for the start of a string would
    // miss the comment opener behind it and report hidden.h. That source also ends without a
    // newline, so the last line must be read without one.
    const Case cases[] = {
        {"both forms, spaced or not", "#include <vector>\n  #  include   \"engine/ui/Image.h\"\n#include\"a.h\"\n",
         "1 <vector>\n2 \"engine/ui/Image.h\"\n3 \"a.h\"\n"},
        {"a comment after the directive", "#include \"a.h\" // why\n#include <b.h> /* why */\n", "1 \"a.h\"\n2 <b.h>\n"},
        {"a line comment", "// #include \"game/a.h\"\n", ""},
        {"a block comment over lines", "/* old:\n#include \"game/a.h\"\n*/ #include \"b.h\"\n", "3 \"b.h\"\n"},
        {"a block comment in front", "/* x */ #include \"a.h\"\n", "1 \"a.h\"\n"},
        {"a comment opener inside a string", "const char* s = \"/*\";\n#include \"a.h\"\n", "2 \"a.h\"\n"},
        {"a quote inside a character literal", "char q = '\"'; /*\n#include \"hidden.h\"\n*/\n#include \"a.h\"", "4 \"a.h\"\n"},
        {"a macro operand", "#define HEADER \"a.h\"\n#include HEADER\n", ""},
        {"not a directive", "int include = 0; // see #include rules\nx = \"#include <a.h>\";\n", ""},
        {"Windows line ends", "#include \"a.h\"\r\n#include <b.h>\r\n", "1 \"a.h\"\n2 <b.h>\n"},
    };
    // The label is printed with a mismatch, and EXPECT lets the remaining cases run.
    for (const Case& c : cases) EXPECT_EQ(Describe(IncludeReader::Read(c.source)), c.expected) << c.label;
}

// Binary mode keeps the line ends as they are on disk, so the reader meets the same bytes on every
// platform. An empty file gives an empty string.
std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One directive in one file and the judgement expected for it. The file itself need not be in the
// made-up tree, since its text is supplied by the case: engine/core/Scene.cpp, for one, is not
// listed there. What the directive names must be listed, or it counts as no project file.
struct JudgementCase {
    const char* file;
    const char* include;  // one directive
    const char* rule;     // a fragment of the violation's rule; empty: allowed
};

// Runs each case as a source of one line. The function has to return void, because ASSERT_EQ
// leaves it with a plain return.
void ExpectJudgements(const LayerCheck& check, std::span<const JudgementCase> cases) {
    for (const JudgementCase& c : cases) {
        const std::vector<Violation> found = check.Check(c.file, std::string(c.include) + "\n");
        const std::string label = std::string(c.file) + ": " + c.include;
        // An empty rule means the include is allowed. The first violation's text is read only when
        // there is one, as indexing an empty vector is undefined.
        if (std::string(c.rule).empty()) {
            EXPECT_TRUE(found.empty()) << label << " is allowed, but: " << (found.empty() ? "" : found[0].rule);
            continue;
        }
        // Exactly one violation is expected, so an include that broke a folder rule and the module
        // order at once would fail here. A wrong count ends the function, as the lines below index
        // found[0]; the cases after it are then not judged.
        ASSERT_EQ(found.size(), 1u) << label;
        // Matching a fragment ties the test to who includes whom and leaves the wording of the
        // reason free to change.
        EXPECT_NE(found[0].rule.find(c.rule), std::string::npos) << label << " gave: " << found[0].rule;
        EXPECT_EQ(found[0].file, c.file);
        EXPECT_EQ(found[0].line, 1);
    }
}

// A made-up repository: the rules are the project's, the files these.
LayerCheck MadeUpTree() {
    // Two names are chosen to mislead. engine/uikit/ starts like engine/ui/ but is another folder,
    // which the closing slash in the rules tells apart. game/btTuning.h fits the Bullet pattern
    // for bt headers but is a project file.
    const std::set<std::string> files{
        "engine/core/Object.h",  "engine/tween/Tween.h", "engine/ui/Image.h", "engine/uikit/Thing.h",
        "engine/physics/Body.h", "game/Support/Pool.h",  "game/btTuning.h",   "app/Host.h",
    };
    // The set is captured by copy because the returned check outlives this function; a reference
    // would dangle.
    return LayerCheck(layering::ProjectLayerRules(), [files](const std::string& path) { return files.contains(path); });
}

TEST(LayerCheck, ForbiddenIncludesAreFoundHoweverTheyAreSpelled) {
    // The spellings take different ways to the same file. From engine/core/,
    // "../../game/Support/Pool.h" climbs to the root, while "Support/Pool.h" is found neither
    // beside the includer nor under the root, and is then reached through the include root game/.
    // "btTuning.h" resolves the same way to game/btTuning.h, so the library patterns, which apply
    // to headers that are no project file, leave it alone.
    const JudgementCase cases[] = {
        // The engine and the game.
        {"engine/core/Scene.cpp", "#include \"game/Support/Pool.h\"", "engine/ includes game/"},
        {"engine/core/Scene.cpp", "#include \"../../game/Support/Pool.h\"", "engine/ includes game/"},
        {"engine/core/Scene.cpp", "#include <game/Support/Pool.h>", "engine/ includes game/"},
        {"engine/core/Scene.cpp", "#include \"Support/Pool.h\"", "engine/ includes game/"},
        {"engine/core/Scene.cpp", "#include \"app/Host.h\"", "engine/ includes app/"},
        {"game/Support/Pool.cpp", "#include \"../../app/Host.h\"", "game/ includes app/"},
        {"game/Support/Pool.cpp", "#include \"engine/core/Object.h\"", ""},
        {"game/Support/Pool.cpp", "#include \"Support/Pool.h\"", ""},
        {"game/Support/Pool.cpp", "#include \"Pool.h\"", ""},
        // The tween library and the user interface.
        {"engine/tween/Tween.cpp", "#include \"engine/ui/Image.h\"", "engine/tween/ includes engine/ui/"},
        {"engine/tween/Tween.cpp", "#include \"../ui/Image.h\"", "engine/tween/ includes engine/ui/"},
        {"engine/tween/Tween.cpp", "#include \"engine/core/Object.h\"", ""},
        {"engine/tween/Tween.cpp", "#include \"engine/uikit/Thing.h\"", "engine/uikit/ is no module"},
        {"engine/ui/UiTweens.cpp", "#include \"engine/tween/Tween.h\"", ""},
        // Libraries the game reaches only through the engine.
        {"game/Ingame/Dash.cpp", "#include <btBulletDynamicsCommon.h>", "game/ includes Bullet"},
        {"game/Ingame/Dash.cpp", "#include <bullet/btBulletDynamicsCommon.h>", "game/ includes Bullet"},
        {"game/Ingame/Dash.cpp", "#include <LinearMath/btVector3.h>", "game/ includes Bullet"},
        {"game/Ingame/Dash.cpp", "#include \"BulletCollision/CollisionShapes/btBoxShape.h\"", "game/ includes Bullet"},
        {"game/Ingame/Dash.cpp", "#include <SDL2/SDL.h>", "game/ includes SDL"},
        {"game/Ingame/Dash.cpp", "#include \"SDL.h\"", "game/ includes SDL"},
        {"game/Ingame/Dash.cpp", "#include <SDL_haptic.h>", "game/ includes SDL"},
        {"game/Ingame/Dash.cpp", "#include <GL/gl.h>", "game/ includes OpenGL"},
        {"game/Ingame/Dash.cpp", "#include <epoxy/gl.h>", "game/ includes OpenGL"},
        {"game/Ingame/Dash.cpp", "#include <GLES3/gl3.h>", "game/ includes OpenGL"},
        {"game/Ingame/Dash.cpp", "#include \"btTuning.h\"", ""},  // a game file, whatever its name
        {"game/Ingame/Dash.cpp", "#include \"engine/physics/Body.h\"", ""},
        {"game/Ingame/Dash.cpp", "#include <vector>", ""},
        {"engine/physics/Body.cpp", "#include <btBulletDynamicsCommon.h>", ""},
        {"engine/platform/Window.cpp", "#include <SDL2/SDL.h>", ""},
    };
    ExpectJudgements(MadeUpTree(), cases);
}

TEST(LayerCheck, EngineModulesIncludeOnlyTheModulesBelowThem) {
    // The tree holds a file right in engine/, which belongs to no module, and one in
    // engine/scripting/, a folder the rules do not list. Both are needed for the cases about files
    // outside the order.
    const std::set<std::string> files{
        "engine/EngineTypes.h",     "engine/serialization/Json.h", "engine/platform/Files.h", "engine/core/Object.h",
        "engine/physics/Body.h",    "engine/tween/Tween.h",        "engine/input/Pointer.h",  "engine/ui/Screen.h",
        "engine/render/Camera.h",   "engine/render/gl/Program.h",  "engine/content/Build.h",  "engine/audio/Mixer.h",
        "engine/host/sdl/Window.h", "engine/scripting/Vm.h",
    };
    const LayerCheck check(layering::ProjectLayerRules(), [files](const std::string& path) { return files.contains(path); });
    // Permission follows the chain of used modules. engine/host/sdl/ may include engine/audio/
    // because it uses engine/host/, which uses engine/audio/. engine/content/ may not: its chain
    // runs through render, ui, input, tween and core without meeting audio. The longest folder
    // decides the module, so engine/render/gl/Program.h belongs to engine/render/gl/, and
    // engine/render/ may not include it although the file lies below its folder.
    const JudgementCase cases[] = {
        // Down the order, directly or through a module in between, and within a module.
        {"engine/core/Scene.cpp", "#include \"engine/platform/Files.h\"", ""},
        {"engine/core/Scene.cpp", "#include \"engine/serialization/Json.h\"", ""},
        {"engine/ui/Image.cpp", "#include \"engine/input/Pointer.h\"", ""},
        {"engine/ui/Image.cpp", "#include \"engine/core/Object.h\"", ""},
        {"engine/content/Build.cpp", "#include \"engine/ui/Screen.h\"", ""},
        {"engine/render/gl/Program.cpp", "#include \"engine/render/Camera.h\"", ""},
        {"engine/render/gl/Program.cpp", "#include \"engine/render/gl/Program.h\"", ""},
        {"engine/host/sdl/Window.cpp", "#include \"engine/audio/Mixer.h\"", ""},
        {"engine/EngineTypes.cpp", "#include \"engine/content/Build.h\"", ""},
        // Up the order, or across to a module beside it.
        {"engine/core/Scene.cpp", "#include \"engine/ui/Screen.h\"", "engine/core/ includes engine/ui/"},
        {"engine/core/Scene.cpp", "#include \"../render/Camera.h\"", "engine/core/ includes engine/render/"},
        {"engine/platform/Files.cpp", "#include \"engine/core/Object.h\"", "engine/platform/ includes engine/core/"},
        {"engine/serialization/Json.cpp", "#include \"engine/platform/Files.h\"", "engine/serialization/ includes engine/platform/"},
        {"engine/physics/Body.cpp", "#include \"engine/tween/Tween.h\"", "engine/physics/ includes engine/tween/"},
        {"engine/tween/Tween.cpp", "#include \"engine/ui/Screen.h\"", "engine/tween/ includes engine/ui/"},
        {"engine/input/Keys.cpp", "#include \"engine/ui/Screen.h\"", "engine/input/ includes engine/ui/"},
        {"engine/content/Build.cpp", "#include \"engine/audio/Mixer.h\"", "engine/content/ includes engine/audio/"},
        {"engine/render/Camera.cpp", "#include \"engine/render/gl/Program.h\"", "engine/render/ includes engine/render/gl/"},
        {"engine/render/gl/Program.cpp", "#include \"engine/host/sdl/Window.h\"", "engine/render/gl/ includes engine/host/sdl/"},
        {"engine/ui/Image.cpp", "#include \"engine/EngineTypes.h\"", "no module names them"},
        // A folder outside the order, on either side.
        {"engine/scripting/Vm.cpp", "#include \"engine/core/Object.h\"", "engine/scripting/ is no module"},
        {"engine/core/Scene.cpp", "#include \"engine/scripting/Vm.h\"", "engine/scripting/ is no module"},
        // No file is excused from the order.
        {"engine/input/PointerInput.cpp", "#include \"engine/ui/Screen.h\"", "engine/input/ includes engine/ui/"},
        {"engine/input/PointerInput.cpp", "#include \"engine/render/Camera.h\"", "engine/input/ includes engine/render/"},
        {"engine/platform/Files.cpp", "#include \"engine/input/Pointer.h\"", "engine/platform/ includes engine/input/"},
    };
    ExpectJudgements(check, cases);
}

TEST(LayerCheck, ReportsEveryForbiddenLineOfAFile) {
    const LayerCheck check = MadeUpTree();
    const std::vector<Violation> found = check.Check("engine/tween/Tweens.cpp",
                                                     "#include \"engine/tween/Tween.h\"\n"
                                                     "#include \"engine/ui/Image.h\"\n"
                                                     "#include <vector>\n"
                                                     "#include \"game/Support/Pool.h\"\n");
    // The count is asserted first because the lines below index both entries, in the order of the
    // source lines.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[0].include, "engine/ui/Image.h");
    EXPECT_EQ(found[1].line, 4);
    EXPECT_EQ(found[1].include, "game/Support/Pool.h");
    // Covers judges the path alone: Tweens.cpp is not in the made-up tree. The folder must stand
    // at the start of the path, so tests/engine/tween/ is not covered although it contains
    // engine/tween/.
    EXPECT_TRUE(check.Covers("engine/tween/Tweens.cpp"));
    EXPECT_TRUE(check.Covers("game/Support/Pool.cpp"));
    EXPECT_FALSE(check.Covers("tests/engine/tween/TweenTests.cpp")) << "tests may use any layer";
}

TEST(Layering, TheRepositoryKeepsItsLayers) {
    // RIPOSTE_SOURCE_DIR must be defined by the build as the path of the repository root, since
    // the rules' folders are relative to it.
    const std::filesystem::path root(RIPOSTE_SOURCE_DIR);
    // The root is captured by reference, which holds because it is declared before the check and
    // lives as long. A path that does not exist gives false rather than an exception, so trying
    // one include root after another works.
    const LayerCheck check(layering::ProjectLayerRules(),
                           [&root](const std::string& path) { return std::filesystem::is_regular_file(root / path); });
    // Resolving against the real tree is what the folder rules rest on.
    ASSERT_EQ(check.Resolve("engine/ui/UiTweens.cpp", {1, "engine/tween/Tweens.h", false}), "engine/tween/Tweens.h");
    // This one needs the include root game/: beside the includer the path would be
    // game/Support/Support/PoolManager.h. If such paths did not resolve, they would pass for
    // headers of other libraries and the walk below would find nothing wrong.
    ASSERT_EQ(check.Resolve("game/Support/PoolManager.cpp", {1, "Support/PoolManager.h", false}), "game/Support/PoolManager.h");

    // Extensions are compared with their dot and in lower case. A new kind of source file is not
    // checked until it is added here.
    const std::set<std::string> sourceTypes{".h", ".hh", ".hpp", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"};
    std::vector<Violation> violations;
    // Folders in which at least one file was checked; the test uses them at the end to prove that
    // the walk saw the sources.
    std::set<std::string> folders;
    for (const char* top : {"engine", "game"}) {
        // The directory iterator would throw on a missing folder. Skipping it lets the test go on
        // to the folder check below, which then fails with a clearer message.
        if (!std::filesystem::is_directory(root / top)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !sourceTypes.contains(entry.path().extension().string())) continue;
            // The rules compare paths relative to the repository and written with forward slashes,
            // which generic_string gives on every platform. With the root /repo,
            // /repo/engine/ui/Image.cpp becomes engine/ui/Image.cpp.
            const std::string file = entry.path().lexically_relative(root).generic_string();
            if (!check.Covers(file)) continue;
            // The vector returned by Check lives until the loop ends, so its entries can be moved
            // out instead of copied.
            for (Violation& v : check.Check(file, TextOf(entry.path()))) violations.push_back(std::move(v));
            folders.insert(entry.path().parent_path().lexically_relative(root).generic_string());
        }
    }
    // Without this check a wrong root would leave no files to judge, and the test would pass with
    // nothing checked.
    EXPECT_TRUE(folders.contains("engine/tween") && folders.contains("game/Support")) << "the sources were not found under " << root;
    // ADD_FAILURE does not stop the test, so one run lists all the violations, each with its file
    // and line.
    for (const Violation& v : violations) ADD_FAILURE() << v.file << ":" << v.line << ": \"" << v.include << "\": " << v.rule;
}

}  // namespace
