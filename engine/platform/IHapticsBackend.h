#pragma once
// What a platform offers for haptic feedback. The game decides which operation to call with which
// values; a backend only plays (or records) what it is asked.
namespace engine {

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;

    // A haptic of the platform's own kinds, by number (the game's kinds use 0..8); a backend
    // that doesn't know the number plays nothing.
    virtual void PlayHaptic(int kind) = 0;
    // One short pulse. `intensity` and `sharpness` are in 0..1.
    virtual void PlayTransient(float intensity, float sharpness) = 0;
    // Whether the device has the advanced, kind-based haptics.
    virtual bool IsSupported() = 0;
};

}  // namespace engine
