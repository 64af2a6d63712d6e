/*
 * Tells the current context's observer of each haptic before the backend plays it; either may be
 * empty, so the observer also hears calls that nothing plays.
 */
#include "engine/core/Haptics.h"

#include <utility>

namespace engine {

void Haptics::PlayHaptic(int kind) {
    State& haptics = Current();
    if (haptics.observer) haptics.observer(HapticCall::Haptic(kind));
    if (haptics.backend) haptics.backend->PlayHaptic(kind);
}

void Haptics::PlayTransient(float intensity, float sharpness) {
    State& haptics = Current();
    if (haptics.observer) haptics.observer(HapticCall::Transient(intensity, sharpness));
    if (haptics.backend) haptics.backend->PlayTransient(intensity, sharpness);
}

bool Haptics::IsSupported() {
    const State& haptics = Current();
    return haptics.backend && haptics.backend->IsSupported();
}

std::unique_ptr<IHapticsBackend> Haptics::SetBackend(std::unique_ptr<IHapticsBackend> backend) {
    // After the swap the parameter holds the previous backend, so returning it gives the caller
    // ownership of it.
    std::swap(Current().backend, backend);
    return backend;
}

}  // namespace engine
