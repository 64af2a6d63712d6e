/*
 * Animates the finger that demonstrates the swipe. Its authored scale and position are recorded on
 * creation, and the looping sequence works from those records, so each cycle ends where the finger
 * was placed. Closing is left to the base class, which fades the same canvas group that Activate
 * makes opaque.
 */
#include "Ingame/UI/SwipeToDashTutorial.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Ingame::UI {

void SwipeToDashTutorial::DeclareFields(engine::FieldDeclarer<SwipeToDashTutorial>& fields) {
    fields.Add("parentCanvasGroup", &SwipeToDashTutorial::parentCanvasGroup).Required();
    fields.Add("fingerImage", &SwipeToDashTutorial::fingerImage).Required();
    fields.Add("animationDuration", &SwipeToDashTutorial::animationDuration).Min(0);
    fields.Add("fingerScaleOffset", &SwipeToDashTutorial::fingerScaleOffset);
    fields.Add("fingerDistanceOffset", &SwipeToDashTutorial::fingerDistanceOffset);
}

// Must run before the finger moves: the recorded position is in world space and is the centre of
// the slide.
void SwipeToDashTutorial::OnCreate() {
    if (const engine::Image* finger = fingerImage.Get()) {
        const engine::Transform& transform = finger->GetTransform();
        _initialFingerScale = transform.LocalScale();
        const engine::Vec3 position = transform.Position();
        _initialFingerPosition = {position.x, position.y};
    }
}

void SwipeToDashTutorial::Activate() {
    engine::CanvasGroup* panel = parentCanvasGroup.Get();
    engine::Image* finger = fingerImage.Get();
    if (panel == nullptr || finger == nullptr) return;
    const float s = animationDuration;
    const float x = _initialFingerPosition.x;
    engine::Transform& transform = finger->GetTransform();
    // The closing fade takes this alpha to 0, so showing the panel sets it back to full first.
    panel->SetAlpha(1.0f);
    StopAnimation();
    // The slide targets are absolute, not relative to the step before. With x at 100 and an offset
    // of 30 the finger goes to 130, 70 and 100; the middle step covers 60 units in the same time,
    // so it moves twice as fast.
    _animationSequence = engine::Tweens::NewSequence(GetEngine())
                             .Append(engine::Tweens::Scale(transform, _initialFingerScale * fingerScaleOffset, s))
                             .Append(engine::Tweens::Scale(transform, _initialFingerScale, s))
                             .Append(engine::Tweens::MoveX(transform, x + fingerDistanceOffset, s))
                             .Append(engine::Tweens::MoveX(transform, x - fingerDistanceOffset, s))
                             .Append(engine::Tweens::MoveX(transform, x, s))
                             .SetLoops(-1);
}

void SwipeToDashTutorial::Complete() { FadeOutThenShowNext(parentCanvasGroup.Get(), animationDuration); }

}  // namespace Ingame::UI
