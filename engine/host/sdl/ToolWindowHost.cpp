/*
 * Runs one frame of a tool's window in three steps: CollectInput gathers window and script input,
 * FrameTime measures the elapsed time, and EndFrame draws, presents and waits. EndFrame depends on
 * the other two, using the frame number stored by the first and the start time stored by the
 * second. Being asked to close and ending the loop are separate states: the first is only
 * reported, and Leave alone makes EndFrame return false.
 */
#include "engine/host/sdl/ToolWindowHost.h"

#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Screen.h"

namespace engine::sdl {

// The tool, window and renderer are held by reference and must outlive the host; the `drawn`
// function is copied.
ToolWindowHost::ToolWindowHost(engine::Engine& tool, const std::function<engine::Scene&()>& drawn, engine::sdl::SdlWindow& window,
                               engine::gl::SceneRenderer& renderer)
    : _tool(tool), _drawn(drawn), _window(window), _renderer(renderer) {}

void ToolWindowHost::CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>&) {
    int width = 0;
    int height = 0;
    _window.WindowSize(width, height);
    // Sizes are refreshed before polling, because both feeds convert positions with them.
    _keyboardMouse.SetWindowHeight(height);
    _touch.SetWindowSize(width, height);
    if (width != engine::Screen::Width() || height != engine::Screen::Height()) engine::Screen::SetSize(width, height, _tool.ActiveScene());
    engine::KeyboardMouseInput& input = engine::KeyboardMouseInput::Of(_tool);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _closeAsked = true;
        // Fingers are tried only for events the keyboard and mouse feed did not claim.
        if (!_keyboardMouse.Feed(event, input)) _touch.Feed(event, input);
        if (event.type == SDL_TEXTINPUT && _textSink) _textSink(event.text.text);
    }
    const ToolTouchFeed::Steer steer = _touch.TakeSteer();
    if (_steerSink && (steer.pan != Vec2() || steer.zoom != 1.0f)) _steerSink(steer);
    if (_firstFrame < 0) _firstFrame = frame;
    std::vector<PointerEvent> scripted;
    // Script frames start at 1: if the host's first frame is 40, frame 42 plays script frame 3.
    if (!_feed.Take(frame - _firstFrame + 1, _tool, scripted)) _closeAsked = true;
    for (const PointerEvent& pointer : scripted) {
        // Moving before the button change puts press and release at the scripted place. The
        // pointer id is ignored, so all scripted pointers drive the one mouse.
        input.MouseMoveTo(pointer.position);
        if (pointer.kind == PointerEvent::Kind::Down) input.MouseButtonDown(MouseButton::Left);
        if (pointer.kind == PointerEvent::Kind::Up || pointer.kind == PointerEvent::Kind::Cancel) input.MouseButtonUp(MouseButton::Left);
    }
    _frame = frame;
}

float ToolWindowHost::FrameTime(std::int64_t) {
    const Clock::time_point now = Clock::now();
    // The first frame has no predecessor to measure from, so it counts as 1/60 s.
    _frameTime = _started ? std::chrono::duration<float>(now - _frameStart).count() : FRAME_SECONDS;
    _frameStart = now;
    _started = true;
    return _frameTime;
}

bool ToolWindowHost::EndFrame() {
    const Clock::time_point drawStart = Clock::now();
    int width = 0;
    int height = 0;
    // Drawing uses pixels, which on a high-DPI display can outnumber the window units used for
    // input.
    _window.DrawableSize(width, height);
    _renderer.SetSize(width, height);
    // The scene as the game would show it, through the tool's own camera.
    _renderer.Render(_drawList.Build(_drawn(), Camera::Main(_tool.ActiveScene())), _tool.GetSystem<RenderPipeline>());
    // The layers draw straight into the window, blended over the scene in call order and without
    // depth testing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const engine::gl::FrameInfo info{width, height, _frame, _frameTime};
    for (engine::gl::IDrawLayer* layer : _layers) layer->Draw(info);
    // Taken after the layers so that they are in the picture, and before Present, since a swap
    // leaves the back buffer undefined.
    _screenshot.TakeIfDue(_frame, width, height);
    _window.Present();
    // Measured before the sleep, so the pacing wait is not counted.
    _drawSeconds = std::chrono::duration<float>(Clock::now() - drawStart).count();
    // The deadline counts from the frame's start: after 10 ms of work about 6.7 ms are slept, and
    // after 20 ms none.
    if (_paced)
        std::this_thread::sleep_until(_frameStart +
                                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(FRAME_SECONDS)));
    return !_leaving;
}

// KeyboardMouseFeed::Feed checks this same SDL mode to choose between relative movement and
// absolute positions.
void ToolWindowHost::SetCursorLocked(bool locked) { SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE); }

void ToolWindowHost::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace engine::sdl
