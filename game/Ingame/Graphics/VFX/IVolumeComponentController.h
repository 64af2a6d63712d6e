#pragma once
// The base of components that drive one effect of a post-processing volume's profile: it finds
// the effect of type T on creation, and Modify starts the subclass's modification routine.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/PostProcessVolume.h"

namespace Ingame::Graphics::VFX {

template <class T>
class IVolumeComponentController : public engine::Component {
public:
    // Starts the modification (one already running is not stopped). Without the effect there is
    // nothing to modify and nothing starts.
    void Modify() {
        if (EffectToChange() != nullptr) StartRoutine(OnModificationRoutine());
    }
    // Undoes the modification and stops its routines, with or without the effect.
    virtual void DoReset() = 0;

    // The effect found in the volume's profile; null when the volume or its profile has none.
    T* EffectToChange() const { return effectToChange.Get(); }

protected:
    template <class C>
    static void DeclareVolumeFields(engine::FieldDeclarer<C>& fields) {
        fields.Add("volumeReference", &IVolumeComponentController::volumeReference).Required();
    }

    void OnCreate() override {
        engine::PostProcessVolume* volume = volumeReference.Get();
        effectToChange = volume ? volume->Profile().template Find<T>() : nullptr;
    }

    virtual engine::Routine OnModificationRoutine() = 0;

private:
    engine::Ref<engine::PostProcessVolume> volumeReference;
    // A handle, not a pointer: the volume (and its own profile) may go before this component.
    engine::Ref<T> effectToChange;
};

}  // namespace Ingame::Graphics::VFX
