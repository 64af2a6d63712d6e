#pragma once
namespace engine {

// Clamps to 0..1 for values the user interface keeps in that range (alphas, fill amounts).
// Unlike a plain clamp, a value that is not a number becomes 0 instead of passing through.
inline float ClampToUnitInterval(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

}  // namespace engine
