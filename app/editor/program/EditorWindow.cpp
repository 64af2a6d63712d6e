/*
 * Runs the editor in a window, taking turns between editing and trying the level. Each turn an
 * EditingLoop runs until it ends with a request; a request to play has the session build a
 * PlayedLevel, which then runs in the same window until Escape, its frame limit or the closing of
 * the window. The view and the session live through all turns, while the loop and its host are
 * made anew for each. Frame counts and scripts carry over between turns, and the loop ends on a
 * request to leave, at the end of a scripted run, or on closing with nothing unsaved.
 */
#include "editor/program/EditorWindow.h"

#include <iostream>

#include <imgui.h>

#include "GameSession.h"
#include "WindowRun.h"
#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "editor/PlayedLevel.h"
#include "editor/window/EditingLoop.h"
#include "editor/window/EditingView.h"
#include "editor/window/EditorShell.h"
#include "Support/FreeLookCamera.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/host/HostLoop.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/host/sdl/ToolWindowHost.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/GlUiBatch.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/GuideOverlayDrawer.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/render/gl/ui/ImGuiLayer.h"
#include "engine/render/gl/ui/UiDrawList.h"
#include "engine/ui/IImmediateGui.h"
#include "engine/ui/Screen.h"

namespace {

// While a level is tried: says how to stop, over the game (a panel of the game's own GUI, drawn
// with the frame's other panels).
class StopHintLayer : public engine::gl::IDrawLayer {
public:
    explicit StopHintLayer(engine::Engine& engine) : _engine(engine) {}
    void Draw(const engine::gl::FrameInfo&) override {
        // The text is drawn with ImGui calls, so under another kind of GUI there is no hint.
        auto* gui = dynamic_cast<engine::gl::ImGuiImmediateGui*>(&engine::IImmediateGui::Of(_engine));
        if (!gui) return;
        const float width = static_cast<float>(engine::Screen::Width());
        // On a screen 400 wide the panel is placed at x 200, 8 from the top, and its text wraps at
        // 360. The width is captured by value.
        gui->Panel("stop", {width * 0.5f, 8.0f}, {0.5f, 0.0f}, [width] {
            ImGui::PushTextWrapPos(width - 40.0f);  // within a phone's width too
            ImGui::TextUnformatted("Trying the level - Esc stops and goes back to editing");
            ImGui::PopTextWrapPos();
        });
    }

private:
    engine::Engine& _engine;
};

// Around the played window's host: ends the loop on Escape, or when the window is closed, and
// shows the hint while it plays.
class PlayedHost : public engine::IHost {
public:
    PlayedHost(engine::sdl::WindowHost& inner, engine::Engine& engine) : _inner(inner), _engine(engine), _hint(engine) {
        // The hint is added to the window's own host, which draws it with its other layers; this
        // class only wraps the loop's calls.
        inner.AddLayer(_hint);
    }
    void CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) override { _inner.CollectInput(frame, events); }
    float FrameTime(std::int64_t frame) override { return _inner.FrameTime(frame); }
    bool EndFrame() override {
        // The inner host ends its frame first, whatever the keys say. Only its answer sets
        // _closed: Escape also ends the loop but leaves _closed false, which is how Play tells a
        // stopped try from a closed window.
        const bool going = _inner.EndFrame();
        _closed = !going;
        return going && !engine::KeyboardMouseInput::Of(_engine).GetKeyDownForGui(engine::KeyCode::Escape);
    }
    bool Closed() const { return _closed; }

private:
    engine::IHost& _inner;
    engine::Engine& _engine;
    StopHintLayer _hint;  // the window's host is taken apart after this one: it never draws it gone
    bool _closed = false;
};

}  // namespace

EditorWindow::EditorWindow(std::unique_ptr<WindowRun> window) : _window(std::move(window)) {}
EditorWindow::~EditorWindow() = default;

std::unique_ptr<EditorWindow> EditorWindow::Open(std::optional<std::pair<int, int>> windowSize) {
    std::unique_ptr<WindowRun> window = WindowRun::Open(windowSize);
    // Null is passed on, and the caller then goes on without a window.
    if (!window) return nullptr;
    return std::unique_ptr<EditorWindow>(new EditorWindow(std::move(window)));
}

