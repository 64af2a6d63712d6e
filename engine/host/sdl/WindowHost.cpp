#include "engine/host/sdl/WindowHost.h"

#include <epoxy/gl.h>

#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/sdl/InputRecorder.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/input/DragUnits.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/gl/DrawCalls.h"
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Screen.h"

namespace engine::sdl {

namespace {

float TargetFrameSeconds() {
    const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : WindowHost::DEFAULT_FRAME_RATE;
    return 1.0f / static_cast<float>(rate);
}

}  // namespace

WindowHost::WindowHost(Engine& engine, SdlWindow& window, gl::SceneRenderer& renderer)
    : _engine(engine), _window(window), _renderer(renderer) {}

void WindowHost::CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) {
    int width = 0;
    int height = 0;
    _window.WindowSize(width, height);
    _pointers.SetWindowSize(width, height);
    _keyboardMouse.SetWindowHeight(height);
    KeyboardMouseInput& keyboardMouse = KeyboardMouseInput::Of(_engine);
    // Layouts follow the window; touch positions are in its units too.
    if (width != Screen::Width() || height != Screen::Height() || !(_insets == Screen::SafeAreaInsets())) {
        Screen::SetSafeAreaInsets(_insets);
        Screen::SetSize(width, height, _engine.ActiveScene());
    }
    _frameKeys.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _closed = true;
        // The mouse is both: a pointer on the interface and the polled mouse of the free-look camera.
        _keyboardMouse.Feed(event, keyboardMouse);
        if (const auto key = KeyboardMouseFeed::KeyEventOf(event)) _frameKeys.push_back({frame, key->key, key->down});
        if (event.type == SDL_TEXTINPUT && _textSink) _textSink(event.text.text);
        _pointers.Translate(event, events);
    }
    if (!_feed.Take(frame, _engine, events, &_frameKeys)) _closed = true;

    _frame = frame;
}

float WindowHost::FrameTime(std::int64_t frame) {
    const Clock::time_point now = Clock::now();
    if (const std::optional<float> scripted = _feed.FrameTime(frame)) {
        _frameTime = *scripted;
    } else {
        // The first frame has no previous one to measure from: it counts as one target frame.
        _frameTime = _started ? std::chrono::duration<float>(now - _frameStart).count() : TargetFrameSeconds();
    }
    _frameStart = now;
    _started = true;
    return _frameTime;
}

HostLoop::FedListener WindowHost::RecordingInto(InputRecorder& recorder) const {
    return [this, &recorder](std::int64_t frame, float frameTime, const std::vector<PointerEvent>& events) {
        recorder.RecordScreen(frame, Screen::Width(), Screen::Height(), Screen::SafeAreaInsets(), DragUnits::PerPixel());
        recorder.Record(frame, frameTime, events, _frameKeys);
    };
}

bool WindowHost::EndFrame() {
    int width = 0;
    int height = 0;
    _window.DrawableSize(width, height);
    // The drawing as measured for the frame-time overlay: the screenshot and the wait for the
    // display are not the frame's drawing.
    FrameProfile& profile = _engine.Profile();
    profile.BeginDrawing();
    gl::DrawCalls::Reset();
    _renderer.SetSize(width, height);
    _renderer.Render(_drawList.Build(_engine.ActiveScene()), _engine.GetSystem<RenderPipeline>());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const gl::FrameInfo info{width, height, _frame, _frameTime};
    for (gl::IDrawLayer* layer : _layers) layer->Draw(info);
    profile.EndDrawing(gl::DrawCalls::Count());
    _screenshot.TakeIfDue(_frame, width, height);
    _window.Present();
    if (_pacedOutside) {
        _renderer.SetRenderScale(_renderScale.Measure(_frameTime, _frameTime));
        return !_closed;
    }
    // The work of this frame, without the wait for the next: what the drawing scale must fit in.
    const float busy = std::chrono::duration<float>(Clock::now() - _frameStart).count();
    _renderer.SetRenderScale(_renderScale.Measure(busy, _frameTime));

    // Sleep, not spin, until the next frame is due; a replayed frame comes as late as it was recorded.
    const float next = _feed.FrameTime(_frame + 1).value_or(TargetFrameSeconds());
    const auto due = _frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(next));
    std::this_thread::sleep_until(due);
    return !_closed;
}

void WindowHost::SetRenderScaleSettings(RenderScaleSettings settings) {
    _renderScale = RenderScaleController(settings);
    _renderScale.SetEnabled(_adaptiveResolution);
}

void WindowHost::OpenWebAddress(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Couldn't open \"" + url + "\": " + SDL_GetError());
}

void WindowHost::SetCursorLocked(bool locked) { SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE); }

void WindowHost::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace engine::sdl
