#include "WebGame.h"

#include "Autoplay/Autoplayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentBuild.h"
#include "engine/content/ContentError.h"
#include "engine/core/Application.h"
#include "engine/core/EventLog.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/host/sdl/SdlAudioDevice.h"
#include "engine/host/web/BrowserStorage.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/web/VibrationHaptics.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <nlohmann/json.hpp>

void WebGame::Persist() { engine::web::BrowserStorage::Persist(); }

bool WebGame::Start(const Settings& settings, std::string& error) {
    engine::Log::SetEcho(true);
    engine::Random::Seed(settings.seed);
    engine::Time::Reset();
    engine::EventLog::SetOutput(_eventLog.get());
    engine::EventLog::Write("run_started", {{"scene", "builtin"}, {"script", "browser"}, {"frames", 0}, {"seed", settings.seed}});
    if (const std::string stored = engine::web::BrowserStorage::LoadError(); !stored.empty()) {
        engine::Log::Error("The browser's storage couldn't be read (" + stored + "); the game starts with empty settings");
    }

    // On the context set up above (the seed, the event log), which the page's callbacks reach too.
    _engine = std::make_unique<engine::Engine>(engine::EngineContext::Current());
    _engine->AddSystem<engine::PointerInput>();
    if (settings.autoplay) _engine->AddSystem<Autoplay::Autoplayer>();
    _gameEvents.Watch(*_engine);
    _engine->SetSettings(std::make_unique<engine::SettingsStore>(engine::web::BrowserStorage::FOLDER, _files));
    try {
        engine::ContentBuild::Read(CONTENT_FOLDER).Install(*_engine);
        if (!_engine->LoadSceneNow(0)) {
            error = "the build's first scene couldn't be loaded (the error above says why)";
            _contentFailed = true;
            return false;
        }
    } catch (const engine::ContentError& e) {
        error = e.what();
        _contentFailed = true;
        return false;
    }

    _window = engine::sdl::SdlWindow::Open({}, error);
    if (!_window) return false;
    _renderer = std::make_unique<engine::gl::SceneRenderer>();
    if (!_renderer->Initialize(_window->Dialect(), error)) return false;
    _windowHost = std::make_unique<engine::sdl::WindowHost>(*_engine, *_window, *_renderer);
    _host = std::make_unique<engine::web::WebHost>(*_windowHost);
    engine::Application::Of(*_engine).SetHost(*_host);
    engine::Haptics::SetBackend(std::make_unique<engine::web::VibrationHaptics>());
    engine::AudioSystem::Of(*_engine).UseDevice(std::make_unique<engine::SdlAudioDevice>());
    // The interface is made with the context current, before the first frame.
    _ui = std::make_unique<engine::gl::WindowUi>(*_engine, _window->Dialect(), CONTENT_FOLDER);
    for (engine::gl::IDrawLayer* layer : _ui->Layers()) _windowHost->AddLayer(*layer);
    _windowHost->SetTextSink([this](std::string_view text) { _ui->Gui().TypeText(text); });
    _played = std::make_unique<Autoplay::AutoplayHost>(*_host, _engine->GetSystem<Autoplay::Autoplayer>(), std::nullopt);
    _loop = std::make_unique<engine::HostLoop>(*_engine, *_played);
    if (settings.record) {
        _recorder.emplace(_recording);
        // What the loop feeds, so that the bot's finger is in the recording too.
        _loop->SetFedListener(_windowHost->RecordingInto(*_recorder));
    }
    _playing = this;
    return true;
}

bool WebGame::Frame() {
    if (_host->Paused()) return true;  // hidden: no frame, and the time is not counted
    return _loop->Step();
}

std::string WebGame::ScreenReport() const {
    const engine::ScreenInsets& insets = engine::Screen::SafeAreaInsets();
    int drawableWidth = 0;
    int drawableHeight = 0;
    _window->DrawableSize(drawableWidth, drawableHeight);
    const nlohmann::json report{{"width", engine::Screen::Width()},
                                {"height", engine::Screen::Height()},
                                {"insets", {insets.left, insets.right, insets.top, insets.bottom}},
                                {"dragUnitsPerPixel", engine::Screen::DragUnitsPerPixel()},
                                {"drawable", {drawableWidth, drawableHeight}},
                                {"renderScale", _renderer->RenderScale()}};
    return report.dump();
}

std::string WebGame::ElementReport(const std::string& path) const {
    const engine::SceneObject* object = _engine->ActiveScene().Find(path);
    const engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !rect->IsOnScreen()) return "null";
    const engine::Rect area = rect->ScreenRect();
    const nlohmann::json report{{"rect", {area.min.x, area.min.y, area.size.x, area.size.y}}, {"shown", object->ActiveInHierarchy()}};
    return report.dump();
}