bool EditorWindow::Play(EditorSession& session, std::optional<std::int64_t> frames, const std::string& screenshot) {
    // The session must hold a level already: this is called only after EditorSession::Play has
    // succeeded.
    PlayedLevel& played = *session.Played();
    GameSession::Window window(_window->Window(), _window->Renderer());
    PlayedHost* stopping = nullptr;  // the session's, until the try is stopped
    // The wrapper is made from inside the run, once the window's host exists. It captures locals
    // by reference, which works because RunInWindow below returns before they go.
    window.around = [&stopping, &played](engine::sdl::WindowHost& host) {
        auto around = std::make_unique<PlayedHost>(host, played.GetEngine());
        stopping = around.get();
        return GameSession::OuterHost{std::move(around), nullptr};
    };
    // Taken at the last frame of the try, so a try without a frame limit has no screenshot.
    if (frames && !screenshot.empty()) window.screenshot = std::pair(screenshot, *frames);
    played.RunInWindow(std::move(window), frames);
    // True while the window is still open, whether the try ended on Escape or at its frame limit.
    // The pointer is read here, before the caller stops the session and the wrapper goes with it.
    return !(stopping && stopping->Closed());
}

EditorWindow::Result EditorWindow::Run(LevelEditor& editor, EditorSession& session, std::vector<EditorCommand> script,
                                       engine::InputScript pointers, const Options& options) {
    Result result;
    engine::Engine& shell = editor.Scene().GetEngine();
    // Makes the editor's context the current one for this method. A played level has an engine and
    // a context of its own.
    const engine::EngineContext::Scope entered(shell.Context());
    EditingView view(editor, session, _window->Window().Dialect(), std::move(script));
    EditorShell& editing = view.Shell();

    // Empty means no limit. Otherwise it holds the editing frames still to run, over all turns.
    std::optional<std::int64_t> frames = options.framesGiven ? std::optional(options.frames) : std::nullopt;
    bool leaving = false;
    while (!leaving) {
        EditingLoop loop(editor, view, _window->Window(), _window->Renderer());
        engine::sdl::ToolWindowHost& host = loop.Host();
        // After the last frame of the run: the frames still to run, counted from the editor clock's.
        if (options.screenshot && frames) host.RequestScreenshot(*options.screenshot, engine::Time::FrameCount() + *frames);
        // Exchanged for an empty script, so that the pointer script plays in the first turn only
        // and doesn't start again after a try.
        host.SetScript(std::exchange(pointers, engine::InputScript{}));
        const std::int64_t ran = loop.Run(frames);
        const EditorShell::Request request = loop.Request();
        // Of 100 frames, a turn that ran 40 leaves 60. Frames of a try aren't taken off: they have
        // their own limit in PlayFrames.
        if (frames) *frames = std::max<std::int64_t>(0, *frames - ran);
        // Judged only once the last frame has run, since the screenshot isn't due before. The
        // result is kept, not returned, so a script problem found below comes first.
        if (options.screenshot && frames && *frames == 0 && !host.ScreenshotTaken()) {
            result = {ExitStatus::WriteFailed,
                      "the screenshot couldn't be saved to \"" + *options.screenshot + "\": " + host.ScreenshotError()};
        }
        const bool scripted = options.framesGiven;
        if (!editing.ScriptProblem().empty()) return {ExitStatus::BadInput, editing.ScriptProblem()};
        if (!host.ScriptProblem().empty()) return {ExitStatus::BadInput, host.ScriptProblem()};
        if (request == EditorShell::Request::Play || request == EditorShell::Request::PlayWithBot) {
            std::string problem;
            // A level that can't be played is no reason to leave: the reason is printed and
            // editing goes on.
            if (!session.Play(request == EditorShell::Request::PlayWithBot, problem)) {
                std::cerr << "riposte: " << problem << "\n";
                continue;
            }
            // A scripted screenshot of the editor has one of the try beside it: editor-play.png.
            std::string shot;
            if (options.screenshot && editing.PlayFrames()) {
                const std::filesystem::path file = *options.screenshot;
                shot = (file.parent_path() / (file.stem().string() + "-play" + file.extension().string())).string();
            }
            const bool open = Play(session, editing.PlayFrames(), shot);
            std::cout << "editor: " << (open ? "stopped: editing" : "the window was closed while playing") << "\n";
            // Drops the played level only after Play has read what it needs from it. If the window
            // was closed during the try, control goes on to the tests below, as if it had been
            // closed while editing.
            session.Stop();
            if (open) continue;
        }
        // These end the run without a question. A run with a frame count has nobody to answer one,
        // and would otherwise wait on it.
        if (request == EditorShell::Request::Leave || scripted || (frames && *frames == 0)) break;
        // Closed: leaving asks when something would be lost.
        if (editor.Document().Unsaved()) {
            // The question is shown by the editor itself, so another turn of the loop is needed to
            // draw it and take the answer.
            editing.AskToLeave();
            continue;
        }
        leaving = true;
    }
    // Reached by every way out of the loop except a script problem, so that unsaved changes are
    // told even when no question was asked.
    if (editor.Document().Unsaved())
        std::cerr << "riposte: left the editor with unsaved changes to \"" << editor.Document().File().string() << "\"\n";
    return result;
}
