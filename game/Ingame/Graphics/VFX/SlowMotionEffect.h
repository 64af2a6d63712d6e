#pragma once
// Makes slow motion felt on the clock: on entering it eases the time scale from 1 down to
// timeScale over lerpDuration seconds of real time; on exit it snaps back to 1. The physics step
// moves with the time scale, so that the number of physics steps per real second stays the same
// and slowed bodies move as smoothly as at full speed.
#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::Graphics::VFX {

class SlowMotionEffect : public engine::Component {
public:
    // The slowest target allowed. A target of 0 would freeze the clock and stop the easing's own
    // real-time count; it stays above the pause menu's 0.0001, so an open menu still wins.
    static constexpr float MIN_TIME_SCALE = 0.001f;

    static void DeclareFields(engine::FieldDeclarer<SlowMotionEffect>& fields) {
        fields.Add("timeScale", &SlowMotionEffect::timeScale).Min(MIN_TIME_SCALE);
        fields.Add("lerpDuration", &SlowMotionEffect::lerpDuration).Min(0);
    }

    // The target in force: timeScale, raised to MIN_TIME_SCALE.
    float TargetTimeScale() const;

    void DecreaseTimeScale();
    void ResetTimeScale();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Connections _subscriptions;  // ended on destruction
    engine::Routine TimeScaleLerpRoutine();

    float timeScale = 0.2f;               // expected below 1
    float lerpDuration = 1.0f;            // seconds of real time
    float _defaultFixedDeltaTime = 0.0f;  // the physics step at creation, restored on exit
};

}  // namespace Ingame::Graphics::VFX
