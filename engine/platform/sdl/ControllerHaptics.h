#pragma once
// Haptics through a game controller's rumble. The support query says whether a controller that
// can rumble is plugged in now; without one every call is silent.
#include <SDL.h>

#include "engine/platform/IHapticsBackend.h"

namespace engine::sdl {

class ControllerHaptics : public IHapticsBackend {
public:
    ControllerHaptics();
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    void PlayHaptic(int kind) override;
    void PlayTransient(float intensity, float sharpness) override;
    bool IsSupported() override;

    // Rumble strengths (low- and high-frequency motor, 0..1) and length in milliseconds of a
    // transient: the intensity drives both motors, sharpness shifts it to the high one.
    struct Rumble {
        float low;
        float high;
        unsigned milliseconds;
    };
    static Rumble TransientRumble(float intensity, float sharpness);
    static Rumble KindRumble(int kind);

private:
    SDL_GameController* Controller();
    void Play(const Rumble& rumble);

    SDL_GameController* _controller = nullptr;
    bool _initialized = false;
};

}  // namespace engine::sdl
