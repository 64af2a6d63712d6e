/*
 * Plays haptics as rumbles on a game controller through SDL. A kind is looked up in a fixed table
 * and a transient is computed from its intensity and sharpness; both give a Rumble, which Play
 * sends to the controller that Controller() finds. That lookup runs for each rumble played and
 * each support query, so the held handle follows plugging and unplugging.
 */
#include "engine/platform/sdl/ControllerHaptics.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// The platform's kinds by number (0..8: selection, success, warning, failure, light, medium,
// heavy, rigid and soft impact) as rumbles a controller can play.
constexpr ControllerHaptics::Rumble KIND_RUMBLES[] = {
    {0.0f, 0.25f, 20},  {0.3f, 0.5f, 60}, {0.5f, 0.5f, 120}, {0.8f, 0.6f, 200}, {0.2f, 0.3f, 40},
    {0.45f, 0.45f, 60}, {0.8f, 0.7f, 90}, {0.3f, 0.9f, 40},  {0.6f, 0.1f, 80},
};

// SDL takes motor strengths as 16-bit values: 0.5 becomes 32768 and 1 becomes 65535. A strength
// above 1 is clamped first, as the cast would otherwise wrap it to a weak one.
Uint16 Motor(float strength) { return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f)); }

}  // namespace

ControllerHaptics::ControllerHaptics() { _initialized = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

// The controller is closed while its subsystem is still up. SDL counts subsystem starts, so only a
// start that succeeded is paired with a quit.
ControllerHaptics::~ControllerHaptics() {
    if (_controller) SDL_GameControllerClose(_controller);
    if (_initialized) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* ControllerHaptics::Controller() {
    if (!_initialized) return nullptr;
    if (_controller && SDL_GameControllerGetAttached(_controller)) return _controller;
    // Nulling the stale handle is also what lets the search below run: its loop stops as soon as a
    // controller is held.
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    // The first controller that can rumble, looked up again when it was unplugged.
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate && SDL_GameControllerHasRumble(candidate)) {
            _controller = candidate;
        } else if (candidate) {
            // Opened only to ask about rumble, so it is closed again.
            SDL_GameControllerClose(candidate);
        }
    }
    return _controller;
}

ControllerHaptics::Rumble ControllerHaptics::TransientRumble(float intensity, float sharpness) {
    const float i = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 1.0f) : 0.0f;
    const float s = std::isfinite(sharpness) ? std::clamp(sharpness, 0.0f, 1.0f) : 0.0f;
    // The two strengths add up to the intensity: 0.8 with sharpness 0.25 gives low 0.6 and high
    // 0.2.
    return {i * (1.0f - s), i * s, 50};
}

ControllerHaptics::Rumble ControllerHaptics::KindRumble(int kind) {
    constexpr int count = static_cast<int>(sizeof KIND_RUMBLES / sizeof KIND_RUMBLES[0]);
    if (kind < 0 || kind >= count) return {0.0f, 0.0f, 0};  // unknown kinds play nothing
    return KIND_RUMBLES[kind];
}

void ControllerHaptics::Play(const Rumble& rumble) {
    if (rumble.milliseconds == 0) return;
    if (SDL_GameController* controller = Controller())
        SDL_GameControllerRumble(controller, Motor(rumble.low), Motor(rumble.high), rumble.milliseconds);
}

void ControllerHaptics::PlayHaptic(int kind) { Play(KindRumble(kind)); }

void ControllerHaptics::PlayTransient(float intensity, float sharpness) { Play(TransientRumble(intensity, sharpness)); }

bool ControllerHaptics::IsSupported() { return Controller() != nullptr; }

}  // namespace engine::sdl
