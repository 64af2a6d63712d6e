// `riposte --edit` as a designer runs it, headless with a command script and in a window under a
// virtual display: place an enemy from the palette, drag a wall, add a patrol point, save. The
// saved level validates and differs from the original by those lines only; undoing it all saves
// the original bytes; the window shows the editor and saves what the headless run saves.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/MediaFiles.h"
#include "support/PlatformSkips.h"
#include "support/VirtualDisplay.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;

namespace {

const std::filesystem::path CONTENT = RIPOSTE_CONTENT_DIR;

const char* SESSION = R"(# the designer's session
place Gunner 2 0.8 0
drag "Room/Low Wall" 0.5 0 0
add-patrol-point "Ledge Guard"
save
)";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::multiset<std::string> LinesOf(const std::string& text) {
    std::multiset<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    return lines;
}

// A screenshot's size and how many colours a sample of its pixels has (one: nothing was drawn).
struct Picture {
    int width = 0;
    int height = 0;
    std::size_t colours = 0;

    static Picture Of(const std::filesystem::path& file) {
        Picture picture;
        int channels = 0;
        unsigned char* pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
        if (!pixels) return picture;
        std::set<int> colours;
        for (int i = 0; i < picture.width * picture.height; i += 7)
            colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
        stbi_image_free(pixels);
        picture.colours = colours.size();
        return picture;
    }
};

class EditorProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        RIPOSTE_SKIP_WITHOUT_PROCESSES();
        // A content folder of the test's own, so that the edited level is one of its build.
        std::filesystem::copy(CONTENT, _folder.Path() / "content", std::filesystem::copy_options::recursive);
        _level = _folder.Path() / "content" / "scenes" / "level-2.json";
        _original = ReadAll(_level);
    }

    ProgramResult Edit(const std::string& script, const std::vector<std::string>& more = {},
                       const std::vector<std::string>& environment = {}) {
        const std::filesystem::path file = _folder.Write("session-" + std::to_string(_runs++) + ".edit", script);
        std::vector<std::string> arguments = {"--edit",        _level.string(), "--content", (_folder.Path() / "content").string(),
                                              "--edit-script", file.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        if (environment.empty()) arguments.push_back("--headless");
        return ProgramRun::Run(ProgramRun::Riposte(), arguments, _folder.Path(), {}, environment);
    }

    void ExpectTheSessionsLinesOnly(const std::string& saved) {
        // Changed: the wall, the route's last point, the guard's list, the last object's line
        // (its comma); new: the gunner, the point, and the blank line before the gunner.
        std::multiset<std::string> before = LinesOf(_original), after = LinesOf(saved);
        std::vector<std::string> gone, came;
        for (const std::string& line : before)
            if (!after.count(line)) gone.push_back(line);
        for (const std::string& line : after)
            if (!before.count(line)) came.push_back(line);
        EXPECT_EQ(gone.size(), 4u) << saved;
        EXPECT_EQ(came.size(), 6u) << saved;
        EXPECT_NE(saved.find("{ \"name\": \"Low Wall\", \"position\": [-3.5, 0.8, 0]"), std::string::npos) << saved;
        EXPECT_NE(saved.find("{ \"instance\": \"Gunner\", \"position\": [2, 1, 0] }"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"Ledge Route/PatrolPoint\"]"), std::string::npos) << saved;
    }

    testing_support::MediaFolder _folder;
    std::filesystem::path _level;
    std::string _original;
    int _runs = 0;
};

TEST_F(EditorProgramTest, AHeadlessSessionSavesItsLinesAndUndoingAllSavesTheOriginal) {
    const ProgramResult edited = Edit(SESSION);
    ASSERT_EQ(edited.status, 0) << edited.err;
    EXPECT_NE(edited.out.find("editor: saved "), std::string::npos) << edited.out;
    const std::string saved = ReadAll(_level);
    ExpectTheSessionsLinesOnly(saved);
    const ProgramResult valid =
        ProgramRun::Run(RIPOSTE_CONTENT_TOOL, {"validate", "--content", (_folder.Path() / "content").string()}, _folder.Path());
    EXPECT_EQ(valid.status, 0) << valid.out << valid.err;

    // A second session opens the saved file: its own three changes undone give the first's back,
    // and the first's undone in it too give the original.
    const ProgramResult undone = Edit(std::string(SESSION) + "undo\nundo\nundo\nsave\nstate\n");
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(ReadAll(_level), saved);
    std::filesystem::copy_file(CONTENT / "scenes" / "level-2.json", _level, std::filesystem::copy_options::overwrite_existing);
    const ProgramResult back = Edit(std::string(SESSION) + "undo\nundo\nundo\nsave\n");
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(ReadAll(_level), _original);
}

