#pragma once
// The windowed part of a run: opens the window before the game is made (so that a run that gets
// none can be told apart from the start, and keeps its record as a headless run does), draws
// the scene the run has loaded, takes the screenshot and writes the recording the command line
// asks for. When no window can be opened it says why in one line, and the caller runs headless.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Options.h"
#include "engine/host/PointerScript.h"

namespace engine {
class Engine;
class OutputFile;
}  // namespace engine

namespace engine::sdl {
class SdlWindow;
}  // namespace engine::sdl

namespace engine::gl {
class SceneRenderer;
}  // namespace engine::gl

class ContentReload;

class WindowRun {
public:
    struct Result {
        std::string problem;         // a screenshot or recording that could not be written
        std::string scriptProblem;   // the script line whose click found nothing, and why
        int levelsWon = 0;           // level ends seen, by outcome
        int levelsLost = 0;
    };

    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Whether the run should try a window at all: not when asked for headless, nor without a
    // display (which it then says on standard error).
    static bool Wanted(const Options& options);
    // The window with its drawing ready; null when it can't be had (why is on standard error).
    // `windowSize` in pixels; the window's default size when empty.
    static std::unique_ptr<WindowRun> Open(std::optional<std::pair<int, int>> windowSize = std::nullopt);
    // Makes `file` for the recording of the window's input; false with the system's reason.
    bool OpenRecording(const std::filesystem::path& file, std::string& error);
    // Plays the engine's loaded scene in the window until it is closed or `frames` have run (no
    // limit when empty), or the level ends asked for are reached. `contentFolder` is what the
    // engine plays; its text faces come from there. A save in the content folder, F5 and the
    // script's reload lines reload through `reload`; its errors show over the game.
    Result Play(engine::Engine& engine, const Options& options, const std::filesystem::path& contentFolder, engine::InputScript script,
                std::optional<std::int64_t> frames, ContentReload& reload);

private:
    WindowRun();

    std::unique_ptr<engine::sdl::SdlWindow> _window;
    std::unique_ptr<engine::gl::SceneRenderer> _renderer;  // goes before the window: it needs its context
    std::unique_ptr<engine::OutputFile> _recording;
    std::filesystem::path _recordingFile;
};
