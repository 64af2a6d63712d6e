/*
 * Runs the level editor inside a web page, on a level file in the browser's storage. Start must
 * succeed before the other calls: it builds the editor, session, window, renderer and view in that
 * order, each resting on earlier ones. Frame then steps an editing loop once per call. Download
 * and Open are reached from the shell's toolbar, and an opened file comes back through Opened,
 * which replaces the level or tells why it couldn't.
 */
#include "WebEditor.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "WebGame.h"
#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "editor/window/EditingLoop.h"
#include "editor/window/EditingView.h"
#include "editor/window/EditorShell.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/content/SceneFileReader.h"
#include "engine/host/web/BrowserFiles.h"
#include "engine/host/web/BrowserStorage.h"
#include "engine/platform/TextFile.h"
#include "engine/render/gl/SceneRenderer.h"

#include <nlohmann/json.hpp>

// The path is ignored because Persist takes none: the storage is copied out as a whole.
WebEditor::WebEditor()
    : _files(engine::LocalFileSystem::Instance(), [](const std::filesystem::path&) { engine::web::BrowserStorage::Persist(); }) {}

// Defined here, where the types are complete; the header only declares them, and unique_ptr can't
// delete an incomplete type.
WebEditor::~WebEditor() = default;

bool WebEditor::Start(std::string& error) {
    std::error_code ec;
    // A folder that already exists is no error, so later visits pass too.
    std::filesystem::create_directories(std::filesystem::path(LEVEL_FILE).parent_path(), ec);
    if (ec) {
        error = "the browser's storage has no room for the level: " + ec.message();
        return false;
    }
    try {
        _editor = std::make_unique<LevelEditor>(WebGame::CONTENT_FOLDER, LEVEL_FILE);
    } catch (const engine::ContentError& e) {
        error = e.what();
        // Tells the page that the content or level failed; the window and renderer failures below
        // leave it false.
        _contentFailed = true;
        return false;
    } catch (const std::runtime_error& e) {
        error = e.what();
        _contentFailed = true;
        return false;
    }
    _session = std::make_unique<EditorSession>(*_editor, _files, std::cout);
    _window = engine::sdl::SdlWindow::Open({}, error);
    if (!_window) return false;
    _renderer = std::make_unique<engine::gl::SceneRenderer>();
    if (!_renderer->Initialize(_window->Dialect(), error)) return false;
    const engine::EngineContext::Scope entered(_editor->Scene().GetEngine().Context());
    _view = std::make_unique<EditingView>(*_editor, *_session, _window->Dialect(), std::vector<EditorCommand>{});
    _view->Shell().SetTriesOffered(false);
    // Both callbacks hold `this`, so the WebEditor must stay at its address as long as the view
    // can call them.
    _view->Shell().SetFileActions([this] { Download(); }, [this] { Open(); });
    return true;
}

void WebEditor::Frame() {
    const engine::EngineContext::Scope entered(_editor->Scene().GetEngine().Context());
    // Made on the first frame and again after a stretch has ended. The editor and view are kept,
    // so a new loop goes on with the same level.
    if (!_loop) {
        _loop = std::make_unique<EditingLoop>(*_editor, *_view, *_window, *_renderer);
        _loop->Host().SetPaced(false);  // the browser paces the animation frames
    }
    // A page is never closed from inside: a stretch that ends (leaving answered) begins again.
    if (!_loop->Step()) _loop.reset();
}

std::string WebEditor::Report() const {
    const nlohmann::json report{{"selected", _editor->Selected()},
                                {"unsaved", _editor->Document().Unsaved()},
                                {"status", _editor->Status()},
                                {"text", _editor->Document().Text()}};
    return report.dump();
}

// Takes the text in memory, so unsaved changes are in the download; the stored level isn't
// written.
void WebEditor::Download() { engine::web::BrowserFiles::Download("level.json", _editor->Document().Text()); }

void WebEditor::Open() {
    engine::web::BrowserFiles::Pick(".json,application/json", engine::SceneFileReader::MAX_FILE_BYTES, OPENED_FILE,
                                    [this](const std::string& name, const std::string& error) { Opened(name, error); });
}

void WebEditor::Opened(const std::string& name, const std::string& error) {
    // A picker error skips the read. If the read fails without giving a reason, the general one is
    // used.
    std::string text, problem = error;
    // Read as the content reader reads a scene file, with the same cap, and never run as code.
    if (problem.empty() && !engine::TextFile::Read(OPENED_FILE, text, problem, engine::SceneFileReader::MAX_FILE_BYTES) && problem.empty())
        problem = "it couldn't be read";
    std::error_code ignored;
    // The copy is removed whether or not it was read, and a failure to remove it doesn't matter
    // here.
    std::filesystem::remove(OPENED_FILE, ignored);
    if (!problem.empty()) {
        _editor->Tell("the level \"" + name + "\" couldn't be opened: " + problem);
        return;
    }
    // The picker's callback need not run within Frame, so the engine's context is entered here as
    // well.
    const engine::EngineContext::Scope entered(_editor->Scene().GetEngine().Context());
    _editor->Replace(std::move(text), name);
}
