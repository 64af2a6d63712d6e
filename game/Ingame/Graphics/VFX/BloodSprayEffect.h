#pragma once
// An enemy's destruction: blood particles and loose body parts flung to the left or the right.
// Nothing shows before it plays; it destroys itself after the base's delay.
#include <vector>

#include "Ingame/Graphics/VFX/Effect.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"

namespace Ingame::Graphics::VFX {

class BloodSprayEffect : public Effect {
public:
    static void DeclareFields(engine::FieldDeclarer<BloodSprayEffect>& fields) {
        DeclareBaseFields(fields);
        fields.Add("bodyPartsForce", &BloodSprayEffect::bodyPartsForce).Min(0);
        fields.Add("bloodParticles", &BloodSprayEffect::bloodParticles);
        fields.Add("bodyParts", &BloodSprayEffect::bodyParts);
    }

    // Plays the spray and gives every body part its own impulse (the spot is not used).
    void PlayEffect(engine::Transform* instanceTargetTransform) override;

protected:
    // Stops and clears the spray, so that nothing shows before it plays.
    void OnCreate() override;
    // A negative or not-a-number force becomes 0, as does the base's delay.
    void OnEdit() override;

private:
    float bodyPartsForce = 5.0f;  // impulse scale for each body part
    std::vector<engine::Ref<engine::ParticleSystem>> bloodParticles;
    std::vector<engine::Ref<engine::RigidBody>> bodyParts;
};

}  // namespace Ingame::Graphics::VFX
