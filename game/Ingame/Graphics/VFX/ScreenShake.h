#pragma once
// Shakes the view when a dash is cancelled (and, for development, when Space goes down): the
// noise amplitude of a virtual camera jumps to amplitudeGain and falls linearly to 0 over
// shakeDuration seconds of real time, so slow motion and the pause menu do not stretch it; then
// this object's transform goes back to its pose on creation. The player's death shakes it the
// same way, harder and longer (deathAmplitudeGain, deathShakeDuration). The noise frequency is
// set once, on creation.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/VirtualCamera.h"

namespace engine {
class CameraNoise;
}

namespace Ingame::Graphics::VFX {

class ScreenShake : public engine::Component {
public:
    static constexpr const char* NO_MAIN_CAMERA_ERROR = "MainCamera has not been found in the scene";

    static void DeclareFields(engine::FieldDeclarer<ScreenShake>& fields) {
        fields.Add("virtualCamera", &ScreenShake::virtualCamera).Required();
        fields.Add("amplitudeGain", &ScreenShake::amplitudeGain).Min(0);
        fields.Add("frequencyGain", &ScreenShake::frequencyGain).Min(0);
        fields.Add("shakeDuration", &ScreenShake::shakeDuration).Min(0);
        fields.Add("deathAmplitudeGain", &ScreenShake::deathAmplitudeGain).Min(0);
        fields.Add("deathShakeDuration", &ScreenShake::deathShakeDuration).Min(0);
    }

    // Starts a shake at full amplitude; one in progress stops where it is.
    void StartScreenShake();
    // The same with the death's amplitude and duration.
    void StartDeathShake();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDrawGuides(engine::Guides& guides) override;

private:
    void StartShake(float gain, float duration);
    engine::Routine ScreenShakeRoutine(float gain, float duration);
    void ResetCameraTransform();
    // The noise of virtualCamera; null, with one warning in the component's life, when there is
    // no virtual camera or it carries no noise: such a camera is not shaken.
    engine::CameraNoise* Noise();

    engine::Ref<engine::VirtualCamera> virtualCamera;
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    float shakeDuration = 0.2f;  // seconds of real time
    float deathAmplitudeGain = 1.0f;
    float deathShakeDuration = 0.4f;  // seconds of real time
    engine::Vec3 _cameraPosition;
    engine::Quat _cameraRotation;
    bool _warnedNoNoise = false;
    engine::Connections _connections;
};

}  // namespace Ingame::Graphics::VFX
