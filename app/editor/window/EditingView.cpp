/*
 * Builds what is seen while editing from two scenes: the edited level, and the engine's active
 * scene, which holds the editor's camera and the EditorShell component. The constructor places the
 * camera, links the shell to it, then makes the guides layer, which calls back into the shell for
 * its handles, and the panels layer, which draws the gui. The view owns both layers but keeps only
 * plain pointers to the gui and the shell.
 */
#include "editor/window/EditingView.h"

#include "Support/FreeLookCamera.h"
#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "editor/window/EditorShell.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/GlUiBatch.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/GuideOverlayDrawer.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/render/gl/ui/ImGuiLayer.h"
#include "engine/render/gl/ui/UiDrawList.h"
#include "engine/ui/Screen.h"

namespace {

constexpr float PULL_BACK = 7.0f;  // world units behind the level's camera

// The level's guides and the editor's handles, seen through the editor's camera.
class EditedGuidesLayer : public engine::gl::IDrawLayer {
public:
    EditedGuidesLayer(LevelEditor& editor, engine::Engine& shell, EditorShell& handles, engine::gl::GlslDialect dialect)
        : _editor(editor), _shell(shell), _atlas(16), _batch(dialect) {
        _drawer.SetVisible(true);
        _drawer.SetToolGuides([&handles](engine::Guides& guides) { handles.DrawHandles(guides); });
    }
    void Draw(const engine::gl::FrameInfo& frame) override {
        const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
        const engine::Vec2 drawable{static_cast<float>(frame.width), static_cast<float>(frame.height)};
        // The guides come from the edited level but the camera from the shell's active scene: the
        // level's own camera is not the one looked through.
        _drawer.Build(_editor.Scene().Scene(), engine::Camera::Main(_shell.ActiveScene()), screen, drawable, _atlas.WhiteUv(), _list);
        _batch.Draw(_list, _atlas, frame.width, frame.height);
    }

private:
    LevelEditor& _editor;
    engine::Engine& _shell;
    engine::gl::GuideOverlayDrawer _drawer;
    engine::gl::GlyphAtlas _atlas;
    engine::gl::UiDrawList _list;
    engine::gl::GlUiBatch _batch;
};

}  // namespace

EditingView::EditingView(LevelEditor& editor, EditorSession& session, engine::gl::GlslDialect dialect, std::vector<EditorCommand> script) {
    engine::Engine& shell = editor.Scene().GetEngine();
    const std::filesystem::path contentFolder = editor.Scene().ContentFolder();
    _gui = &shell.AddSystem<engine::gl::ImGuiImmediateGui>(
        (engine::gl::FontSet::FolderOf(contentFolder) / engine::gl::FontSet::REGULAR_FILE).string());
    // The editor's own scene: its camera, flown as the free-look camera flies, and the editor.
    shell.ActiveScene().Activate();
    engine::SceneObject& cameraObject = shell.ActiveScene().CreateObject("Editor Camera");
    // Looking as the level's own camera looks, when it has one the editor can find, from farther
    // back; the shell then frames the whole level in what the panels leave free.
    cameraObject.GetTransform().SetPosition({0, 4, -18});
    // The first main camera found wins. With none, the new camera keeps the position set above and
    // its initial rotation, which the shell's framing also keeps, as it changes the position only.
    for (const auto& object : editor.Scene().Scene().Objects()) {
        if (const auto* camera = object->GetComponent<engine::Camera>(); camera && camera->IsMain()) {
            cameraObject.GetTransform().SetRotation(object->GetTransform().Rotation());
            // Backwards along the line of sight: a level camera at z = -10 looking along +z puts
            // this one at z = -17.
            cameraObject.GetTransform().SetPosition(object->GetTransform().Position() - object->GetTransform().Forward() * PULL_BACK);
            break;
        }
    }
    // The shell looks up both components through this object's transform: the camera for its
    // projection, the free-look one to restart it after moving the camera.
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<Support::FreeLookCamera>();
    _shell = &shell.ActiveScene().CreateObject("Editor").AddComponent<EditorShell>();
    _shell->Link(editor, session, *_gui, cameraObject.GetTransform(), std::move(script));
    _guides = std::make_unique<EditedGuidesLayer>(editor, shell, *_shell, dialect);
    _panels = std::make_unique<engine::gl::ImGuiLayer>(*_gui, dialect);
}

// Defined here, where the layer types are complete: the header only declares them, and unique_ptr
// needs the full type to delete.
EditingView::~EditingView() = default;

std::vector<engine::gl::IDrawLayer*> EditingView::Layers() { return {_guides.get(), _panels.get()}; }
