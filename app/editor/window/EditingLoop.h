#pragma once
// One stretch of editing in a window: the tool window's host draws the editing view, one frame a
// call to Step, until the window is asked to close or the editor asks for something (a try of
// the level, leaving). The window's program calls Step in a loop of its own; the page calls it
// once per animation frame, since a browser page must never block.
#include <cstdint>
#include <optional>

#include "editor/window/EditorShell.h"
#include "engine/host/HostLoop.h"
#include "engine/host/sdl/ToolWindowHost.h"

class EditingView;
class LevelEditor;

namespace engine::sdl {
class SdlWindow;
}

namespace engine::gl {
class SceneRenderer;
}

class EditingLoop {
public:
    // With the editing engine's context current; the loop is the engine's application host
    // until it is taken apart.
    EditingLoop(LevelEditor& editor, EditingView& view, engine::sdl::SdlWindow& window, engine::gl::SceneRenderer& renderer);
    ~EditingLoop();
    EditingLoop(const EditingLoop&) = delete;
    EditingLoop& operator=(const EditingLoop&) = delete;

    // The window's host, for a script, a screenshot or pacing to be set before the first frame.
    engine::sdl::ToolWindowHost& Host() { return _host; }
    // One frame; false once the stretch has ended (then Request and Host().CloseAsked() say why).
    bool Step();
    // Frames until `frames` have run (no limit when empty) or the stretch ends; the number run.
    std::int64_t Run(std::optional<std::int64_t> frames) { return _loop.Run(frames); }
    // What the editor asked for on the frame that ended the stretch.
    EditorShell::Request Request() const { return _ending.request; }

private:
    // Around the window's host: the frame ends the stretch on a close or a request.
    struct Ending : engine::IHost {
        Ending(engine::sdl::ToolWindowHost& inner, EditorShell& shell) : inner(inner), shell(shell) {}
        void CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) override { inner.CollectInput(frame, events); }
        float FrameTime(std::int64_t frame) override { return inner.FrameTime(frame); }
        bool EndFrame() override;
        engine::sdl::ToolWindowHost& inner;
        EditorShell& shell;
        EditorShell::Request request = EditorShell::Request::None;
    };

    engine::Engine& _shell;
    engine::sdl::ToolWindowHost _host;
    Ending _ending;
    engine::HostLoop _loop;
};
