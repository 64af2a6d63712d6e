/*
 * Runs one stretch of editing: joins the view's layers, typed text and touch steering to a window
 * host, then steps frames until the host ends, a close is asked or the editor makes a request.
 */
#include "editor/window/EditingLoop.h"

#include "editor/LevelEditor.h"
#include "editor/window/EditingView.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"

EditingLoop::EditingLoop(LevelEditor& editor, EditingView& view, engine::sdl::SdlWindow& window, engine::gl::SceneRenderer& renderer)
    : _shell(editor.Scene().GetEngine()),
      _host(
          _shell, [&editor]() -> engine::Scene& { return editor.Scene().Scene(); }, window, renderer),
      _ending(_host, view.Shell()),
      _loop(_shell, _ending) {
    engine::Application::Of(_shell).SetHost(_host);
    for (engine::gl::IDrawLayer* layer : view.Layers()) _host.AddLayer(*layer);
    engine::gl::ImGuiImmediateGui& gui = view.Gui();
    _host.SetTextSink([&gui](std::string_view text) { gui.TypeText(text); });
    EditorShell& shell = view.Shell();
    _host.SetSteerSink([&shell](engine::sdl::ToolTouchFeed::Steer steer) { shell.Steer(steer.pan, steer.zoom); });
}

// This body runs before the members are destroyed, so the application lets go of _host while it
// still exists.
EditingLoop::~EditingLoop() { engine::Application::Of(_shell).ResetHost(); }

bool EditingLoop::Step() { return _loop.Step(); }

bool EditingLoop::Ending::EndFrame() {
    // Taken before the other checks, which can stop early: the request is recorded, and cleared in
    // the shell, even on a frame that a close ends.
    request = shell.TakeRequest();
    return inner.EndFrame() && !inner.CloseAsked() && request == EditorShell::Request::None;
}
