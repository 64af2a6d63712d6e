/*
 * Brings the game up in a fixed order: session and content first, then the canvas and its
 * renderer, then the devices handed to the session. Start must succeed before Frame or the reports
 * are called, since they use the session, window, renderer and host pointers without checking
 * them. After that, each Frame call steps the session once unless the host is paused, and the
 * reports read the running scene and screen as JSON text.
 */
#include "WebGame.h"

#include "engine/audio/IAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/host/sdl/SdlAudioDevice.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/host/web/BrowserStorage.h"
#include "engine/input/DragUnits.h"
#include "engine/platform/IHapticsBackend.h"
#include "engine/platform/web/VibrationHaptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <nlohmann/json.hpp>

void WebGame::Persist() { engine::web::BrowserStorage::Persist(); }

bool WebGame::Start(const Settings& settings, std::string& error) {
    GameSession::Setup setup;
    setup.contentFolder = CONTENT_FOLDER;
    setup.seed = settings.seed;
    setup.autoplay = settings.autoplay;
    setup.dataDir = engine::web::BrowserStorage::FOLDER;
    setup.dataFiles = &_files;
    // Unreadable storage does not stop the start: the message travels in the setup and the load
    // goes on.
    if (const std::string stored = engine::web::BrowserStorage::LoadError(); !stored.empty()) {
        setup.storageProblem = "The browser's storage couldn't be read (" + stored + "); the game starts with empty settings";
    }
    setup.eventLog = _eventLog.get();
    setup.run = GameSession::RunNames{"builtin", "browser", 0};
    // On the context of code outside every engine, which the page's callbacks reach too.
    _session = std::make_unique<GameSession>(std::move(setup), &engine::EngineContext::Current());
    if (!_session->Loaded()) {
        error = _session->ContentProblem();
        if (error.empty()) error = "the build's first scene couldn't be loaded (the error above says why)";
        // Set only on this path, so that StopAtStart in WebMain.cpp tells the page "damaged"; the
        // canvas failures below leave it false and lead to "graphics" or "noWebGl2".
        _contentFailed = true;
        return false;
    }

    _window = engine::sdl::SdlWindow::Open({}, error);
    if (!_window) return false;
    _renderer = std::make_unique<engine::gl::SceneRenderer>();
    if (!_renderer->Initialize(_window->Dialect(), error)) return false;
    GameSession::Devices devices;
    devices.haptics = std::make_unique<engine::web::VibrationHaptics>();
    devices.audio = std::make_unique<engine::SdlAudioDevice>();
    GameSession::Window& window = devices.window.emplace(*_window, *_renderer);
    // The page's animation frames run the window's host, and the page carries out the game's requests.
    window.around = [this](engine::sdl::WindowHost& windowHost) {
        auto host = std::make_unique<engine::web::WebHost>(windowHost);
        // The session takes ownership of the host, and this plain pointer stays behind for Frame.
        // It also turns Started() true.
        _host = host.get();
        return GameSession::OuterHost{std::move(host), _host};
    };
    if (settings.record) {
        _recorder.emplace(_recording);
        window.recorder = &*_recorder;
    }
    // `window` refers into `devices`, so everything set through it has to come before this move.
    _session->Start(std::move(devices));
    // Set last, so the page's hooks answer "null" until all that the reports dereference exists.
    _playing = this;
    return true;
}

bool WebGame::Frame() {
    // True although nothing ran, because false would make the caller cancel the main loop for
    // good.
    if (_host->Paused()) return true;  // hidden: no frame, and the time is not counted
    return _session->Step();
}

int WebGame::SceneIndex() const { return _session->Engine().ActiveSceneIndex(); }

std::string WebGame::ScreenReport() const {
    const engine::ScreenInsets& insets = engine::Screen::SafeAreaInsets();
    int drawableWidth = 0;
    int drawableHeight = 0;
    _window->DrawableSize(drawableWidth, drawableHeight);
    // A braced list becomes a JSON object only when every element is a pair that starts with a
    // string, so the outer list is an object while the insets and drawable become arrays of
    // numbers.
    const nlohmann::json report{{"width", engine::Screen::Width()},
                                {"height", engine::Screen::Height()},
                                {"insets", {insets.left, insets.right, insets.top, insets.bottom}},
                                {"dragUnitsPerPixel", engine::DragUnits::PerPixel()},
                                {"drawable", {drawableWidth, drawableHeight}},
                                {"renderScale", _renderer->RenderScale()}};
    return report.dump();
}

std::string WebGame::ElementReport(const std::string& path) const {
    const engine::SceneObject* object = _session->Engine().ActiveScene().Find(path);
    const engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    // A non-null rect implies a non-null object, which the use of `object` below relies on.
    if (!rect || !rect->IsOnScreen()) return "null";
    const engine::Rect area = rect->ScreenRect();
    const nlohmann::json report{{"rect", {area.min.x, area.min.y, area.size.x, area.size.y}}, {"shown", object->ActiveInHierarchy()}};
    return report.dump();
}
