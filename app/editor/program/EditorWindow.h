#pragma once
// The level editor's window: the level drawn through the editor's free-look camera with the
// guides and handles over it and the panels on top; Play and Bot run the level as it is in a
// second engine in the same window until Escape (or closing the window) stops it, and editing
// goes on as it was; closing with unsaved changes asks first.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ExitStatus.h"
#include "Options.h"
#include "editor/EditorScript.h"
#include "engine/host/PointerScript.h"

class EditorSession;
class LevelEditor;
class WindowRun;

class EditorWindow {
public:
    struct Result {
        ExitStatus status = ExitStatus::Success;
        std::string problem;  // empty when all went well
    };

    // Null when no window can be had (why is on standard error).
    static std::unique_ptr<EditorWindow> Open(std::optional<std::pair<int, int>> windowSize);
    ~EditorWindow();

    // Edits until the window is left. `script` runs one command a frame from the first, and
    // `pointers` plays its pointer and key lines into the first stretch of editing (until a try
    // of the level); with --frames the window closes after that many editing frames (a
    // screenshot after the last), without asking.
    Result Run(LevelEditor& editor, EditorSession& session, std::vector<EditorCommand> script, engine::InputScript pointers,
               const Options& options);

private:
    explicit EditorWindow(std::unique_ptr<WindowRun> window);
    // Plays the session's level in the window until it is stopped or `frames` have run (a
    // screenshot after the last, when named); false when the window was closed.
    bool Play(EditorSession& session, std::optional<std::int64_t> frames, const std::string& screenshot);

    std::unique_ptr<WindowRun> _window;
};
