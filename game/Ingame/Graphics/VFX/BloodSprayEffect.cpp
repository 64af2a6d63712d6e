/*
 * Holds the particle systems stopped and empty from creation until PlayEffect starts them and
 * pushes each rigid body once with a random impulse. Null entries in either list are skipped, so a
 * partly filled template still plays.
 */
#include "Ingame/Graphics/VFX/BloodSprayEffect.h"

#include <cmath>

#include "Extensions/VectorExtensions.h"
#include "engine/core/Random.h"

namespace Ingame::Graphics::VFX {

void BloodSprayEffect::OnCreate() {
    for (const auto& particles : bloodParticles) {
        if (!particles) continue;
        particles->Stop();
        particles->Clear();
    }
}

void BloodSprayEffect::OnEdit() {
    Effect::OnEdit();
    // Infinity also becomes 0: it would pass the >= 0 test alone and make the impulses non-finite.
    if (!(std::isfinite(bodyPartsForce) && bodyPartsForce >= 0.0f)) bodyPartsForce = 0.0f;
}

void BloodSprayEffect::PlayEffect(engine::Transform* instanceTargetTransform) {
    (void)instanceTargetTransform;
    for (const auto& particles : bloodParticles) {
        if (particles) particles->Play();
    }
    for (const auto& part : bodyParts) {
        if (!part) continue;
        // World axes, whatever way the enemy faced.
        const engine::Vec3 side = engine::Random::Range(0, 2) == 1 ? engine::Vec3::Left() : engine::Vec3::Right();
        const engine::Vec3 impulse = (side + Extensions::VectorExtensions::RandomDirection()) * bodyPartsForce;
        part->AddForce(impulse, engine::ForceMode::Impulse);
    }
}

}  // namespace Ingame::Graphics::VFX
