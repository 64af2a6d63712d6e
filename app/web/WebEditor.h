#pragma once
// The level editor as the page runs it ("?edit"): the same editing view and loop as the window's,
// one frame per animation frame, on a level kept in the browser's storage (a save writes it there
// and copies the storage out). Made once and kept for the page's life, as the game is.
#include <memory>
#include <string>

#include "engine/platform/LocalFileSystem.h"
#include "engine/platform/PersistingFileSystem.h"

class EditingLoop;
class EditingView;
class EditorSession;
class LevelEditor;

namespace engine::sdl {
class SdlWindow;
}

namespace engine::gl {
class SceneRenderer;
}

class WebEditor {
public:
    // The level the page edits, in the browser's storage.
    static constexpr const char* LEVEL_FILE = "/data/levels/level.json";
    // Where a level the player opens from a file is copied before it is read.
    static constexpr const char* OPENED_FILE = "/tmp/opened-level.json";

    WebEditor();
    ~WebEditor();

    // False, with the reason in `error`, when the content, the level or the canvas fails.
    bool Start(std::string& error);
    // Whether the start failed on the content or the level (else on the canvas or its drawing).
    bool ContentFailed() const { return _contentFailed; }
    // One animation frame.
    void Frame();
    // The editing state as a JSON object: the selected object's path, whether there are unsaved
    // changes, the status line and the level's text (the browser test).
    std::string Report() const;

private:
    void Download();
    void Open();
    void Opened(const std::string& name, const std::string& error);

    engine::PersistingFileSystem _files;
    std::unique_ptr<LevelEditor> _editor;
    std::unique_ptr<EditorSession> _session;
    std::unique_ptr<engine::sdl::SdlWindow> _window;
    std::unique_ptr<engine::gl::SceneRenderer> _renderer;  // goes before the window: it needs its context
    std::unique_ptr<EditingView> _view;
    std::unique_ptr<EditingLoop> _loop;
    bool _contentFailed = false;
};
