#pragma once
// Splits the colour channels towards the screen's edges; slow motion drives it.
#include "engine/render/VolumeEffect.h"

namespace engine {

class ChromaticAberration : public VolumeEffect {
public:
    static void DeclareFields(FieldDeclarer<ChromaticAberration>& fields);

    // Strength of the split, kept within 0..1; a value that is not a number counts as 0.
    float Intensity() const { return intensity; }
    void SetIntensity(float value);

    std::unique_ptr<VolumeEffect> Clone() const override;

private:
    float intensity = 0.0f;
};

}  // namespace engine
