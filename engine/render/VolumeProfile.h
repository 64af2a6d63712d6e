#pragma once
// The effects a post-processing volume applies, in authored order. Content lists effect assets
// by name; code (a volume's own copy, a test) may add effects that the profile then owns.
#include <memory>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/VolumeEffect.h"

namespace engine {

class VolumeProfile : public DataAsset {
public:
    static void DeclareFields(FieldDeclarer<VolumeProfile>& fields);

    // The first effect of type T, or null when the profile has none (or it is missing).
    template <class T>
    T* Find() const {
        for (const AssetRef<VolumeEffect>& effect : effects) {
            if (auto* typed = dynamic_cast<T*>(effect.Get())) return typed;
        }
        return nullptr;
    }

    // Appends a new effect that this profile owns.
    template <class T>
    T& Add() {
        auto effect = std::make_unique<T>();
        T& added = *effect;
        Adopt(std::move(effect));
        return added;
    }

    // A profile of its own copies of every effect listed here (missing entries are left out).
    std::unique_ptr<VolumeProfile> Clone() const;

    std::size_t EffectCount() const { return effects.size(); }

private:
    void Adopt(std::unique_ptr<VolumeEffect> effect);

    std::vector<AssetRef<VolumeEffect>> effects;
    std::vector<std::unique_ptr<VolumeEffect>> _ownedEffects;  // those added in code; `effects` names them too
};

}  // namespace engine
