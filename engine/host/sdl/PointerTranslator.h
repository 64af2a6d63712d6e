#pragma once
// Turns SDL's mouse and touch events into the engine's pointer events: the left mouse button is
// pointer 0 (as in scripts), each finger on a touch screen gets a pointer of its own from 1 on,
// held from its press to its release. Positions become window pixels with y up. The mouse events
// SDL makes up from touches are dropped, so that a finger is not seen twice. SDL reports a touch
// the system took away as a finger lifted; a host that can tell the two apart (a browser page
// sees its touchcancel) makes that finger's release a cancel.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <SDL.h>

#include "engine/input/PointerEvent.h"

namespace engine::sdl {

class PointerTranslator {
public:
    // The window's size in the units of its mouse events (points).
    void SetWindowSize(int width, int height) {
        _width = width;
        _height = height;
    }
    // Asked at each finger's release: true when the system took that touch away. Each touch is
    // asked about once, at the release SDL reports for it.
    using CancelledTouchCheck = std::function<bool(SDL_FingerID finger)>;
    void SetCancelledTouchCheck(CancelledTouchCheck check) { _wasCancelled = std::move(check); }
    // Appends the pointer events `event` makes (none for other events).
    void Translate(const SDL_Event& event, std::vector<PointerEvent>& out);

private:
    Vec2 FromWindow(float x, float y) const { return {x, static_cast<float>(_height) - y}; }
    int PointerOf(SDL_FingerID finger, bool pressing);

    int _width = 0;
    int _height = 0;
    bool _mouseDown = false;
    std::map<SDL_FingerID, int> _fingers;  // finger to pointer id, while pressed
    CancelledTouchCheck _wasCancelled;     // none: every release is a plain one
};

}  // namespace engine::sdl
