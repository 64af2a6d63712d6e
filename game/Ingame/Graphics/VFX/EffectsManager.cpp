/*
 * Walks the authored list of template and spot pairs, copies each template that answers to the
 * requested occasion, and hands the spot to the copy's Effect. The copies are not kept here, so
 * their lifetime is their own affair. The same list feeds the guides.
 */
#include "Ingame/Graphics/VFX/EffectsManager.h"

#include "Ingame/Graphics/VFX/Effect.h"
#include "engine/core/Engine.h"
#include "engine/render/Guides.h"

namespace Ingame::Graphics::VFX {

namespace {
constexpr engine::ColorRGBA GUIDE_COLOR{1.0f, 1.0f, 0.0f, 1.0f};  // yellow
}  // namespace

void EffectsManager::PlayAllEffects(EffectType effectType) {
    for (const EffectEntity& entity : effectEntities) {
        engine::SceneObject* effectTemplate = entity.effectTemplate.Get();
        if (!effectTemplate) continue;
        const Effect* templateEffect = effectTemplate->GetComponent<Effect>();
        // The occasion is checked on the template itself, so nothing is instantiated for an effect
        // that does not match.
        if (!templateEffect || !templateEffect->PlaysOn(effectType)) continue;
        engine::Transform* spot = entity.effectTransform.Get();
        // Without a spot the copy takes the template's own position and rotation, and PlayEffect
        // below receives null.
        const engine::Vec3 position = spot ? spot->Position() : effectTemplate->GetTransform().Position();
        const engine::Quat rotation = spot ? spot->Rotation() : effectTemplate->GetTransform().Rotation();
        engine::SceneObject& copy = GetEngine().Instantiate(*effectTemplate, position, rotation);
        if (Effect* effect = copy.GetComponent<Effect>()) effect->PlayEffect(spot);
    }
}

void EffectsManager::OnDrawGuides(engine::Guides& guides) {
    guides.SetColor(GUIDE_COLOR, "effects: where an enemy's effects play");
    const engine::Vec3 origin = GetTransform().Position();
    for (const EffectEntity& entity : effectEntities) {
        engine::Transform* spot = entity.effectTransform.Get();
        // An entity without a spot gets no guide, though its effect can still play.
        if (!spot) continue;
        // The overlay has no solid box; the cube's edges mark the spot.
        guides.DrawWireBox(spot->Position(), engine::Vec3::One() * GIZMOS_CUBE_SIZE);
        guides.DrawLine(origin, spot->Position());
    }
}

}  // namespace Ingame::Graphics::VFX
