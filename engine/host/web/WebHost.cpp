#include "engine/host/web/WebHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/input/DragUnits.h"

// The page's side, in WebHost.js.
extern "C" {
void RiposteWatchPage();
int RiposteTouchWasCancelled(int identifier);
void RiposteSafeAreaInsets(float* leftRightTopBottom);
int RiposteCoarsePointer();
}

namespace engine::web {

namespace {

// noopener: the new tab gets no handle on this page (it could otherwise navigate it elsewhere).
// With noopener the call gives null even when the tab opened, so only a refusal that throws shows.
EM_JS(int, OpenInNewTab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

bool OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* host) {
    static_cast<WebHost*>(host)->SetHidden(event->hidden != 0);
    return false;
}

}  // namespace

WebHost::WebHost(sdl::WindowHost& window) : _window(window) {
    _window.SetPacedOutside(true);
    RenderScaleSettings scale;
    scale.slowerThan = SLOWER_THAN_TARGET;
    scale.fasterThan = FASTER_THAN_TARGET;
    _window.SetRenderScaleSettings(scale);
    RiposteWatchPage();
    // SDL's finger is the touch's identifier on the page.
    _window.SetCancelledTouchCheck([](SDL_FingerID finger) { return RiposteTouchWasCancelled(static_cast<int>(finger)) != 0; });
    EmscriptenVisibilityChangeEvent state{};
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS) _hidden = state.hidden != 0;
    emscripten_set_visibilitychange_callback(this, false, OnVisibilityChange);
}

WebHost::~WebHost() { emscripten_set_visibilitychange_callback(nullptr, false, nullptr); }

void WebHost::SetHidden(bool hidden) {
    if (_hidden && !hidden) _window.RestartFrameClock();
    _hidden = hidden;
}

void WebHost::CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) {
    // Read each frame: a phone turned sideways moves its notch, and a tablet may lose its keyboard.
    float insets[4] = {};
    RiposteSafeAreaInsets(insets);
    _window.SetSafeAreaInsets({insets[0], insets[1], insets[2], insets[3]});
    DragUnits::SetPerPixel(RiposteCoarsePointer() != 0 ? TOUCH_DRAG_UNITS_PER_PIXEL : 1.0f);
    _window.CollectInput(frame, events);
}

float WebHost::FrameTime(std::int64_t frame) { return _window.FrameTime(frame); }

bool WebHost::EndFrame() { return _window.EndFrame() && !_quit; }

void WebHost::OpenWebAddress(const std::string& url) {
    if (!OpenInNewTab(url.c_str())) Log::Warning("Couldn't open \"" + url + "\" in a new tab");
}

void WebHost::SetCursorLocked(bool locked) { _window.SetCursorLocked(locked); }

void WebHost::SetCursorVisible(bool visible) { _window.SetCursorVisible(visible); }

}  // namespace engine::web
