/*
 * Keeps one pointer's position and down state, and appends the matching events to the caller's
 * list as a gesture is pressed, moved and lifted.
 */
#include "Autoplay/Finger.h"

#include <algorithm>

namespace Autoplay {

void Finger::Press(engine::Vec2 at, std::vector<engine::PointerEvent>& out) {
    _down = true;
    _position = at;
    out.push_back({engine::PointerEvent::Kind::Down, _pointerId, _position});
}

engine::Vec2 Finger::MoveBy(engine::Vec2 delta, engine::Vec2 screenSize, std::vector<engine::PointerEvent>& out) {
    const engine::Vec2 from = _position;
    // At x = 1900 on a screen 1920 wide, a delta of 36 stops at 1920 and the returned movement is
    // 20.
    _position = {std::clamp(_position.x + delta.x, 0.0f, screenSize.x), std::clamp(_position.y + delta.y, 0.0f, screenSize.y)};
    const engine::Vec2 moved = _position - from;
    if (moved.x != 0.0f || moved.y != 0.0f) out.push_back({engine::PointerEvent::Kind::Move, _pointerId, _position});
    return moved;
}

void Finger::Lift(std::vector<engine::PointerEvent>& out) {
    // Lifting twice adds no second Up event.
    if (!_down) return;
    _down = false;
    out.push_back({engine::PointerEvent::Kind::Up, _pointerId, _position});
}

}  // namespace Autoplay
