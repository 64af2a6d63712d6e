#pragma once
// The keys the engine polls. Hosts map their own key codes onto these; a script names them.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F5,
    Count  // not a key: the number of keys
};

inline constexpr int KEY_COUNT = static_cast<int>(KeyCode::Count);

// Script names: "a".."z", "0".."9", "space", "escape", "return", "tab", "backspace",
// "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "up", "down",
// "left", "right", "f1", "f2", "f3", "f5". Empty for any other text.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The script name of a key.
std::string_view KeyCodeName(KeyCode key);

}  // namespace engine
