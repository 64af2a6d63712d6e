#pragma once
// Marks the trigger collider on its object as a hit volume of an actor: bullets, enemy melee and
// the player's dash find the actor they touched through it. The volume may sit on another object
// than its actor (a child collider, say); its side is the side of the attached actor.
#include "Ingame/ActorStats.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::AI {

class HitBox : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<HitBox>& fields) {
        fields.Add("attachedStatsController", &HitBox::attachedStatsController).Required();
        fields.Add("GIZMOS_SPHERE_SIZE", &HitBox::GIZMOS_SPHERE_SIZE).Min(0);
    }

    // The actor this volume belongs to; null when missing.
    ActorStats* AttachedActorStats() const { return attachedStatsController.Get(); }
    // Passes the damage on to the attached actor.
    void TakeDamage(float amountOfDamage);

protected:
    // Makes the collider of its own object a trigger.
    void OnCreate() override;
    // In magenta: a sphere at the volume; with an actor, a line to it and the collider's outline.
    void OnDrawGuides(engine::Guides& guides) override;

private:
    engine::Ref<ActorStats> attachedStatsController;
    float GIZMOS_SPHERE_SIZE = 0.3f;  // radius of the guide sphere
};

}  // namespace Ingame::AI
