#pragma once
// Tweens of user-interface elements: a canvas group's fade, an image's or a label's alpha or
// colour. Built on the tween library's getter-and-setter tweens, so the library itself knows no
// element; the defaults are the library's (see engine/tween/Tweens.h).
//
//   engine::UiTweens::Fade(pauseMenu, 1.0f, 0.5f).OnComplete([] { engine::Time::SetTimeScale(0.0001f); });
//   engine::Sequence blink = engine::Tweens::NewSequence()
//       .Append(engine::UiTweens::Color(image, red, 0.3f))
//       .Append(engine::UiTweens::Color(image, image.Color(), 0.3f))
//       .SetLoops(-1);
#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

class UiTweens {
public:
    // The group's alpha, which every element below it multiplies by.
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    // An image's or a label's own alpha; the rest of its colour stays.
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Color(Graphic& graphic, ColorRGBA color, float duration);
};

}  // namespace engine
