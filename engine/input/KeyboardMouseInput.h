#pragma once
// Keyboard and mouse polling. A host (the window, or the headless host's script) feeds what
// happened; the frame's input pass turns it into this frame's state, which components poll:
// keys and buttons held, gone down this frame and released this frame, the mouse position and
// its movement this frame, the scroll this frame. Input fed between two frames belongs to the
// next one. A device without keyboard or mouse never feeds anything: every query stays false/zero.
//
// While a text field drawn over the scene has the keyboard (IInputCapture: the console's field),
// the key queries see no key but the function keys, which show and hide the developer aids: what
// is typed into the field does not shake the camera or fly the free-look camera. The GUI reads the
// keys through the ...ForGui queries, which always see them. The mouse is never taken.
#include <bitset>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/MathTypes.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseButton.h"

namespace engine {

class Engine;

class KeyboardMouseInput : public EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::KeyboardMouse;
    // Units of the mouse axes per pixel of movement, unless the host sets another scale.
    static constexpr float DEFAULT_MOUSE_AXIS_SCALE = 0.1f;

    explicit KeyboardMouseInput(Engine& engine) : _engine(engine) {}
    // The engine's keyboard and mouse, added on first use.
    static KeyboardMouseInput& Of(Engine& engine);

    // Feeding (host side). A key that goes down while held, or up while not held, changes nothing.
    void KeyDown(KeyCode key) { _queue.push_back({Kind::KeyDown, static_cast<int>(key), {}}); }
    void KeyUp(KeyCode key) { _queue.push_back({Kind::KeyUp, static_cast<int>(key), {}}); }
    void MouseButtonDown(MouseButton button) { _queue.push_back({Kind::ButtonDown, static_cast<int>(button), {}}); }
    void MouseButtonUp(MouseButton button) { _queue.push_back({Kind::ButtonUp, static_cast<int>(button), {}}); }
    // The pointer's new position in screen pixels; the movement is the difference (none for the
    // first position ever fed: where the pointer was before is unknown).
    void MouseMoveTo(Vec2 position) { _queue.push_back({Kind::MoveTo, 0, position}); }
    // A relative movement in pixels (a locked cursor reports only these); the position follows.
    void MouseMoveBy(Vec2 movement) { _queue.push_back({Kind::MoveBy, 0, movement}); }
    // Scroll wheel notches; positive y is up.
    void Scroll(Vec2 delta) { _queue.push_back({Kind::Scroll, 0, delta}); }
    void SetMouseAxisScale(float scale) { _mouseAxisScale = scale; }

    // Polling (game side), for the current frame.
    bool GetKey(KeyCode key) const { return Polled(key) && _keysHeld.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return Polled(key) && _keysDown.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return Polled(key) && _keysUp.test(Index(key)); }
    // Whether a text field has the keyboard in this frame (as of the last GUI pass).
    bool KeyboardCaptured() const { return _keyboardCaptured; }
    // For the GUI that has the keyboard: the keys whoever has it.
    bool GetKeyForGui(KeyCode key) const { return _keysHeld.test(Index(key)); }
    bool GetKeyDownForGui(KeyCode key) const { return _keysDown.test(Index(key)); }
    bool GetMouseButton(MouseButton button) const { return _buttonsHeld.test(Index(button)); }
    bool GetMouseButtonDown(MouseButton button) const { return _buttonsDown.test(Index(button)); }
    bool GetMouseButtonUp(MouseButton button) const { return _buttonsUp.test(Index(button)); }
    Vec2 MousePosition() const { return _mousePosition; }
    // Pixels moved this frame.
    Vec2 MouseMovement() const { return _mouseMovement; }
    // The "Mouse X" and "Mouse Y" axes: this frame's movement times the axis scale.
    Vec2 MouseAxes() const { return _mouseMovement * _mouseAxisScale; }
    Vec2 ScrollDelta() const { return _scrollDelta; }

    void DeliverInput() override;

private:
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, MoveTo, MoveBy, Scroll };
    struct Queued {
        Kind kind;
        int code;    // key or button
        Vec2 value;  // position, movement or scroll
    };

    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    bool Polled(KeyCode key) const {
        return !_keyboardCaptured || key == KeyCode::F1 || key == KeyCode::F2 || key == KeyCode::F3 || key == KeyCode::F5;
    }
    static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }
    template <std::size_t N>
    static void Press(std::bitset<N>& held, std::bitset<N>& down, int code);
    template <std::size_t N>
    static void Release(std::bitset<N>& held, std::bitset<N>& up, int code);

    Engine& _engine;
    std::vector<Queued> _queue;
    bool _keyboardCaptured = false;
    std::bitset<KEY_COUNT> _keysHeld, _keysDown, _keysUp;
    std::bitset<MOUSE_BUTTON_COUNT> _buttonsHeld, _buttonsDown, _buttonsUp;
    Vec2 _mousePosition;
    bool _hasMousePosition = false;
    Vec2 _mouseMovement;
    Vec2 _scrollDelta;
    float _mouseAxisScale = DEFAULT_MOUSE_AXIS_SCALE;
};

}  // namespace engine
