/*
 * Passes each target to Tweens::To with its getter and setter fixed as template arguments.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Tweens::To<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(group, alpha, duration);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Tweens::To<&Graphic::Alpha, &Graphic::SetAlpha>(graphic, alpha, duration);
}

// Covers the alpha too, so a Fade running on the same graphic would write the same value.
Tween UiTweens::Color(Graphic& graphic, ColorRGBA color, float duration) {
    return Tweens::To<&Graphic::Color, &Graphic::SetColor>(graphic, color, duration);
}

}  // namespace engine
