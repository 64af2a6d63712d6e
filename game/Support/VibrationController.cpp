/*
 * Routes a haptic request by the current mode to one of two mappings. The improved one hands the
 * kind's number straight to the engine; the universal one first replaces three kinds with
 * transient pulses of fixed strength.
 */
#include "Support/VibrationController.h"

#include "engine/core/Haptics.h"

namespace Support {

void VibrationController::Vibrate(HapticKind kind) {
    switch (Mode()) {
        case VibrationMode::Auto:
            if (engine::Haptics::IsSupported()) {
                ImprovedVibrate(kind);
            } else {
                UniversalVibrate(kind);
            }
            return;
        case VibrationMode::Improved: ImprovedVibrate(kind); return;
        case VibrationMode::Universal: UniversalVibrate(kind); return;
        case VibrationMode::Disabled: return;
    }
    // A mode outside the enumeration (a cast number) plays nothing.
}

// The enum's number goes to the engine unchanged, so renumbering HapticKind would change what is
// played.
void VibrationController::ImprovedVibrate(HapticKind kind) { engine::Haptics::PlayHaptic(static_cast<int>(kind)); }

void VibrationController::UniversalVibrate(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
        case HapticKind::LightImpact: engine::Haptics::PlayTransient(LIGHT_INTENSITY, LIGHT_SHARPNESS); return;
        case HapticKind::RigidImpact: engine::Haptics::PlayTransient(RIGID_INTENSITY, RIGID_SHARPNESS); return;
        // These six go out exactly as in ImprovedVibrate, so the two mappings differ only for
        // Selection, LightImpact and RigidImpact.
        case HapticKind::Success:
        case HapticKind::Warning:
        case HapticKind::Failure:
        case HapticKind::MediumImpact:
        case HapticKind::HeavyImpact:
        case HapticKind::SoftImpact: engine::Haptics::PlayHaptic(static_cast<int>(kind)); return;
    }
    // A number outside 0..8 plays nothing here.
}

}  // namespace Support
