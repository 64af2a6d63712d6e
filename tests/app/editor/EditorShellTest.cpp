// The editor's window, its input handled frame by frame without a window: a press on a thing
// selects it, dragging it moves it by whole grid steps, a click alone changes nothing, the corner
// handle resizes, and a press on a panel is the panel's.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "editor/LevelFraming.h"
#include "editor/ObjectPicker.h"
#include "editor/window/EditorShell.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/platform/LocalFileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/ui/Screen.h"
#include "support/MediaFiles.h"

namespace {

const std::filesystem::path CONTENT = RIPOSTE_CONTENT_DIR;

class EditorShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path file = _folder.Path() / "level-2.json";
        std::filesystem::copy_file(CONTENT / "scenes" / "level-2.json", file);
        _editor = std::make_unique<LevelEditor>(CONTENT, file);
        _session = std::make_unique<EditorSession>(*_editor, _files, _out);
        engine::Engine& shell = Shell();
        _entered.emplace(shell.Context());
        engine::Screen::SetSize(1280, 720);
        auto& gui = shell.AddSystem<engine::gl::ImGuiImmediateGui>(
            (engine::gl::FontSet::FolderOf(CONTENT) / engine::gl::FontSet::REGULAR_FILE).string());
        shell.ActiveScene().Activate();
        engine::SceneObject& camera = shell.ActiveScene().CreateObject("Editor Camera");
        camera.GetTransform().SetPosition({0, 4, -12});
        camera.AddComponent<engine::Camera>();
        _shell = &shell.ActiveScene().CreateObject("Editor").AddComponent<EditorShell>();
        _shell->Link(*_editor, *_session, gui, camera.GetTransform(), {});
        Frame();
    }
    void TearDown() override {
        _shell = nullptr;
        _session.reset();
        _entered.reset();
        _editor.reset();
    }

    engine::Engine& Shell() { return _editor->Scene().GetEngine(); }
    engine::KeyboardMouseInput& Input() { return engine::KeyboardMouseInput::Of(Shell()); }
    void Frame() { Shell().Frame(1.0f / 60.0f); }
    engine::Vec2 OnScreen(engine::Vec3 world) { return _shell->Camera()->WorldToScreen(world).value(); }
    // Moves there, presses, moves by `by` in two steps, lets go: a frame each.
    void Drag(engine::Vec2 from, engine::Vec2 by) {
        Input().MouseMoveTo(from);
        Frame();
        Input().MouseButtonDown(engine::MouseButton::Left);
        Frame();
        Input().MouseMoveTo(from + by * 0.5f);
        Frame();
        Input().MouseMoveTo(from + by);
        Frame();
        Input().MouseButtonUp(engine::MouseButton::Left);
        Frame();
    }
    engine::Vec3 PositionOf(const std::string& path) { return _editor->Scene().Scene().Find(path)->GetTransform().LocalPosition(); }

    testing_support::MediaFolder _folder;
    engine::LocalFileSystem _files;
    std::ostringstream _out;
    std::unique_ptr<LevelEditor> _editor;
    std::unique_ptr<EditorSession> _session;
    std::optional<engine::EngineContext::Scope> _entered;
    EditorShell* _shell = nullptr;
};

TEST_F(EditorShellTest, DraggingAThingSelectsItAndMovesItByWholeGridSteps) {
    const engine::Vec3 wall = PositionOf("Room/Low Wall");
    // About 1.3 world units to the right at the wall's depth, as the camera sees it.
    const engine::Vec2 from = OnScreen(wall);
    const engine::Vec2 by = OnScreen(wall + engine::Vec3{1.3f, 0, 0}) - from;
    Drag(from, by);
    EXPECT_EQ(_editor->Selected(), "Room/Low Wall");
    const engine::Vec3 moved = PositionOf("Room/Low Wall");
    EXPECT_NEAR(moved.x, wall.x + 1.5f, 1e-4f);  // 1.3 is three half-unit steps, to the nearest
    EXPECT_NEAR(moved.y, wall.y, 1e-4f);         // 0.8, off the grid, stays as it was
    EXPECT_EQ(_editor->Document().UndoName(), "move Room/Low Wall");
    ASSERT_TRUE(_editor->Undo());
    EXPECT_FALSE(_editor->Document().Unsaved());
}

TEST_F(EditorShellTest, AThingPressedOffItsOriginIsHeldWhereItWasPressed) {
    // Pressed above its origin and dragged straight across: it moves across only, no jump up.
    const engine::Vec3 wall = PositionOf("Room/Low Wall");
    const engine::Vec2 from = OnScreen(wall + engine::Vec3{0, 0.3f, 0});
    const engine::Vec2 by = OnScreen(wall + engine::Vec3{1.3f, 0.3f, 0}) - from;
    Drag(from, by);
    ASSERT_EQ(_editor->Selected(), "Room/Low Wall");
    const engine::Vec3 moved = PositionOf("Room/Low Wall");
    EXPECT_NEAR(moved.x, wall.x + 1.5f, 1e-4f);
    EXPECT_NEAR(moved.y, wall.y, 1e-4f);
}

