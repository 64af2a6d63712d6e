#include "engine/input/KeyboardMouseInput.h"

#include "engine/core/Engine.h"
#include "engine/input/IInputCapture.h"

namespace engine {

KeyboardMouseInput& KeyboardMouseInput::Of(Engine& engine) { return engine.GetOrAddSystem<KeyboardMouseInput>(); }

template <std::size_t N>
void KeyboardMouseInput::Press(std::bitset<N>& held, std::bitset<N>& down, int code) {
    if (code < 0 || static_cast<std::size_t>(code) >= N) return;  // a host's code we do not know
    const auto i = static_cast<std::size_t>(code);
    if (held.test(i)) return;  // a repeat of a held key is not a new press
    held.set(i);
    down.set(i);
}

template <std::size_t N>
void KeyboardMouseInput::Release(std::bitset<N>& held, std::bitset<N>& up, int code) {
    if (code < 0 || static_cast<std::size_t>(code) >= N) return;
    const auto i = static_cast<std::size_t>(code);
    if (!held.test(i)) return;
    held.reset(i);
    up.set(i);
}

void KeyboardMouseInput::DeliverInput() {
    _keysDown.reset();
    _keysUp.reset();
    _buttonsDown.reset();
    _buttonsUp.reset();
    _mouseMovement = Vec2::Zero();
    _scrollDelta = Vec2::Zero();
    // A press and a release fed between the same two frames both show in this frame: the key
    // went down and up, and is not held afterwards.
    for (const Queued& event : _queue) {
        switch (event.kind) {
            case Kind::KeyDown: Press(_keysHeld, _keysDown, event.code); break;
            case Kind::KeyUp: Release(_keysHeld, _keysUp, event.code); break;
            case Kind::ButtonDown: Press(_buttonsHeld, _buttonsDown, event.code); break;
            case Kind::ButtonUp: Release(_buttonsHeld, _buttonsUp, event.code); break;
            case Kind::MoveTo:
                if (_hasMousePosition) _mouseMovement += event.value - _mousePosition;
                _mousePosition = event.value;
                _hasMousePosition = true;
                break;
            case Kind::MoveBy:
                _mouseMovement += event.value;
                _mousePosition += event.value;
                break;
            case Kind::Scroll: _scrollDelta += event.value; break;
        }
    }
    _queue.clear();
    const IInputCapture* capture = _engine.GetSystem<IInputCapture>();
    _keyboardCaptured = capture != nullptr && capture->CapturesKeyboard();
}

}  // namespace engine
