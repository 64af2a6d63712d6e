#pragma once
// Shake for a virtual camera: the camera's view is offset by smooth noise, `amplitudeGain` world
// units at most along each axis, changing `frequencyGain` times a second. A gain of 0 is still.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class CameraNoise : public Component {
public:
    static void DeclareFields(FieldDeclarer<CameraNoise>& fields) {
        fields.Add("amplitudeGain", &CameraNoise::amplitudeGain).Min(0);
        fields.Add("frequencyGain", &CameraNoise::frequencyGain).Min(0);
    }

    float AmplitudeGain() const { return amplitudeGain; }
    // Values that are not numbers or below 0 are taken as 0: a view must never leave the finite.
    void SetAmplitudeGain(float value);
    float FrequencyGain() const { return frequencyGain; }
    void SetFrequencyGain(float value);

    // The offset of the view at `seconds` of real time.
    Vec3 OffsetAt(double seconds) const;

private:
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;
};

}  // namespace engine
