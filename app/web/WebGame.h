#pragma once
// The game as a browser page plays it: the build's first scene from the preloaded content, the
// settings in the browser's storage, a WebGL 2 canvas, one frame per animation frame. Made once
// and kept for the page's life (the browser calls back into it; nothing returns to main).
#include <memory>
#include <optional>
#include <string>

#include "GameSession.h"
#include "engine/host/sdl/InputRecorder.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/host/web/WebHost.h"
#include "engine/platform/LocalFileSystem.h"
#include "engine/platform/OutputFile.h"
#include "engine/platform/PersistingFileSystem.h"
#include "engine/platform/TextBuffer.h"
#include "engine/render/gl/SceneRenderer.h"

class WebGame {
public:
    static constexpr const char* CONTENT_FOLDER = "/content";  // packed with the page

    struct Settings {
        std::uint32_t seed = 1;
        bool record = false;    // keep the input as a replayable script (Recording)
        bool autoplay = false;  // a bot plays, as riposte --autoplay
    };

    // False, with the reason in `error`, when the content or the canvas fails.
    bool Start(const Settings& settings, std::string& error);
    // One animation frame; false once the game has ended (it asked to quit).
    bool Frame();
    // What the page fed the game so far, as a script a native headless run replays.
    std::string Recording() const { return _recording.Text(); }
    bool Started() const { return _host != nullptr; }
    // Whether the start failed on the content (else on the canvas or its drawing).
    bool ContentFailed() const { return _contentFailed; }
    // The build index of the scene that plays now, and the levels won so far (the browser test).
    int SceneIndex() const;
    int LevelsWon() const { return _session->LevelsWon(); }
    // The screen as the game lays it out (size, safe-area insets, drag unit), the canvas's drawing
    // buffer and the scene's drawing scale, as a JSON object (the browser test).
    std::string ScreenReport() const;
    // Where the element at `path` of the scene that plays is, as a JSON object with its screen
    // rectangle ("rect": x, y, width, height from the lower left) and whether it is shown; null
    // when the path names no element on the screen.
    std::string ElementReport(const std::string& path) const;

    // The game that has started on this page, for the page's test hooks; null before.
    static WebGame* Playing() { return _playing; }

private:
    // The event log, one line per event on the browser's console; it outlives the game. The game's
    // own events are logged as a native run logs them, so that a native replay of the page's input
    // logs the same.
    std::unique_ptr<engine::OutputFile> _eventLog = engine::OutputFile::StandardOutput();
    engine::PersistingFileSystem _files{engine::LocalFileSystem::Instance(), [](const std::filesystem::path&) { Persist(); }};
    engine::TextBuffer _recording;
    std::optional<engine::sdl::InputRecorder> _recorder;
    std::unique_ptr<engine::sdl::SdlWindow> _window;
    std::unique_ptr<engine::gl::SceneRenderer> _renderer;  // goes before the window: it needs its context
    std::unique_ptr<GameSession> _session;
    engine::web::WebHost* _host = nullptr;  // the session's, around the window's; null until it plays
    bool _contentFailed = false;

    static void Persist();
    static inline WebGame* _playing = nullptr;
};
