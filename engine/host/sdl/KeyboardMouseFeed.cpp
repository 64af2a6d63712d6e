/*
 * Maps SDL key codes and mouse buttons to the engine's own and passes each change to the keyboard
 * and mouse input. Feed is the entry point: it sorts events by type, and leans on KeyEventOf for
 * keys and ButtonOf for buttons. Its result tells whether the event was of a keyboard or mouse
 * type, not whether anything was fed. SetWindowHeight has to be called before motion events
 * arrive, because absolute positions are flipped with that height.
 */
#include "engine/host/sdl/KeyboardMouseFeed.h"

#include "engine/input/KeyboardMouseInput.h"

namespace engine::sdl {

std::optional<KeyCode> KeyboardMouseFeed::KeyOf(SDL_Keycode key) {
    // Letters and digits are mapped by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9 in
    // unbroken runs: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::Return;  // either Enter ends a line
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return std::nullopt;
    }
}

std::optional<MouseButton> KeyboardMouseFeed::ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

std::optional<ScriptedKeyEvent> KeyboardMouseFeed::KeyEventOf(const SDL_Event& event) {
    if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) || event.key.repeat != 0) return std::nullopt;
    const auto key = KeyOf(event.key.keysym.sym);
    if (!key) return std::nullopt;
    // The frame is only a placeholder 0; InputRecorder::Record, for one, writes the frame it is
    // given instead.
    return ScriptedKeyEvent{0, *key, event.type == SDL_KEYDOWN};
}

bool KeyboardMouseFeed::Feed(const SDL_Event& event, KeyboardMouseInput& input) const {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats and unmapped keys feed nothing but still count as handled, so a caller does
            // not offer them to another feed.
            if (const auto key = KeyEventOf(event)) key->down ? input.KeyDown(key->key) : input.KeyUp(key->key);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // a finger, not the mouse
            if (const auto button = ButtonOf(event.button.button)) {
                event.type == SDL_MOUSEBUTTONDOWN ? input.MouseButtonDown(*button) : input.MouseButtonUp(*button);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // In relative mode SDL keeps the cursor in place and only the deltas carry meaning.
            // Their y is negated: a move up arrives as yrel -5 and is fed as +5.
            if (SDL_GetRelativeMouseMode()) {
                input.MouseMoveBy(Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel)));
            } else {
                // In a window 720 high, an event at y 20 from the top becomes 700 from the bottom.
                input.MouseMoveTo(Vec2(static_cast<float>(event.motion.x), static_cast<float>(_height - event.motion.y)));
            }
            return true;
        }
        case SDL_MOUSEWHEEL: input.Scroll(Vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y))); return true;
        default: return false;
    }
}

}  // namespace engine::sdl