TEST_F(EditorProgramTest, ARefusedCommandStopsTheSessionWithItsLine) {
    const ProgramResult refused = Edit("place Gunner 0 0 0\nmove \"Nowhere\" 0 0 0\nsave\n");
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.err.find("session-0.edit:2: can't move Nowhere: no object at \"Nowhere\""), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("unsaved"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadAll(_level), _original);
}

TEST_F(EditorProgramTest, TheCommandLineTellsTheEditorsOptions) {
    const ProgramResult help = ProgramRun::Run(ProgramRun::Riposte(), {"--help"}, _folder.Path());
    EXPECT_NE(help.out.find("--edit [SCENE]"), std::string::npos);
    EXPECT_NE(help.out.find("--edit-script FILE"), std::string::npos);
    for (const auto& [arguments, reason] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--edit-script", "x.edit"}, "--edit-script needs --edit"},
             {{"--edit", "a.json", "--scene", "b.json"}, "--edit takes its scene as its own value"},
             {{"--edit", "a.json", "--autoplay"}, "--autoplay"}}) {
        const ProgramResult run = ProgramRun::Run(ProgramRun::Riposte(), arguments, _folder.Path());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    }
    const ProgramResult noScript = ProgramRun::Run(ProgramRun::Riposte(), {"--edit", _level.string(), "--headless"}, _folder.Path());
    EXPECT_EQ(noScript.status, 2);
    EXPECT_NE(noScript.err.find("the editor needs a window; headless, give it --edit-script FILE"), std::string::npos) << noScript.err;
}

TEST_F(EditorProgramTest, TheSessionInAWindowShowsTheEditorAndSavesTheSame) {
    testing_support::VirtualDisplay display(1280, 720);
    if (!display.Running()) GTEST_SKIP() << "no virtual display: " << display.Problem();
    const std::filesystem::path picture = _folder.Path() / "editor.png";
    const ProgramResult run = Edit(std::string(SESSION) + "select \"Floor Guard\"\n", {"--frames", "30", "--screenshot", picture.string()},
                                   ProgramRun::WindowEnvironment(display.Display()));
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectTheSessionsLinesOnly(ReadAll(_level));
    const Picture shot = Picture::Of(picture);
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    // The level, its guides and the panels: many colours, where a window that drew nothing has one.
    EXPECT_GT(shot.colours, 100u);
}

TEST_F(EditorProgramTest, PlayInAWindowShowsTheLevelAndStopsBackToEditing) {
    testing_support::VirtualDisplay display(390, 844);
    if (!display.Running()) GTEST_SKIP() << "no virtual display: " << display.Problem();
    const std::filesystem::path picture = _folder.Path() / "editor.png";
    const ProgramResult run = Edit("place Gunner 2 0.8 0\nplay\nframes 30\nselect \"Floor Guard\"\n",
                                   {"--window-size", "390x844", "--frames", "40", "--screenshot", picture.string()},
                                   ProgramRun::WindowEnvironment(display.Display()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("editor: stopped: editing"), std::string::npos) << run.out;
    // Back to editing as it was: the placed gunner unsaved, the script going on after the try.
    EXPECT_NE(run.out.find("editor: selected \"Floor Guard\""), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("left the editor with unsaved changes"), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(_level), _original);
    // The try's own picture, beside the editor's: the game drawn at the window's size.
    const Picture played = Picture::Of(_folder.Path() / "editor-play.png");
    EXPECT_EQ(played.width, 390);
    EXPECT_EQ(played.height, 844);
    EXPECT_GT(played.colours, 100u);
}

TEST_F(EditorProgramTest, PointerLinesWorkTheWindowsButtons) {
    testing_support::VirtualDisplay display(1280, 720);
    if (!display.Running()) GTEST_SKIP() << "no virtual display: " << display.Problem();
    // The commands change the level and save it; then the mouse presses Undo and Save on the
    // toolbar (its first buttons, at the window's top left), which saves the original again.
    const std::filesystem::path pointers = _folder.Write("buttons.script",
                                                         "20 move 1 90 699\n21 down 1 90 699\n23 up 1 90 699\n"
                                                         "30 move 1 30 699\n31 down 1 30 699\n33 up 1 30 699\n");
    const ProgramResult run = Edit("place Gunner 2 0.8 0\nsave\n", {"--script", pointers.string(), "--frames", "40"},
                                   ProgramRun::WindowEnvironment(display.Display()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("editor: saved "), std::string::npos) << run.out;
    EXPECT_EQ(ReadAll(_level), _original);
    // Headless there is no window to play them into.
    const ProgramResult headless = Edit("save\n", {"--script", pointers.string()});
    EXPECT_EQ(headless.status, 2);
    EXPECT_NE(headless.err.find("--script plays into the editor's window"), std::string::npos) << headless.err;
}

}  // namespace
