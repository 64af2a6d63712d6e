#pragma once
// Haptics through the browser's vibration call, where the browser has one (phones; desktop
// browsers mostly ignore it). It only knows lengths: each kind and each transient plays as long
// as the controller rumble of the same call, and strength is lost.
#include "engine/platform/IHapticsBackend.h"

namespace engine::web {

class VibrationHaptics : public IHapticsBackend {
public:
    void PlayHaptic(int kind) override;
    void PlayTransient(float intensity, float sharpness) override;
    // A vibration motor has none of the advanced, kind-based haptics.
    bool IsSupported() override { return false; }
};

}  // namespace engine::web
