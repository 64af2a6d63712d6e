#include "engine/platform/web/VibrationHaptics.h"

#include <emscripten/emscripten.h>

#include "engine/platform/sdl/ControllerHaptics.h"

namespace engine::web {

namespace {

// JavaScript, which the C++ formatter would break (its !== is no C++ operator).
// clang-format off
EM_JS(void, Vibrate, (unsigned milliseconds), {
    if (milliseconds > 0 && typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

void VibrationHaptics::PlayHaptic(int kind) { Vibrate(sdl::ControllerHaptics::KindRumble(kind).milliseconds); }

void VibrationHaptics::PlayTransient(float intensity, float sharpness) {
    if (intensity <= 0.0f) return;  // a pulse of no strength is no pulse
    Vibrate(sdl::ControllerHaptics::TransientRumble(intensity, sharpness).milliseconds);
}

}  // namespace engine::web
