#pragma once
// Kinds of haptic feedback. The numbers are the platform haptics' own kind numbers and are passed
// to it unchanged.
namespace Support {

enum class HapticKind : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

}  // namespace Support
