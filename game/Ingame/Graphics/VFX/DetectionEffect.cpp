/*
 * Attaches a mark to its target and blinks its image with a looping colour sequence, which is kept
 * so that destruction can kill it. The canvas is turned to the camera once, at start, and not
 * again as either moves. Without an image the mark is still attached but does not blink.
 */
#include "Ingame/Graphics/VFX/DetectionEffect.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace Ingame::Graphics::VFX {

void DetectionEffect::OnStart() {
    engine::Camera* camera = engine::Camera::Main(GetSceneObject().GetScene());
    if (!camera || !detectionImage) return;
    engine::Canvas* canvas = detectionImage->GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    canvas->SetWorldCamera(camera);
    engine::Transform& canvasTransform = canvas->GetTransform();
    canvasTransform.SetRotation(engine::Quat::LookRotation(camera->GetTransform().Position() - canvasTransform.Position()));
}

void DetectionEffect::OnEdit() {
    Effect::OnEdit();
    // The negated test also catches NaN, which fails every ordered comparison.
    if (!(blinkingTime >= 0.0f)) blinkingTime = 0.0f;
}

void DetectionEffect::PlayEffect(engine::Transform* instanceTargetTransform) {
    if (instanceTargetTransform) GetTransform().SetParent(instanceTargetTransform, true);
    if (!detectionImage) return;
    engine::Image& image = *detectionImage.Get();
    // Read before the sequence starts, so each cycle ends on the authored colour.
    const engine::ColorRGBA restingColor = image.Color();
    // One loop is two tweens: a blinkingTime of 0.3 makes a cycle of 0.6 seconds.
    _imageAnimationSequence = engine::Tweens::NewSequence(GetEngine())
                                  .Append(engine::UiTweens::Color(image, blinkColor, blinkingTime))
                                  .Append(engine::UiTweens::Color(image, restingColor, blinkingTime))
                                  .SetLoops(amountOfBlinks);
}

void DetectionEffect::OnDestroy() {
    if (_imageAnimationSequence) _imageAnimationSequence->Kill();
}

}  // namespace Ingame::Graphics::VFX
