#include "WindowRun.h"

#include <tuple>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HostLoop.h"
#include "engine/platform/sdl/ControllerHaptics.h"
#include "engine/platform/sdl/InputRecorder.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/WindowHost.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/render/gl/ui/WindowUi.h"

bool WindowRun::Wanted(const Options& options) {
    if (options.headless) return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (options.screenshot || options.record) std::cerr << "riposte: no display for the window; running headless\n";
        return false;
    }
    return true;
}

WindowRun::Result WindowRun::Play(engine::Engine& engine, const Options& options, engine::InputScript script) {
    Result result;
    std::string error;
    engine::sdl::SdlWindow::Settings settings;
    if (options.windowSize) std::tie(settings.width, settings.height) = *options.windowSize;
    std::unique_ptr<engine::sdl::SdlWindow> window = engine::sdl::SdlWindow::Open(settings, error);
    if (!window) {
        std::cerr << "riposte: " << error << "; running headless\n";
        return result;
    }
    engine::gl::SceneRenderer renderer;
    if (!renderer.Initialize(window->Dialect(), error)) {
        std::cerr << "riposte: the OpenGL context can't draw the scene (" << error << "); running headless\n";
        return result;
    }
    std::ofstream recordFile;
    std::optional<engine::sdl::InputRecorder> recorder;
    if (options.record) {
        recordFile.open(*options.record, std::ios::trunc);
        if (!recordFile) {
            result.problem = "can't write the recording to \"" + *options.record + "\"";
            result.ran = true;  // nothing ran, but nothing should run headless in its place either
            return result;
        }
        recorder.emplace(recordFile);
    }

    // The controller's rumble for the run; the previous backend comes back after it.
    auto previousHaptics = engine::Haptics::SetBackend(std::make_unique<engine::sdl::ControllerHaptics>());
    {
        engine::sdl::WindowHost host(engine, *window, renderer);
        engine::Application::Of(engine).SetHost(host);
        // Sound where a device opens; without one the audio system warns once and the game plays on.
        engine::AudioSystem::Of(engine).UseDevice(std::make_unique<engine::SdlAudioDevice>());
        engine::gl::WindowUi ui(engine, window->Dialect());
        for (engine::gl::IDrawLayer* layer : ui.Layers()) host.AddLayer(*layer);
        host.SetTextSink([&ui](std::string_view text) { ui.Gui().TypeText(text); });
        host.SetScript(std::move(script));
        if (recorder) host.SetRecorder(&*recorder);
        if (options.screenshot) host.RequestScreenshot(*options.screenshot, options.frames);
        // A scripted run or a screenshot is for comparing pictures: at full resolution, always.
        if (options.script || options.screenshot) host.SetAdaptiveResolution(false);
        // The bot, when one plays, presses with a finger of its own beside the window's pointer.
        Autoplay::AutoplayHost played(host, engine.GetSystem<Autoplay::Autoplayer>(), options.levels);
        engine::HostLoop(engine, played).Run(options.framesGiven ? std::optional<std::int64_t>(options.frames) : std::nullopt);
        result.levelsWon = played.LevelEnds().Won();
        result.levelsLost = played.LevelEnds().Lost();
        engine::Application::Of(engine).ResetHost();
        result.scriptProblem = host.ScriptProblem();
        if (options.screenshot && !host.ScreenshotTaken()) {
            result.problem = "the screenshot couldn't be saved to \"" + *options.screenshot + "\"" +
                             (host.ScreenshotError().empty() ? " (the window closed first)" : ": " + host.ScreenshotError());
        }
    }
    engine::Haptics::SetBackend(std::move(previousHaptics));
    if (recorder) {
        recordFile.flush();
        if (recorder->Failed() || !recordFile) result.problem = "the recording couldn't be written to \"" + *options.record + "\"";
    }
    result.ran = true;
    return result;
}
