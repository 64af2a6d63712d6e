#pragma once
// The base of every effect template. The effects manager instantiates a template at its spot and
// calls PlayEffect on the fresh copy at once; unless a subclass has its own start step, the copy
// destroys itself a while after it started.
#include <vector>

#include "Ingame/Graphics/VFX/EffectType.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::Graphics::VFX {

class Effect : public engine::Component {
public:
    // The base fields, for the field lists of the subclasses.
    template <class C>
    static void DeclareBaseFields(engine::FieldDeclarer<C>& fields) {
        fields.Add("effectTypes", &Effect::effectTypes).EnumNames({"Destruction", "Detection"});
        fields.Add("isEffectDestroyedAfterSomeTime", &Effect::isEffectDestroyedAfterSomeTime);
        fields.Add("timeAfterEffectWillBeDestroyed", &Effect::timeAfterEffectWillBeDestroyed).Min(0);
    }

    // The occasions on which this effect plays.
    const std::vector<EffectType>& EffectTypes() const { return effectTypes; }
    bool PlaysOn(EffectType effectType) const;

    // Called once on a fresh copy, with the spot it was made at (may be null).
    virtual void PlayEffect(engine::Transform* instanceTargetTransform) = 0;

protected:
    Effect() = default;
    // Starts the self-destruction timer when the effect asks for it.
    void OnStart() override;
    // A negative or not-a-number delay would never count down sensibly; it becomes 0.
    void OnEdit() override;
    virtual engine::Routine DestroyEffectRoutine();

private:
    std::vector<EffectType> effectTypes;
    bool isEffectDestroyedAfterSomeTime = true;
    float timeAfterEffectWillBeDestroyed = 10.0f;  // seconds of scaled game time from start
};

}  // namespace Ingame::Graphics::VFX
