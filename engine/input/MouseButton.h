#pragma once
namespace engine {

// Mouse buttons by number, as the polling queries take them.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

inline constexpr int MOUSE_BUTTON_COUNT = 3;

}  // namespace engine
