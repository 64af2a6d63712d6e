#pragma once
// The mark over an enemy that has spotted the player: it attaches to its spot on the enemy, faces
// the main camera and blinks until the enemy is gone. It has no self-destruction timer.
#include <optional>

#include "Ingame/Graphics/VFX/Effect.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace Ingame::Graphics::VFX {

class DetectionEffect : public Effect {
public:
    static void DeclareFields(engine::FieldDeclarer<DetectionEffect>& fields) {
        DeclareBaseFields(fields);
        fields.Add("detectionImage", &DetectionEffect::detectionImage).Required();
        fields.Add("blinkColor", &DetectionEffect::blinkColor);
        fields.Add("amountOfBlinks", &DetectionEffect::amountOfBlinks).Min(-1);
        fields.Add("blinkingTime", &DetectionEffect::blinkingTime).Min(0);
    }

    // Follows `instanceTargetTransform` when there is one, and starts the blink.
    void PlayEffect(engine::Transform* instanceTargetTransform) override;
    // The running blink; none before the effect plays.
    const std::optional<engine::Sequence>& ImageAnimationSequence() const { return _imageAnimationSequence; }

protected:
    // Replaces the base's start: the mark's canvas takes the main camera and turns to face it.
    void OnStart() override;
    void OnDestroy() override;
    // A negative or not-a-number blink time becomes 0.
    void OnEdit() override;

private:
    engine::Ref<engine::Image> detectionImage;
    engine::ColorRGBA blinkColor = engine::ColorRGBA::Red();
    int amountOfBlinks = -1;    // blink cycles; -1 without end
    float blinkingTime = 0.3f;  // seconds of each half of a cycle

    std::optional<engine::Sequence> _imageAnimationSequence;
};

}  // namespace Ingame::Graphics::VFX
