#pragma once
// The windowed part of a run: opens the window before the game is made (so that a run that gets
// none can be told apart from the start, and keeps its record as a headless run does), gives the
// game session the window with its drawing, the controller's rumble and the sound device, and
// after the run says whether the screenshot and the recording the command line asked for were
// written. When no window can be opened it says why in one line, and the caller runs headless.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "GameSession.h"
#include "Options.h"

namespace engine {
class OutputFile;
}  // namespace engine

namespace engine::sdl {
class InputRecorder;
class SdlWindow;
}  // namespace engine::sdl

namespace engine::gl {
class SceneRenderer;
}  // namespace engine::gl

class WindowRun {
public:
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Whether the run should try a window at all: not when asked for headless, nor without a
    // display (which it then says on standard error).
    static bool Wanted(const Options& options);
    // The window with its drawing ready; null when it can't be had (why is on standard error).
    // `windowSize` in pixels; the window's default size when empty.
    static std::unique_ptr<WindowRun> Open(std::optional<std::pair<int, int>> windowSize = std::nullopt);
    // The window and its scene drawing, for a run that draws in its own way (the level editor).
    engine::sdl::SdlWindow& Window() { return *_window; }
    engine::gl::SceneRenderer& Renderer() { return *_renderer; }
    // Makes `file` for the recording of the window's input; false with the system's reason.
    bool OpenRecording(const std::filesystem::path& file, std::string& error);
    // What a session plays this window with: the window and its drawing, the controller's
    // rumble, the sound device, and the screenshot and recording `options` ask for.
    GameSession::Devices Devices(const Options& options);
    // After the session's run, before it finishes: closes the recording, and says what the window
    // was asked to write and could not (the screenshot, the recording); empty when all was written.
    std::string CloseOutputs(const GameSession& session, const Options& options);

private:
    WindowRun();

    std::unique_ptr<engine::sdl::SdlWindow> _window;
    std::unique_ptr<engine::gl::SceneRenderer> _renderer;  // goes before the window: it needs its context
    std::unique_ptr<engine::OutputFile> _recording;
    std::unique_ptr<engine::sdl::InputRecorder> _recorder;  // writes into _recording
    std::filesystem::path _recordingFile;
};
