/*
 * Passes each haptic call to the observer and then to the backend, skipping whichever is unset;
 * both are static and so shared by the whole process.
 */
#include "engine/platform/Haptics.h"

#include <utility>

namespace engine {

void Haptics::PlayHaptic(int kind) {
    if (_observer) _observer(HapticCall::Haptic(kind));
    if (_backend) _backend->PlayHaptic(kind);
}

void Haptics::PlayTransient(float intensity, float sharpness) {
    if (_observer) _observer(HapticCall::Transient(intensity, sharpness));
    if (_backend) _backend->PlayTransient(intensity, sharpness);
}

bool Haptics::IsSupported() { return _backend && _backend->IsSupported(); }

std::unique_ptr<IHapticsBackend> Haptics::SetBackend(std::unique_ptr<IHapticsBackend> backend) {
    // After the swap the parameter holds the previous backend, which the caller then owns.
    std::swap(_backend, backend);
    return backend;
}

}  // namespace engine
