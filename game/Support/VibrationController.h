#pragma once
// The game's single front for haptic feedback.
#include "Support/HapticKind.h"
#include "Support/VibrationMode.h"
#include "engine/core/EngineContext.h"

namespace Support {

class VibrationController {
public:
    // Plays the feedback for `kind` under the current mode. Never fails, reports nothing.
    static void Vibrate(HapticKind kind);
    static void SetMode(VibrationMode mode) { Setting().mode = mode; }
    static VibrationMode Mode() { return Setting().mode; }

private:
    // The universal mapping's pulses for the light kinds.
    static constexpr float LIGHT_INTENSITY = 0.1f;
    static constexpr float LIGHT_SHARPNESS = 0.0f;
    static constexpr float RIGID_INTENSITY = 0.2f;
    static constexpr float RIGID_SHARPNESS = 1.0f;

    static void UniversalVibrate(HapticKind kind);
    static void ImprovedVibrate(HapticKind kind);

    // For the whole run of an engine, across scene loads; Disabled until a TemplateManager starts.
    struct State {
        VibrationMode mode = VibrationMode::Disabled;
    };
    static State& Setting() { return engine::EngineContext::Current().State<State>(); }
};

}  // namespace Support
