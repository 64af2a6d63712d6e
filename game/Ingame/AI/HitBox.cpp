/*
 * Forwards damage from a collider volume to the actor it is attached to, and draws that link as
 * guides. The volume keeps no health of its own, so several volumes can feed one actor.
 */
#include "Ingame/AI/HitBox.h"

#include "Ingame/AI/ColliderOutline.h"
#include "Ingame/AI/OwnTrigger.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Guides.h"

namespace Ingame::AI {

void HitBox::OnCreate() { MakeOwnColliderATrigger(*this); }

void HitBox::TakeDamage(float amountOfDamage) {
    // Without an attached actor the hit is dropped silently.
    if (ActorStats* actor = AttachedActorStats()) actor->TakeDamage(amountOfDamage);
}

void HitBox::OnDrawGuides(engine::Guides& guides) {
    guides.SetColor(engine::ColorRGBA::Magenta(), "hit box: its volume and its actor");
    const engine::Vec3 position = GetTransform().Position();
    guides.DrawSphere(position, GIZMOS_SPHERE_SIZE);
    ActorStats* actor = AttachedActorStats();
    // The line and the outline below both depend on having an actor.
    if (!actor) return;
    guides.DrawLine(position, actor->GetTransform().Position());
    if (const auto* collider = GetComponent<engine::Collider>()) DrawColliderOutline(guides, *collider, position);
}

}  // namespace Ingame::AI
