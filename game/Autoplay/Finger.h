#pragma once
// The bot's finger on the screen: one pointer that goes down, moves and comes up, as the events
// a window or a script feeds. It stays on the screen.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/input/PointerEvent.h"

namespace Autoplay {

class Finger {
public:
    explicit Finger(int pointerId) : _pointerId(pointerId) {}

    bool IsDown() const { return _down; }
    engine::Vec2 Position() const { return _position; }

    void Press(engine::Vec2 at, std::vector<engine::PointerEvent>& out);
    // Moves by `delta` pixels, kept within a screen of `screenSize`; returns the movement made.
    engine::Vec2 MoveBy(engine::Vec2 delta, engine::Vec2 screenSize, std::vector<engine::PointerEvent>& out);
    void Lift(std::vector<engine::PointerEvent>& out);
    // The scene was replaced, and the pointer input with it forgot the press.
    void Forget() { _down = false; }

private:
    int _pointerId;
    bool _down = false;
    engine::Vec2 _position;
};

}  // namespace Autoplay
