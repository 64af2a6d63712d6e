/*
 * Turns finger events into either a held left mouse button or an accumulated pan and zoom,
 * depending on how many fingers are down. The list of fingers keeps the order in which they went
 * down, and _pressing tells whether the first still holds the button. Feed updates both for each
 * event; TakeSteer hands over what two fingers added up since the last call and starts afresh.
 */
#include "engine/host/sdl/ToolTouchFeed.h"

#include <algorithm>
#include <utility>

#include "engine/input/KeyboardMouseInput.h"

namespace engine::sdl {

namespace {

// Below this spread (window units) two fingers are as good as one place: no zoom is read from it.
constexpr float MIN_SPREAD = 4.0f;

}  // namespace

Vec2 ToolTouchFeed::At(const SDL_TouchFingerEvent& finger) const {
    // SDL gives shares of the window from the top, so y 0.25 in a window 500 high becomes 375.
    return {finger.x * static_cast<float>(_width), (1.0f - finger.y) * static_cast<float>(_height)};
}

void ToolTouchFeed::Pair(Vec2& midpoint, float& spread) const {
    midpoint = (_fingers[0].at + _fingers[1].at) * 0.5f;
    spread = (_fingers[0].at - _fingers[1].at).Magnitude();
}

bool ToolTouchFeed::Feed(const SDL_Event& event, KeyboardMouseInput& input) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) return false;
    const SDL_TouchFingerEvent& touch = event.tfinger;
    const Vec2 at = At(touch);
    auto found = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == touch.fingerId; });
    if (event.type == SDL_FINGERDOWN) {
        if (found != _fingers.end()) return true;  // already down: nothing new
        _fingers.push_back({touch.fingerId, at});
        if (_fingers.size() == 1) {
            // The pointer moves first, so that the press lands under the finger and not at the
            // previous position.
            input.MouseMoveTo(at);
            input.MouseButtonDown(MouseButton::Left);
            _pressing = true;
        } else if (_pressing) {
            input.MouseButtonUp(MouseButton::Left);
            _pressing = false;
        }
        return true;
    }
    if (found == _fingers.end()) return true;  // a finger that went down before the window saw it
    if (event.type == SDL_FINGERMOTION) {
        // With three or more fingers only the stored place is updated, so when one lifts, the
        // remaining pair continues from current places without a jump.
        if (_fingers.size() == 2 && found - _fingers.begin() < 2) {
            Vec2 midpointBefore, midpointAfter;
            float spreadBefore = 0.0f, spreadAfter = 0.0f;
            Pair(midpointBefore, spreadBefore);
            found->at = at;
            Pair(midpointAfter, spreadAfter);
            // Fingers report their movement one event at a time: one finger moving 10 shifts the
            // midpoint by 5, and the other's event adds its own half.
            _steer.pan = _steer.pan + (midpointAfter - midpointBefore);
            // Ratios multiply across events: a spread going 100, 110, 121 gives 1.1 * 1.1 = 1.21.
            if (spreadBefore >= MIN_SPREAD && spreadAfter >= MIN_SPREAD) _steer.zoom *= spreadAfter / spreadBefore;
        } else {
            found->at = at;
            if (_pressing) input.MouseMoveTo(at);
        }
        return true;
    }
    _fingers.erase(found);
    if (_pressing) {
        input.MouseMoveTo(at);
        input.MouseButtonUp(MouseButton::Left);
        _pressing = false;
    }
    return true;
}

ToolTouchFeed::Steer ToolTouchFeed::TakeSteer() { return std::exchange(_steer, Steer{}); }

}  // namespace engine::sdl
