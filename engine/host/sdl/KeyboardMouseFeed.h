#pragma once
// Feeds the engine's keyboard and mouse polling from the window's events: keys (a held key's
// repeats are not new presses), mouse buttons, the pointer's position (y up, as the engine counts)
// and relative movement while the cursor is locked, and the wheel.
#include <optional>

#include <SDL.h>

#include "engine/host/PointerScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseButton.h"

namespace engine {
class KeyboardMouseInput;
}  // namespace engine

namespace engine::sdl {

class KeyboardMouseFeed {
public:
    // Null for a key the engine does not poll.
    static std::optional<KeyCode> KeyOf(SDL_Keycode key);
    static std::optional<MouseButton> ButtonOf(Uint8 button);

    // The key change `event` makes (frame 0), if it is one the engine polls and not a held key's repeat.
    static std::optional<ScriptedKeyEvent> KeyEventOf(const SDL_Event& event);

    // Window height in its own units, to turn y down into y up.
    void SetWindowHeight(int height) { _height = height; }
    // Feeds `input` from `event` when it is a keyboard or mouse event; true when it was one.
    bool Feed(const SDL_Event& event, KeyboardMouseInput& input) const;

private:
    int _height = 0;
};

}  // namespace engine::sdl
