/*
 * Turns each backend call into a HapticCall and sends it through Record, which stores it and tells
 * the listener.
 */
#include "engine/platform/RecordingHaptics.h"

namespace engine {

void RecordingHaptics::PlayHaptic(int kind) { Record(HapticCall::Haptic(kind)); }

void RecordingHaptics::PlayTransient(float intensity, float sharpness) { Record(HapticCall::Transient(intensity, sharpness)); }

bool RecordingHaptics::IsSupported() {
    Record(HapticCall::SupportQuery());
    return _supported;
}

void RecordingHaptics::Record(const HapticCall& call) {
    // Stored first, so the listener already finds the call in Calls().
    _calls.push_back(call);
    if (_listener) _listener(call);
}

}  // namespace engine
