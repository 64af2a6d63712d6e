#pragma once
// Runs editor commands (EditorScript) on a level editor, and the level they play: what a headless
// `riposte --edit` does with --edit-script, and what the window's toolbar buttons call. Each
// command says what it did in one line to `out`; a command that is refused stops the script
// with its line and the reason.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/EditorScript.h"
#include "editor/LevelEditor.h"
#include "editor/PlayedLevel.h"
#include "engine/render/CameraProjection.h"

namespace engine {
class IFileSystem;
}

class EditorSession {
public:
    EditorSession(LevelEditor& editor, engine::IFileSystem& files, std::ostream& out) : _editor(editor), _files(files), _out(out) {}

    engine::IFileSystem& Files() { return _files; }
    // Whether a save of the script failed: a write lost, not a command refused.
    bool WriteFailed() const { return _writeFailed; }
    // The camera a click command looks through (the window's editor camera, or a fixed one headless).
    void SetCamera(const engine::CameraProjection& camera) { _camera = camera; }

    // Runs the commands in order; the problem of the first that is refused ("file:3: why"), or
    // empty when all ran.
    std::string Run(const std::vector<EditorCommand>& commands);
    // One command; false with `problem` when refused.
    bool Do(const EditorCommand& command, std::string& problem);

    // Play from the current text / stop back to editing (nothing of the editing state changes).
    bool Play(bool bot, std::string& problem);
    void Stop();
    PlayedLevel* Played() { return _played.get(); }

    // The editing state in one line: the text's digest, the selection, unsaved changes, the undo
    // depth. Equal lines, equal states.
    std::string State() const;

private:
    LevelEditor& _editor;
    engine::IFileSystem& _files;
    std::ostream& _out;
    std::unique_ptr<PlayedLevel> _played;
    bool _writeFailed = false;
    engine::CameraProjection _camera{{0, 4, -18}, engine::Quat::Identity(), 60, 0.3f, {1280, 720}};
};
