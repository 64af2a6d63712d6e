#pragma once
// The host of a windowed run: the window's mouse and touch events (and a script's, when given)
// become pointer events; each frame covers the real time since the previous one, or the time a
// script's time line gives it (a replayed recording runs the same frames as the run it recorded);
// after the frame the scene is drawn, the drawing layers go over it (the time and the draw calls
// that takes go to the engine's frame profile), a screenshot is taken when asked, the picture is
// shown, and the host sleeps until the next frame is due: after the next frame's scripted time,
// else at the clock's target frame rate.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IApplicationHost.h"
#include "engine/host/HostLoop.h"
#include "engine/host/IHost.h"
#include "engine/host/PointerScript.h"
#include "engine/host/ScriptFeed.h"
#include "engine/host/sdl/KeyboardMouseFeed.h"
#include "engine/host/sdl/PointerTranslator.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderScaleController.h"
#include "engine/ui/Screen.h"
#include "engine/render/gl/Screenshot.h"

namespace engine {
class Engine;
}  // namespace engine

namespace engine::gl {
class IDrawLayer;
class SceneRenderer;
}  // namespace engine::gl

namespace engine::sdl {

class InputRecorder;
class SdlWindow;

// Also the application host of the run: quitting closes the window, the cursor lock is the
// window's relative mouse mode, and web addresses (checked before they get here) go to the
// system's browser.
class WindowHost : public IHost, public IApplicationHost {
public:
    static constexpr int DEFAULT_FRAME_RATE = 60;  // when the clock sets no target

    WindowHost(Engine& engine, SdlWindow& window, gl::SceneRenderer& renderer);

    // Drawn in the order added, over the post-processed scene; the layer outlives the host's run.
    void AddLayer(gl::IDrawLayer& layer) { _layers.push_back(&layer); }
    // Pointer events, keys and clicks played as if they came from the window, before the frame
    // they name, and the frame times of its time lines. A click that names nothing to press
    // closes the window after its frame.
    void SetScript(InputScript script) { _feed = ScriptFeed(std::move(script)); }
    // Which script line closed the window, and why; empty when none did.
    const std::string& ScriptProblem() const { return _feed.Problem(); }
    // For the loop that runs this host: writes each frame's screen size, frame time, keys (the
    // window's and the script's) and every pointer event the loop feeds (a host around this one
    // adds the bot's) into `recorder`, which outlives the loop.
    HostLoop::FedListener RecordingInto(InputRecorder& recorder) const;
    // Where typed text goes (the console's text field), as UTF-8.
    void SetTextSink(std::function<void(std::string_view)> sink) { _textSink = std::move(sink); }
    // Saves the window's picture as a PNG after frame `frame` is drawn.
    void RequestScreenshot(std::string file, std::int64_t frame) { _screenshot.Ask(std::move(file), frame); }
    // Empty when the screenshot (if any) was saved.
    const std::string& ScreenshotError() const { return _screenshot.Error(); }
    bool ScreenshotTaken() const { return _screenshot.Taken(); }
    bool Closed() const { return _closed; }
    // A host whose frames are paced from outside (a browser's animation frames) never sleeps, and
    // the cost its drawing scale follows is the interval between frames: what the page's drawing
    // costs the browser is not seen in the frame's own work.
    void SetPacedOutside(bool paced) { _pacedOutside = paced; }
    void SetRenderScaleSettings(RenderScaleSettings settings);
    // The part of the window that no notch or system bar covers, in the window's units; a desktop
    // window has none. Taken to the screen with the window's size at the next frame's input.
    void SetSafeAreaInsets(ScreenInsets insets) { _insets = insets; }
    // See PointerTranslator::SetCancelledTouchCheck.
    void SetCancelledTouchCheck(PointerTranslator::CancelledTouchCheck check) { _pointers.SetCancelledTouchCheck(std::move(check)); }
    // On by default: the scene's drawing scale follows the frame's cost. Off, the scene is drawn
    // at full resolution, so that the same input gives the same pixels (a replayed script).
    void SetAdaptiveResolution(bool adaptive) {
        _adaptiveResolution = adaptive;
        _renderScale.SetEnabled(adaptive);
    }
    // After a pause: the next frame counts one target frame, not the time since the last one.
    void RestartFrameClock() { _started = false; }

    void CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) override;
    float FrameTime(std::int64_t frame) override;
    bool EndFrame() override;

    void OpenWebAddress(const std::string& url) override;
    void Quit() override { _closed = true; }
    void SetCursorLocked(bool locked) override;
    void SetCursorVisible(bool visible) override;

private:
    using Clock = std::chrono::steady_clock;

    Engine& _engine;
    SdlWindow& _window;
    gl::SceneRenderer& _renderer;
    DrawListBuilder _drawList;  // the scene as the renderer sees it, refilled each frame
    PointerTranslator _pointers;
    KeyboardMouseFeed _keyboardMouse;
    std::function<void(std::string_view)> _textSink;
    std::vector<gl::IDrawLayer*> _layers;
    ScriptFeed _feed;
    std::vector<ScriptedKeyEvent> _frameKeys;  // this frame's, window and script alike
    std::int64_t _frame = 0;
    float _frameTime = 0.0f;
    RenderScaleController _renderScale;
    bool _adaptiveResolution = true;
    ScreenInsets _insets;
    Clock::time_point _frameStart;
    bool _started = false;
    bool _closed = false;
    bool _pacedOutside = false;
    gl::ScreenshotRequest _screenshot;
};

}  // namespace engine::sdl
