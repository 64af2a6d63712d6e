/*
 * Declares, limits and copies the intensity, the one setting this effect adds to those of its base
 * class.
 */
#include "engine/render/ChromaticAberration.h"

#include "engine/ui/UnitInterval.h"

namespace engine {

void ChromaticAberration::DeclareFields(FieldDeclarer<ChromaticAberration>& fields) {
    DeclareEffectFields(fields);
    fields.Add("intensity", &ChromaticAberration::intensity).Range(0, 1);
}

void ChromaticAberration::SetIntensity(float value) { intensity = ClampToUnitInterval(value); }

// The copy starts from defaults, so a field added to the class must be copied here too or clones
// lose it.
std::unique_ptr<VolumeEffect> ChromaticAberration::Clone() const {
    auto copy = std::make_unique<ChromaticAberration>();
    copy->SetName(Name());
    copy->SetActive(Active());
    copy->intensity = intensity;
    return copy;
}

}  // namespace engine
