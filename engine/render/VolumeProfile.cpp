/*
 * Copies a profile effect by effect, and takes ownership of effects made in code while listing
 * them beside the referenced ones.
 */
#include "engine/render/VolumeProfile.h"

namespace engine {

void VolumeProfile::DeclareFields(FieldDeclarer<VolumeProfile>& fields) { fields.Add("effects", &VolumeProfile::effects); }

std::unique_ptr<VolumeProfile> VolumeProfile::Clone() const {
    auto copy = std::make_unique<VolumeProfile>();
    copy->SetName(Name());
    for (const AssetRef<VolumeEffect>& effect : effects) {
        if (const VolumeEffect* original = effect.Get()) copy->Adopt(original->Clone());
    }
    return copy;
}

void VolumeProfile::Adopt(std::unique_ptr<VolumeEffect> effect) {
    AssetRef<VolumeEffect> ref;
    // The raw pointer has to be read before the move below empties `effect`; the object itself
    // stays where it is.
    ref.asset = effect.get();
    effects.push_back(ref);
    _ownedEffects.push_back(std::move(effect));
}

}  // namespace engine
