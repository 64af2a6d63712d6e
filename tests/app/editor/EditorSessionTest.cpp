// Editor sessions in the process: the command script's refusals name their line, play then stop
// gives back the editing state it left, a level made in the editor alone is won by the bot, and a
// dragged handle stays under the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "editor/EditorScript.h"
#include "editor/EditorSession.h"
#include "editor/HandleDrag.h"
#include "editor/LevelEditor.h"
#include "editor/PlayedLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/LocalFileSystem.h"
#include "support/MediaFiles.h"

namespace {

const std::filesystem::path CONTENT = RIPOSTE_CONTENT_DIR;

TEST(EditorScriptTest, AMalformedLineIsRefusedWithItsPlace) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (const Case& c : std::vector<Case>{{"save\nfly away\n", "s.edit:2: no editor command \"fly\""},
                                           {"# a comment\nmove \"Room/Low Wall\" 1 2\n", "s.edit:2: \"move\" takes 4 arguments, not 3"},
                                           {"rename \"Room/Low Wall Shelf\n", "s.edit:1: a quote is not closed"}}) {
        SCOPED_TRACE(c.text);
        try {
            EditorScript::Parse(c.text, "s.edit");
            ADD_FAILURE() << "not refused";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.reason);
        }
    }
    const std::vector<EditorCommand> parsed = EditorScript::Parse("drag \"Room/Low Wall\" 0.5 0 0  # to the right\n", "s.edit");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].words, (std::vector<std::string>{"drag", "Room/Low Wall", "0.5", "0", "0"}));
}

class EditorSessionTest : public ::testing::Test {
protected:
    std::string Run(EditorSession& session, const std::string& script) { return session.Run(EditorScript::Parse(script, "test.edit")); }

    testing_support::MediaFolder _folder;
    engine::LocalFileSystem _files;
    std::ostringstream _out;
};

TEST_F(EditorSessionTest, PlayThenStopGivesBackTheEditingStateUntouched) {
    const std::filesystem::path file = _folder.Path() / "level-2.json";
    std::filesystem::copy_file(CONTENT / "scenes" / "level-2.json", file);
    LevelEditor editor(CONTENT, file);
    EditorSession session(editor, _files, _out);
    ASSERT_EQ(Run(session, "place Gunner 2 0.8 0\ndrag \"Room/Low Wall\" 0.5 0 0\n"), "");
    const std::string before = session.State();
    const engine::Vec3 wall = editor.Scene().Scene().Find("Room/Low Wall")->GetTransform().Position();

    ASSERT_EQ(Run(session, "play\nframes 240\n"), "");
    ASSERT_NE(session.Played(), nullptr);
    // The played level is its own: its clock ran, the editing one did not, and what it plays is
    // the edited text (the gunner placed a moment ago).
    {
        const engine::EngineContext::Scope entered(session.Played()->Context());
        EXPECT_EQ(engine::Time::FrameCount(), 240);
        EXPECT_NE(session.Played()->GetEngine().ActiveScene().Find("Gunner"), nullptr);
    }
    {
        const engine::EngineContext::Scope entered(editor.Scene().GetEngine().Context());
        EXPECT_EQ(engine::Time::FrameCount(), 0);
    }
    ASSERT_EQ(Run(session, "stop\n"), "");
    EXPECT_EQ(session.Played(), nullptr);
    EXPECT_EQ(session.State(), before);
    EXPECT_EQ(editor.Scene().Scene().Find("Room/Low Wall")->GetTransform().Position(), wall);
    EXPECT_TRUE(editor.Undo());  // the history is the editor's still
    EXPECT_NE(_out.str().find("editor: played 240 frames"), std::string::npos) << _out.str();
}

TEST_F(EditorSessionTest, ALevelMadeInTheEditorAloneIsWonByTheBot) {
    const std::filesystem::path file = _folder.Path() / "scenes" / "new-level.json";
    std::filesystem::create_directories(file.parent_path());
    LevelEditor editor(CONTENT, file);
    EditorSession session(editor, _files, _out);
    // A guard between the player and the door, walking a route of its own, and saved.
    ASSERT_EQ(Run(session, "snap off\nplace Gunner 2 0.8 0\nadd-patrol-point Gunner\ndrag \"Gunner Route/PatrolPoint\" 2 0 0\nsave\nbot\n"),
              "")
        << _out.str();
    EXPECT_NE(_out.str().find("editor: the bot won the level"), std::string::npos) << _out.str();
    EXPECT_FALSE(editor.Document().Unsaved());
    // A level that can't be won says so and stops the script: the exit walled off.
    const std::string refused = Run(session, "place Wall 6 1 0\nresize Wall 1 12 4\nbot\n");
    EXPECT_NE(refused.find("test.edit:3: the bot "), std::string::npos) << refused;
}

TEST_F(EditorSessionTest, AFaultyLevelIsNotPlayedAndSaysWhere) {
    const std::filesystem::path file = _folder.Path() / "level-2.json";
    std::filesystem::copy_file(CONTENT / "scenes" / "level-2.json", file);
    LevelEditor editor(CONTENT, file);
    EditorSession session(editor, _files, _out);
    ASSERT_EQ(Run(session, "delete \"Ledge Route/West\"\n"), "");
    const std::string refused = Run(session, "play\n");
    EXPECT_NE(refused.find("test.edit:1: the level can't be played: "), std::string::npos) << refused;
    EXPECT_NE(refused.find("level-2.json:"), std::string::npos) << refused;
    EXPECT_EQ(session.Played(), nullptr);
}

TEST(HandleDragTest, AMovedHandleStaysUnderThePointer) {
    const engine::CameraProjection camera({0, 4, -15}, engine::Quat::Euler(10, 0, 0), 60, 0.3f, {1280, 720});
    struct Case {
        engine::Vec3 grabbed;
        engine::Vec2 pointer;
    };
    for (const Case& c : std::vector<Case>{{{0, 1, 0}, {900, 200}}, {{-6, 3, 0}, {100, 650}}, {{4, 0.5f, 2}, {640, 360}}}) {
        const HandleDrag drag(HandleDrag::Kind::Move, c.grabbed, c.grabbed + engine::Vec3{1, 1, 1});
        const engine::Vec3 moved = drag.ValueAt(camera, c.pointer) - engine::Vec3{1, 1, 1};
        const std::optional<engine::Vec2> seen = camera.WorldToScreen(moved);
        ASSERT_TRUE(seen);
        EXPECT_NEAR(seen->x, c.pointer.x, 0.5f);
        EXPECT_NEAR(seen->y, c.pointer.y, 0.5f);
        // In the plane through the handle square to the camera's forward: at the depth it was.
        EXPECT_NEAR(camera.Depth(moved), camera.Depth(c.grabbed), 1e-3f);
    }
    // A corner pulled twice as far from the centre doubles the size in x and y, never z.
    const engine::Vec3 center{0, 1, 0};
    const engine::Vec3 corner{1, 2, 0};
    const HandleDrag resize(HandleDrag::Kind::Resize, corner, {2, 2, 4}, center);
    const std::optional<engine::Vec2> twice = camera.WorldToScreen(center + (corner - center) * 2.0f);
    ASSERT_TRUE(twice);
    const engine::Vec3 scale = resize.ValueAt(camera, *twice);
    EXPECT_NEAR(scale.x, 4, 0.1f);
    EXPECT_NEAR(scale.y, 4, 0.1f);
    EXPECT_EQ(scale.z, 4);
}

}  // namespace
