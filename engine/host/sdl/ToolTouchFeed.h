#pragma once
// A tool's window worked with fingers: one finger is the mouse with its left button held (a
// press selects, a drag moves what it pressed), two fingers steer the view (their midpoint's
// movement pans, their spread's change zooms). A second finger put down ends the first's press
// where it is; the press comes back only once every finger is lifted.
#include <vector>

#include <SDL.h>

#include "engine/core/MathTypes.h"

namespace engine {
class KeyboardMouseInput;
}

namespace engine::sdl {

class ToolTouchFeed {
public:
    // What two fingers did since it was last taken.
    struct Steer {
        Vec2 pan;           // the midpoint's movement, in window units, y up
        float zoom = 1.0f;  // the spread now over the spread before: above 1 when they part
    };

    // In window units: a finger's place comes as a share of the window's size.
    void SetWindowSize(int width, int height) {
        _width = width;
        _height = height;
    }
    // Feeds `input` from `event` when it is a finger's; true when it was one.
    bool Feed(const SDL_Event& event, KeyboardMouseInput& input);
    Steer TakeSteer();

private:
    struct Finger {
        SDL_FingerID id;
        Vec2 at;
    };
    Vec2 At(const SDL_TouchFingerEvent& finger) const;
    // The two fingers' midpoint and spread.
    void Pair(Vec2& midpoint, float& spread) const;

    std::vector<Finger> _fingers;
    bool _pressing = false;  // the one finger holds the left button
    Steer _steer;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine::sdl
