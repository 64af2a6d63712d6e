#pragma once
// The game's single front for haptic feedback.
#include "Support/HapticKind.h"
#include "Support/VibrationMode.h"

namespace Support {

class VibrationController {
public:
    // Plays the feedback for `kind` under the current mode. Never fails, reports nothing.
    static void Vibrate(HapticKind kind);
    static void SetMode(VibrationMode mode) { _vibrationMode = mode; }
    static VibrationMode Mode() { return _vibrationMode; }

private:
    // The universal mapping's pulses for the light kinds.
    static constexpr float LIGHT_INTENSITY = 0.1f;
    static constexpr float LIGHT_SHARPNESS = 0.0f;
    static constexpr float RIGID_INTENSITY = 0.2f;
    static constexpr float RIGID_SHARPNESS = 1.0f;

    static void UniversalVibrate(HapticKind kind);
    static void ImprovedVibrate(HapticKind kind);

    // For the whole run, across scene loads; Disabled until a TemplateManager starts.
    static inline VibrationMode _vibrationMode = VibrationMode::Disabled;
};

}  // namespace Support
