/*
 * Runs the level editor from the command line's options to an exit status. The content folder and
 * both scripts are checked before the editor is made, so bad input ends the run before a scene is
 * opened. One LevelEditor and one EditorSession then serve either way of running: the window if
 * one is wanted and can be opened, else the edit script without one.
 */
#include "editor/program/EditorRun.h"

#include <iostream>
#include <memory>
#include <optional>

#include "ContentFolder.h"
#include "WindowRun.h"
#include "editor/EditorScript.h"
#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "editor/program/EditorWindow.h"
#include "engine/content/ContentError.h"
#include "engine/platform/Executable.h"
#include "engine/platform/LocalFileSystem.h"
#include "engine/host/PointerScript.h"
#include "engine/platform/TextFile.h"

namespace {

// Gives the status back, so that a caller can report and return in one statement.
ExitStatus Fail(ExitStatus status, const std::string& reason) {
    std::cerr << "riposte: " << reason << "\n";
    return status;
}

}  // namespace

ExitStatus EditorRun::Run() {
    std::filesystem::path content;
    if (_options.content) {
        content = *_options.content;
        std::error_code ec;
        // The overload with an error code doesn't throw: a path that can't be examined counts as
        // no folder.
        if (!std::filesystem::is_directory(content, ec))
            return Fail(ExitStatus::BadInput, "the content folder \"" + content.string() + "\" is not a folder");
    } else if (auto found = ContentFolder::Find(engine::Executable::Location(_argv0.c_str()))) {
        content = *found;
    } else {
        return Fail(ExitStatus::BadInput, "can't find the content folder; give --content DIR");
    }
    std::vector<EditorCommand> commands;
    if (_options.editScript) {
        std::string text, error;
        if (!engine::TextFile::Read(*_options.editScript, text, error)) {
            return Fail(ExitStatus::BadInput, "can't read the editor script \"" + *_options.editScript + "\": " + error);
        }
        try {
            commands = EditorScript::Parse(text, *_options.editScript);
        } catch (const std::runtime_error& e) {
            return Fail(ExitStatus::BadInput, e.what());
        }
    }
    // Stays empty without --script; the window gets it either way.
    engine::InputScript pointerScript;
    if (_options.script) {
        std::string text, error;
        if (!engine::TextFile::Read(*_options.script, text, error)) {
            return Fail(ExitStatus::BadInput, "can't read the script \"" + *_options.script + "\": " + error);
        }
        try {
            pointerScript = engine::PointerScript::ParseInput(text, *_options.script);
        } catch (const engine::ScriptError& e) {
            return Fail(ExitStatus::BadInput, e.what());
        }
    }
    // With no scene named, the editor starts on a new level under a file name that is still free.
    const std::filesystem::path sceneFile =
        _options.editScene ? std::filesystem::path(*_options.editScene) : LevelEditor::FreeNewLevelFile(content);
    std::unique_ptr<LevelEditor> editor;
    // The two failures end in different statuses: faulty content is told apart from other reasons
    // why the editor can't be made.
    try {
        editor = std::make_unique<LevelEditor>(content, sceneFile);
    } catch (const engine::ContentError& e) {
        return Fail(ExitStatus::BadContent, e.what());
    } catch (const std::runtime_error& e) {
        return Fail(ExitStatus::BadInput, e.what());
    }
    if (!editor->Scene().Sound()) {
        // Opened all the same: the designer fixes it here, the marks show where.
        for (const auto& finding : editor->Scene().Findings()) std::cerr << "riposte: " << finding.Text() << "\n";
    }
    // Declared before the session that is given it, and so destroyed after it.
    engine::LocalFileSystem files;
    EditorSession session(*editor, files, std::cout);

    // When a window is wanted but none opens, control falls through to the headless part below.
    if (WindowRun::Wanted(_options)) {
        if (std::unique_ptr<EditorWindow> window = EditorWindow::Open(_options.windowSize)) {
            const EditorWindow::Result result = window->Run(*editor, session, commands, std::move(pointerScript), _options);
            if (!result.problem.empty()) return Fail(result.status, result.problem);
            return ExitStatus::Success;
        }
    }
    // Without a window the edit script is the only source of commands, so there would be nothing
    // to do. A pointer script can't stand in for it, as it needs a window to play into.
    if (!_options.editScript) return Fail(ExitStatus::Usage, "the editor needs a window; headless, give it --edit-script FILE");
    if (_options.script)
        return Fail(ExitStatus::Usage, "--script plays into the editor's window; headless, give the editor --edit-script FILE");
    const std::string problem = session.Run(commands);
    // Worked out in any case, but it counts only when there is a problem. A failed write gets its
    // own status, so that a calling script can tell it from a bad command.
    const ExitStatus failed = session.WriteFailed() ? ExitStatus::WriteFailed : ExitStatus::BadInput;
    // Called only for its message: the status is returned below, after the note on unsaved
    // changes.
    if (!problem.empty()) Fail(failed, problem);
    // Nothing is saved but what the script saved: said, so that a forgotten save is no surprise.
    if (editor->Document().Unsaved())
        std::cerr << "riposte: the editor script ended with unsaved changes to \"" << sceneFile.string() << "\"\n";
    return problem.empty() ? ExitStatus::Success : failed;
}
