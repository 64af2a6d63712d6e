#include "engine/host/sdl/PointerTranslator.h"

namespace engine::sdl {

int PointerTranslator::PointerOf(SDL_FingerID finger, bool pressing) {
    if (auto found = _fingers.find(finger); found != _fingers.end()) return found->second;
    if (!pressing) return -1;
    // The lowest id no other finger holds: ids stay small however many touches come and go.
    auto taken = [this](int id) {
        for (const auto& held : _fingers) {
            if (held.second == id) return true;
        }
        return false;
    };
    int id = 1;
    while (taken(id)) ++id;
    _fingers[finger] = id;
    return id;
}

void PointerTranslator::Translate(const SDL_Event& event, std::vector<PointerEvent>& out) {
    using Kind = PointerEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == _mouseDown) return;  // a release without its press (pressed outside the window)
            _mouseDown = down;
            out.push_back(
                {down ? Kind::Down : Kind::Up, 0, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            return;
        }
        case SDL_MOUSEMOTION:
            // Only drags: the engine's pointers are touches, which do not hover.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return;
            out.push_back({Kind::Move, 0, FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const int id = PointerOf(event.tfinger.fingerId, down);
            if (id < 0) return;  // a finger whose press this window never saw
            // Touch positions come as 0..1 of the window.
            const Vec2 position = FromWindow(event.tfinger.x * static_cast<float>(_width), event.tfinger.y * static_cast<float>(_height));
            Kind kind = down ? Kind::Down : Kind::Move;
            if (event.type == SDL_FINGERUP) {
                _fingers.erase(event.tfinger.fingerId);
                kind = _wasCancelled && _wasCancelled(event.tfinger.fingerId) ? Kind::Cancel : Kind::Up;
            }
            out.push_back({kind, id, position});
            return;
        }
        default: return;
    }
}

}  // namespace engine::sdl
