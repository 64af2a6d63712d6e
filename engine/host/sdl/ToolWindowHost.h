#pragma once
// The host of a tool's window (the level editor): the window's keyboard, mouse and fingers go to
// the tool's own engine (its panels and camera), each frame covers the real time since the previous one, and
// after the frame the scene the tool names is drawn through the tool's main camera (the level
// being edited, seen through the editor's free-look camera), the drawing layers go over it (guides, handles,
// panels), a screenshot is taken when asked, and the host sleeps until the next frame at 60 a second.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IApplicationHost.h"
#include "engine/host/IHost.h"
#include "engine/host/PointerScript.h"
#include "engine/host/ScriptFeed.h"
#include "engine/host/sdl/KeyboardMouseFeed.h"
#include "engine/host/sdl/ToolTouchFeed.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/gl/Screenshot.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace engine::gl {
class IDrawLayer;
class SceneRenderer;
}  // namespace engine::gl

namespace engine::sdl {

class SdlWindow;

class ToolWindowHost : public engine::IHost, public engine::IApplicationHost {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    // `drawn` gives the scene to draw each frame; `tool` is the engine the window's input goes to.
    ToolWindowHost(engine::Engine& tool, const std::function<engine::Scene&()>& drawn, engine::sdl::SdlWindow& window,
                   engine::gl::SceneRenderer& renderer);

    void AddLayer(engine::gl::IDrawLayer& layer) { _layers.push_back(&layer); }
    void SetTextSink(std::function<void(std::string_view)> sink) { _textSink = std::move(sink); }
    // Given what two fingers did over a frame, when they did something (ToolTouchFeed).
    void SetSteerSink(std::function<void(ToolTouchFeed::Steer)> sink) { _steerSink = std::move(sink); }
    // Pointer and key lines played as if they came from the window: a tool is worked with the
    // mouse, so the script's pointer is the mouse, pressed with its left button. Frames count
    // from this host's first.
    void SetScript(InputScript script) { _feed = ScriptFeed(std::move(script)); }
    // Which script line closed the window, and why; empty when none did.
    const std::string& ScriptProblem() const { return _feed.Problem(); }
    void RequestScreenshot(std::string file, std::int64_t frame) { _screenshot.Ask(std::move(file), frame); }
    const std::string& ScreenshotError() const { return _screenshot.Error(); }
    bool ScreenshotTaken() const { return _screenshot.Taken(); }
    // The window was asked to close (its close button, or Quit).
    bool CloseAsked() const { return _closeAsked; }
    // Ends the loop after this frame (the tool leaves for a play, or for good).
    void Leave() { _leaving = true; }
    // Off, frames follow one another without waiting (a benchmark of the frame's cost).
    void SetPaced(bool paced) { _paced = paced; }
    // The seconds the last frame's drawing took.
    float DrawSeconds() const { return _drawSeconds; }

    void CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) override;
    float FrameTime(std::int64_t frame) override;
    bool EndFrame() override;

    void OpenWebAddress(const std::string&) override {}
    void Quit() override { _closeAsked = true; }
    void SetCursorLocked(bool locked) override;
    void SetCursorVisible(bool visible) override;

private:
    using Clock = std::chrono::steady_clock;

    engine::Engine& _tool;
    std::function<engine::Scene&()> _drawn;
    engine::sdl::SdlWindow& _window;
    engine::gl::SceneRenderer& _renderer;
    engine::DrawListBuilder _drawList;
    engine::sdl::KeyboardMouseFeed _keyboardMouse;
    ToolTouchFeed _touch;
    std::function<void(std::string_view)> _textSink;
    std::function<void(ToolTouchFeed::Steer)> _steerSink;
    std::vector<engine::gl::IDrawLayer*> _layers;
    ScriptFeed _feed;
    std::int64_t _firstFrame = -1;
    std::int64_t _frame = 0;
    float _frameTime = FRAME_SECONDS;
    float _drawSeconds = 0.0f;
    Clock::time_point _frameStart;
    bool _started = false;
    bool _closeAsked = false;
    bool _leaving = false;
    bool _paced = true;
    gl::ScreenshotRequest _screenshot;
};

}  // namespace engine::sdl
