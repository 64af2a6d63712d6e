#include "GameSession.h"

#include <string_view>
#include <vector>

#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "ContentReload.h"
#include "CountOf.h"
#include "GameEventLogger.h"
#include "ReloadingHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/content/ContentBuild.h"
#include "engine/content/ContentError.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/EventLog.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/host/HostLoop.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/IHapticsBackend.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/render/gl/ui/WindowUi.h"
#include "engine/ui/Screen.h"

namespace {

// Where a record in memory says it is, should a message name it.
const std::filesystem::path MEMORY_FOLDER = "/riposte-in-memory";

}  // namespace

GameSession::GameSession(Setup setup, engine::EngineContext* context)
    : _setup(std::move(setup)),
      _ownContext(context ? nullptr : std::make_unique<engine::EngineContext>()),
      _context(context ? context : _ownContext.get()) {
    // Everything made from here on is the run's: numbered, logged and seeded in its context.
    const engine::EngineContext::Scope entered(*_context);
    engine::Log::SetEcho(_setup.echoLog);
    engine::Random::Seed(_setup.seed);
    engine::Time::Reset();
    if (_setup.eventLog) engine::EventLog::SetOutput(_setup.eventLog);
    if (_setup.run) {
        engine::EventLog::Write(
            "run_started",
            {{"scene", _setup.run->scene}, {"script", _setup.run->script}, {"frames", _setup.run->frames}, {"seed", _setup.seed}});
    }
    _events = std::make_unique<GameEventLogger>();
    if (!_setup.storageProblem.empty()) engine::Log::Error(_setup.storageProblem);

    // Before the engine, whose store keeps the record on it.
    if (!_setup.dataDir) _memory = std::make_unique<engine::MemoryFileSystem>();
    _engine = std::make_unique<engine::Engine>(*_context);
    _events->Watch(*_engine);
    AddSystems();
    engine::IFileSystem& files = _memory ? *_memory : _setup.dataFiles ? *_setup.dataFiles : engine::LocalFileSystem::Instance();
    _engine->SetSettings(std::make_unique<engine::SettingsStore>(_setup.dataDir.value_or(MEMORY_FOLDER), files));
    // The window sets the screen to its own size as it opens; headless, this is the screen.
    if (_setup.screenSize) engine::Screen::SetSize(_setup.screenSize->first, _setup.screenSize->second);
    LoadContent();
    if (_setup.liveReload) _reload = std::make_unique<ContentReload>(_setup.contentFolder, _setup.sceneFile);
}

GameSession::~GameSession() { Finish(); }

void GameSession::AddSystems() {
    _engine->AddSystem<engine::PointerInput>();
    if (_setup.autoplay) _bot = &_engine->AddSystem<Autoplay::Autoplayer>();
    if (_setup.moreSystems) _setup.moreSystems(*_engine);
}

void GameSession::LoadContent() {
    try {
        if (!_setup.build) {
            _ownBuild = std::make_unique<engine::ContentBuild>(
                _setup.sceneFile ? engine::ContentBuild::OfOneScene(_setup.contentFolder, *_setup.sceneFile)
                                 : engine::ContentBuild::Read(_setup.contentFolder));
            _setup.build = _ownBuild.get();
        }
        _setup.build->Install(*_engine);  // its level manager moves on to the saved level
        _loaded = _engine->LoadSceneNow(_setup.firstScene);
    } catch (const engine::ContentError& e) {
        _contentProblem = e.what();
    }
}

void GameSession::Start(Devices devices) {
    if (!_loaded || _loop) return;
    const engine::EngineContext::Scope entered(*_context);
    // The host's rumble for the run; the backend it replaces comes back after it.
    if (devices.haptics) {
        _previousHaptics = engine::Haptics::SetBackend(std::move(devices.haptics));
        _hapticsSet = true;
    }
    // Copied before the script goes to the host: the reload host carries them out.
    std::vector<engine::ScriptedReload> reloads = _setup.script.reloads;
    engine::IHost* host = nullptr;
    engine::sdl::InputRecorder* recorder = nullptr;
    bool watchForPlayer = false;
    if (devices.window) {
        host = &StartWindow(*devices.window, std::move(devices.audio));
        recorder = devices.window->recorder;
        watchForPlayer = devices.window->watchForPlayer;
    } else {
        _headless = std::make_unique<engine::HeadlessHost>(*_engine, _setup.frameTime);
        _headless->SetScript(std::move(_setup.script));
        if (devices.audio) engine::AudioSystem::Of(*_engine).UseDevice(std::move(devices.audio));
        host = _headless.get();
    }
    // The bot, when one plays, presses with a finger of its own beside the host's pointer.
    _played = std::make_unique<Autoplay::AutoplayHost>(*host, _bot, _setup.levels);
    engine::IHost* outermost = _played.get();
    if (_reload) {
        _reloading = std::make_unique<ReloadingHost>(*_played, *_engine, *_reload, std::move(reloads));
        if (watchForPlayer) _reloading->WatchForPlayer();
        outermost = _reloading.get();
    }
    _loop = std::make_unique<engine::HostLoop>(*_engine, *outermost);
    // What the loop feeds, so that the bot's finger is in the recording too.
    if (recorder) _loop->SetFedListener(_windowHost->RecordingInto(*recorder));
}

