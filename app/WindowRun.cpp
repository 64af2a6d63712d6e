#include "WindowRun.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <tuple>

#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "ContentReload.h"
#include "ReloadingHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Haptics.h"
#include "engine/host/HostLoop.h"
#include "engine/host/sdl/InputRecorder.h"
#include "engine/host/sdl/SdlAudioDevice.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/platform/OutputFile.h"
#include "engine/platform/sdl/ControllerHaptics.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/render/gl/ui/WindowUi.h"

namespace {
std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }
}  // namespace

WindowRun::WindowRun() = default;
WindowRun::~WindowRun() = default;

bool WindowRun::Wanted(const Options& options) {
    if (options.headless) return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "riposte: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless\n";
        return false;
    }
    return true;
}

std::unique_ptr<WindowRun> WindowRun::Open(std::optional<std::pair<int, int>> windowSize) {
    std::unique_ptr<WindowRun> run(new WindowRun());
    std::string error;
    engine::sdl::SdlWindow::Settings settings;
    if (windowSize) std::tie(settings.width, settings.height) = *windowSize;
    run->_window = engine::sdl::SdlWindow::Open(settings, error);
    if (!run->_window) {
        std::cerr << "riposte: " << error << "; running headless\n";
        return nullptr;
    }
    run->_renderer = std::make_unique<engine::gl::SceneRenderer>();
    if (!run->_renderer->Initialize(run->_window->Dialect(), error)) {
        std::cerr << "riposte: the OpenGL context can't draw the scene (" << error << "); running headless\n";
        return nullptr;
    }
    return run;
}

bool WindowRun::OpenRecording(const std::filesystem::path& file, std::string& error) {
    _recordingFile = file;
    _recording = engine::OutputFile::Open(file, error);
    return _recording != nullptr;
}

WindowRun::Result WindowRun::Play(engine::Engine& engine, const Options& options, const std::filesystem::path& contentFolder,
                                  engine::InputScript script, std::optional<std::int64_t> frames, ContentReload& reload) {
    Result result;
    std::optional<engine::sdl::InputRecorder> recorder;
    if (_recording) recorder.emplace(*_recording);

    // The controller's rumble for the run; the previous backend comes back after it.
    auto previousHaptics = engine::Haptics::SetBackend(std::make_unique<engine::sdl::ControllerHaptics>());
    {
        engine::sdl::WindowHost host(engine, *_window, *_renderer);
        engine::Application::Of(engine).SetHost(host);
        // Sound where a device opens; without one the audio system warns once and the game plays on.
        engine::AudioSystem::Of(engine).UseDevice(std::make_unique<engine::SdlAudioDevice>());
        engine::gl::WindowUi ui(engine, _window->Dialect(), contentFolder);
        for (engine::gl::IDrawLayer* layer : ui.Layers()) host.AddLayer(*layer);
        host.SetTextSink([&ui](std::string_view text) { ui.Gui().TypeText(text); });
        std::vector<engine::ScriptedReload> reloads = script.reloads;
        host.SetScript(std::move(script));
        if (options.screenshot) host.RequestScreenshot(*options.screenshot, options.frames);
        // A scripted run or a screenshot is for comparing pictures: at full resolution, always.
        if (options.script || options.screenshot) host.SetAdaptiveResolution(false);
        // The bot, when one plays, presses with a finger of its own beside the window's pointer.
        Autoplay::AutoplayHost played(host, engine.GetSystem<Autoplay::Autoplayer>(), options.levels);
        ReloadingHost reloading(played, engine, reload, std::move(reloads));
        reloading.WatchForPlayer();
        engine::HostLoop loop(engine, reloading);
        // What the loop feeds, so that the bot's finger is in the recording too.
        if (recorder) loop.SetFedListener(host.RecordingInto(*recorder));
        loop.Run(frames);
        result.levelsWon = played.LevelEnds().Won();
        result.levelsLost = played.LevelEnds().Lost();
        engine::Application::Of(engine).ResetHost();
        result.scriptProblem = host.ScriptProblem();
        if (options.screenshot && !host.ScreenshotTaken()) {
            result.problem = "the screenshot couldn't be saved to " + Quoted(*options.screenshot) +
                             (host.ScreenshotError().empty() ? " (the window closed first)" : ": " + host.ScreenshotError());
        }
    }
    engine::Haptics::SetBackend(std::move(previousHaptics));
    if (_recording) {
        const bool closed = _recording->Close();
        if (recorder->Failed() || !closed) {
            result.problem = "the recording couldn't be written to " + Quoted(_recordingFile) + ": " + _recording->Error();
        }
    }
    return result;
}
