/*
 * Opens a window with its OpenGL renderer, lends both to a game session, and afterwards reports
 * requested output that failed. Open gives back a complete pair or null, never a window without a
 * working renderer. OpenRecording has to come before Devices, which attaches an input recorder
 * just when the file is already open. The session borrows that recorder, so this object has to
 * outlive the session's use of it.
 */
#include "WindowRun.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/host/sdl/InputRecorder.h"
#include "engine/host/sdl/SdlAudioDevice.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/platform/OutputFile.h"
#include "engine/platform/sdl/ControllerHaptics.h"
#include "engine/render/gl/SceneRenderer.h"

namespace {
std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }
}  // namespace

// Both are defined here, not in the header, because destroying the unique_ptr members needs the
// complete types the header merely forward-declares.
WindowRun::WindowRun() = default;
WindowRun::~WindowRun() = default;

bool WindowRun::Wanted(const Options& options) {
    if (options.headless) return false;
    // Presence is what counts: a variable set to an empty string passes, and Open then reports any
    // failure.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "riposte: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless\n";
        return false;
    }
    return true;
}

std::unique_ptr<WindowRun> WindowRun::Open(std::optional<std::pair<int, int>> windowSize) {
    // make_unique can't reach the private constructor. Holding the object from the start means an
    // early return also frees a half-built one.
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

GameSession::Devices WindowRun::Devices(const Options& options) {
    GameSession::Devices devices;
    devices.haptics = std::make_unique<engine::sdl::ControllerHaptics>();
    devices.audio = std::make_unique<engine::SdlAudioDevice>();
    GameSession::Window& window = devices.window.emplace(*_window, *_renderer);
    if (options.screenshot) window.screenshot.emplace(*options.screenshot, options.frames);
    // A scripted run or a screenshot is for comparing pictures: at full resolution, always.
    window.adaptiveResolution = !options.script && !options.screenshot;
    if (_recording) {
        // A second call would destroy the earlier recorder and leave the first Devices with a
        // dangling pointer.
        _recorder = std::make_unique<engine::sdl::InputRecorder>(*_recording);
        window.recorder = _recorder.get();
    }
    return devices;
}

std::string WindowRun::CloseOutputs(const GameSession& session, const Options& options) {
    std::string problem;
    const engine::sdl::WindowHost* host = session.WindowHost();
    if (options.screenshot && host && !host->ScreenshotTaken()) {
        problem = "the screenshot couldn't be saved to " + Quoted(*options.screenshot) +
                  (host->ScreenshotError().empty() ? " (the window closed first)" : ": " + host->ScreenshotError());
    }
    if (_recording) {
        // Close runs before the test, as the || below would skip it once the recorder has failed.
        const bool closed = _recording->Close();
        if ((_recorder && _recorder->Failed()) || !closed) {
            problem = "the recording couldn't be written to " + Quoted(_recordingFile) + ": " + _recording->Error();
        }
    }
    return problem;
}