engine::IHost& GameSession::StartWindow(Window& window, std::unique_ptr<engine::IAudioDevice> audio) {
    _windowHost = std::make_unique<engine::sdl::WindowHost>(*_engine, *window.window, *window.renderer);
    engine::IHost* host = _windowHost.get();
    engine::IApplicationHost* application = _windowHost.get();
    if (window.around) {
        OuterHost outer = window.around(*_windowHost);
        _outerHost = std::move(outer.host);
        host = _outerHost.get();
        if (outer.application) application = outer.application;
    }
    engine::Application::Of(*_engine).SetHost(*application);
    _applicationHostSet = true;
    // Sound where a device opens; without one the audio system warns once and the game plays on.
    if (audio) engine::AudioSystem::Of(*_engine).UseDevice(std::move(audio));
    // With the window's GL context current, before the first frame.
    _ui = std::make_unique<engine::gl::WindowUi>(*_engine, window.window->Dialect(), _setup.build->Folder());
    // A reload that does not check shows its errors over the game until one does.
    if (_reload) _ui->ShowContentErrors(_reload->Errors(), _reload->Folder());
    for (engine::gl::IDrawLayer* layer : _ui->Layers()) _windowHost->AddLayer(*layer);
    _windowHost->SetTextSink([ui = _ui.get()](std::string_view text) { ui->Gui().TypeText(text); });
    _windowHost->SetScript(std::move(_setup.script));
    if (window.screenshot) _windowHost->RequestScreenshot(window.screenshot->first, window.screenshot->second);
    if (!window.adaptiveResolution) _windowHost->SetAdaptiveResolution(false);
    if (window.pacedOutside) _windowHost->SetPacedOutside(true);
    return *host;
}

std::int64_t GameSession::Run(std::optional<std::int64_t> frames) { return _loop ? _loop->Run(frames) : 0; }

bool GameSession::Step() { return _loop && _loop->Step(); }

const engine::SettingsStore& GameSession::Settings() const { return _engine->Settings(); }

int GameSession::LevelsWon() const { return _played ? _played->LevelEnds().Won() : _levelsWon; }

int GameSession::LevelsLost() const { return _played ? _played->LevelEnds().Lost() : _levelsLost; }

const std::string& GameSession::ScriptProblem() const {
    if (_headless) return _headless->ScriptProblem();
    if (_windowHost) return _windowHost->ScriptProblem();
    return _scriptProblem;
}

void GameSession::Finish() {
    if (_finished) return;
    _finished = true;
    {
        const engine::EngineContext::Scope entered(*_context);
        TakeApart();
    }
    // The engine's own claim on the context went with it: the session claims it for the rest.
    const engine::EngineContext::Scope entered(*_context);
    _memory.reset();
    _events.reset();
    // Stopping short of the level ends asked for is no success: the levels did not all end.
    if (const int ends = _levelsWon + _levelsLost; _loaded && _setup.levels && ends < *_setup.levels) {
        engine::Log::Error("the run stopped after " + CountOf(engine::Time::FrameCount(), "frame") + " with " + CountOf(ends, "level end") +
                           " of the " + std::to_string(*_setup.levels) + " asked for");
    }
    // Written after the scene is gone, so that errors of its teardown are counted too.
    if (_loaded && _setup.run) {
        engine::EventLog::Write("run_finished", {{"frames", engine::Time::FrameCount()},
                                                 {"errors", engine::Log::ErrorCount()},
                                                 {"warnings", engine::Log::Count(engine::LogType::Warning)}});
    }
}

// The hosts and the engine, in the reverse of their making.
void GameSession::TakeApart() {
    _levelsWon = LevelsWon();
    _levelsLost = LevelsLost();
    _scriptProblem = ScriptProblem();
    _loop.reset();
    _reloading.reset();
    _played.reset();
    if (_applicationHostSet) engine::Application::Of(*_engine).ResetHost();
    _ui.reset();
    _outerHost.reset();
    _windowHost.reset();
    _headless.reset();
    if (_hapticsSet) engine::Haptics::SetBackend(std::move(_previousHaptics));
    _reload.reset();
    _engine.reset();
    _ownBuild.reset();
}
