#pragma once
// One call that reached a haptics backend, as RecordingHaptics keeps it.
#include <ostream>

namespace engine {

struct HapticCall {
    enum class Operation { Haptic, Transient, SupportQuery };

    Operation operation = Operation::Haptic;
    int kind = 0;            // Haptic only: the kind number as passed
    float intensity = 0.0f;  // Transient only
    float sharpness = 0.0f;  // Transient only

    static HapticCall Haptic(int kind) { return {Operation::Haptic, kind, 0.0f, 0.0f}; }
    static HapticCall Transient(float intensity, float sharpness) { return {Operation::Transient, 0, intensity, sharpness}; }
    static HapticCall SupportQuery() { return {Operation::SupportQuery, 0, 0.0f, 0.0f}; }

    // Exact comparison: the values are constants passed through, never computed.
    bool operator==(const HapticCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HapticCall& call) {
    switch (call.operation) {
        case HapticCall::Operation::Haptic: return out << "Haptic(" << call.kind << ")";
        case HapticCall::Operation::Transient: return out << "Transient(" << call.intensity << ", " << call.sharpness << ")";
        case HapticCall::Operation::SupportQuery: return out << "SupportQuery";
    }
    return out << "?";
}

}  // namespace engine