TEST_F(EditorShellTest, AClickOnlySelectsAndAPressOnAPanelIsThePanels) {
    Drag(OnScreen(PositionOf("Room/Low Wall")), {0, 0});
    EXPECT_EQ(_editor->Selected(), "Room/Low Wall");
    EXPECT_FALSE(_editor->Document().CanUndo()) << _editor->Document().UndoName();
    // The toolbar runs across the window's top: a drag from a bare part of it, with the level
    // behind it (the camera flown close), selects nothing in the level and moves nothing.
    Shell().ActiveScene().Find("Editor Camera")->GetTransform().SetPosition({0, 4, -12});
    const engine::Vec2 toolbar{1200, 705};
    ASSERT_TRUE(ObjectPicker::Pick(_editor->Scene().Scene(), _shell->Camera()->ScreenPointToRay(toolbar)));
    Drag(toolbar, {-300, -200});
    EXPECT_EQ(_editor->Selected(), "Room/Low Wall");
    EXPECT_FALSE(_editor->Document().CanUndo());
}

TEST_F(EditorShellTest, TheLevelIsFramedAboveThePanelsWhenTheWindowTurnsUpright) {
    // An upright phone: the panels share one box along the bottom, the level is seen above it.
    engine::Screen::SetSize(390, 844);
    Frame();
    Frame();  // the toolbar has wrapped to its rows: framed again for what it leaves
    const std::optional<engine::Bounds> level = LevelFraming::SeenBoundsOf(_editor->Scene().Scene());
    ASSERT_TRUE(level.has_value());
    const float panelsTop = std::round(844 * 0.42f) + 30;  // from the bottom: the box, the status line
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 point{corner & 1 ? level->Max().x : level->Min().x, corner & 2 ? level->Max().y : level->Min().y,
                                 corner & 4 ? level->Max().z : level->Min().z};
        const engine::Vec2 at = OnScreen(point);
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.x, 390);
        EXPECT_GT(at.y, panelsTop);
        EXPECT_LT(at.y, 844 - EditorShell::TOOLBAR_HEIGHT);
    }
    // Once framed, the camera is the designer's: more frames of the same window leave it, also
    // once the title says the level has unsaved changes.
    engine::Transform& camera = Shell().ActiveScene().Find("Editor Camera")->GetTransform();
    const engine::Vec3 flown = camera.Position() + engine::Vec3{1, 0, 0};
    camera.SetPosition(flown);
    ASSERT_TRUE(_editor->Move("Room/Low Wall", {-3, 0.8f, 0}));
    Frame();
    Frame();
    EXPECT_EQ(camera.Position(), flown);
}

TEST_F(EditorShellTest, AClickQuickerThanAFramePressesAButton) {
    ASSERT_TRUE(_editor->Move("Room/Low Wall", {-3, 0.8f, 0}));
    // The toolbar's Undo, pressed and let go between two frames (a tap, a scripted click).
    Input().MouseMoveTo({90, 699});
    Frame();
    Input().MouseButtonDown(engine::MouseButton::Left);
    Input().MouseButtonUp(engine::MouseButton::Left);
    Frame();
    Frame();
    EXPECT_FALSE(_editor->Document().CanUndo());
    EXPECT_TRUE(_editor->Document().CanRedo());
}

TEST_F(EditorShellTest, TheCornerHandleResizes) {
    ASSERT_TRUE(_editor->Select("Room/Low Wall"));
    Frame();
    const engine::Bounds box = ObjectPicker::BoundsOf(*_editor->SelectedObject());
    const engine::Vec3 corner = box.Max();
    const engine::Vec3 scale = _editor->SelectedObject()->GetTransform().LocalScale();
    // The corner pulled out to twice its distance from the centre in x.
    Drag(OnScreen(corner), OnScreen(corner + engine::Vec3{corner.x - box.center.x, 0, 0}) - OnScreen(corner));
    const engine::Vec3 resized = _editor->Scene().Scene().Find("Room/Low Wall")->GetTransform().LocalScale();
    EXPECT_NEAR(resized.x, scale.x * 2, _editor->Grid());
    EXPECT_NEAR(resized.z, scale.z, 1e-4f);
    EXPECT_EQ(_editor->Document().UndoName(), "resize Room/Low Wall");
}

}  // namespace

namespace {

// Where the camera's ray through `at` meets the level's plane (z = 0).
engine::Vec3 OnPlane(const engine::CameraProjection& camera, engine::Vec2 at) {
    const engine::ScreenRay ray = camera.ScreenPointToRay(at);
    return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
}

TEST_F(EditorShellTest, TwoFingersKeepThePointOfTheLevelUnderThemAsTheyPanAndPinch) {
    const engine::Vec2 midpoint{640, 360};
    struct Case {
        const char* what;
        engine::Vec2 pan;
        float zoom;
    };
    const Case cases[] = {{"a pan right and up", {120, 60}, 1.0f}, {"parting", {0, 0}, 1.5f}, {"closing", {0, 0}, 0.6f}};
    for (const Case& c : cases) {
        engine::Transform& camera = Shell().ActiveScene().Find("Editor Camera")->GetTransform();
        camera.SetPosition({0, 4, -12});
        const engine::Vec3 held = OnPlane(*_shell->Camera(), midpoint);
        const float before = (held - camera.Position()).Magnitude();
        _shell->Steer(c.pan, c.zoom);
        const engine::Vec2 now = OnScreen(held);
        // A pan keeps the held point under the moved midpoint where the camera faces the plane;
        // a pinch keeps the point under the midpoint and changes its distance by the ratio.
        EXPECT_NEAR(now.x, midpoint.x + c.pan.x, 2.0f) << c.what;
        EXPECT_NEAR(now.y, midpoint.y + c.pan.y, 2.0f) << c.what;
        EXPECT_NEAR((held - camera.Position()).Magnitude(), before / c.zoom, 0.05f * before) << c.what;
    }
}

}  // namespace
