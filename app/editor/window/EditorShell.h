#pragma once
// The editor in its window, as a component of the editor engine's own scene: each frame it puts
// the level's main camera where the free-look camera is, turns presses in the level into a
// selection or a drag of a handle (snapped to the grid when that is on), answers the shortcuts,
// runs a scripted command, and draws the panels (toolbar, hierarchy, palette, inspector, status)
// in the GUI pass and the handles in the guides.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorScript.h"
#include "editor/HandleDrag.h"
#include "editor/LevelFraming.h"
#include "engine/core/Component.h"
#include "engine/render/CameraProjection.h"

class EditorSession;
class LevelEditor;

namespace engine {
class Guides;
class Transform;
}  // namespace engine

namespace engine::gl {
class ImGuiImmediateGui;
}

class EditorShell : public engine::Component {
public:
    enum class Request { None, Play, PlayWithBot, Leave };
    static constexpr float TOOLBAR_HEIGHT = 44.0f;  // one row of the toolbar; a narrow window wraps it to more

    void Link(LevelEditor& editor, EditorSession& session, engine::gl::ImGuiImmediateGui& gui, engine::Transform& camera,
              std::vector<EditorCommand> script);

    // What the window loop is asked to do, taken once.
    Request TakeRequest();
    // Off, the toolbar has no Play and Bot: where the loop cannot try the level (the page, for now).
    void SetTriesOffered(bool offered) { _triesOffered = offered; }
    // Where the level's file lives outside the loop's reach (the page): the toolbar offers
    // Download (the level as a file to keep) and Open (a level from a file), which call these.
    void SetFileActions(std::function<void()> download, std::function<void()> open) {
        _download = std::move(download);
        _open = std::move(open);
    }
    // Two fingers on the level: `pan` (window units, y up) slides the view with them, `zoom`
    // (their spread now over before) brings the level nearer as they part.
    void Steer(engine::Vec2 pan, float zoom);
    // Shows the question whether to save before leaving; the answer comes as Request::Leave.
    void AskToLeave() { _asking = true; }
    // The first scripted command refused, with its reason; empty when none.
    const std::string& ScriptProblem() const { return _scriptProblem; }
    bool ScriptDone() const { return _nextCommand >= _script.size(); }
    // The frames a scripted play runs in the window; none: until it is stopped.
    std::optional<std::int64_t> PlayFrames() const { return _playFrames; }
    // The camera the level is seen through now, at the screen's size.
    std::optional<engine::CameraProjection> Camera() const;
    // The selection's box and its handles, the grid round it, the route of a selected enemy and
    // the marks of entries in fault.
    void DrawHandles(engine::Guides& guides);

protected:
    void OnFrame() override;
    void OnGui() override;

private:
    // Frames the whole level in the part of the window the panels leave free, when that part has
    // changed since it was last framed.
    void FrameLevel();
    void PutCameraAt(engine::Vec3 position);
    void HandlePointer();
    void HandleKeys();
    void RunScript();
    // Where the handles of the selection are: its box's centre (move) and top-right corner (resize).
    bool HandlesOfSelection(engine::Vec3& center, engine::Vec3& corner) const;
    void DrawToolbar();
    void DrawHierarchy();
    void DrawPalette();
    void DrawLeaveQuestion();

    LevelEditor* _editor = nullptr;
    EditorSession* _session = nullptr;
    engine::gl::ImGuiImmediateGui* _gui = nullptr;
    engine::Transform* _camera = nullptr;
    std::vector<EditorCommand> _script;
    std::size_t _nextCommand = 0;
    std::string _scriptProblem;
    std::optional<std::int64_t> _playFrames;
    std::optional<HandleDrag> _drag;
    std::string _dragged;     // the path of the object being dragged
    engine::Vec2 _pressedAt;  // where the press that began it was
    Request _request = Request::None;
    bool _asking = false;
    bool _triesOffered = true;
    std::function<void()> _download;  // none where the level's file is at hand (the window)
    std::function<void()> _open;
    std::string _placing;                       // the palette entry chosen; placed at the view's centre
    float _toolbarHeight = TOOLBAR_HEIGHT;      // as tall as its rows were last drawn
    std::optional<engine::GuiRect> _framedFor;  // the free part the camera was last framed for
};
