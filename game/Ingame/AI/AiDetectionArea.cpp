/*
 * Turns trigger contacts into sightings: an entering collider is resolved to the actor record on
 * its own object, which is passed to the sight given through SetOriginSight.
 */
#include "Ingame/AI/AiDetectionArea.h"

#include "Ingame/AI/AiSight.h"
#include "Ingame/AI/ColliderOutline.h"
#include "Ingame/AI/OwnTrigger.h"
#include "Ingame/ActorStats.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Guides.h"

namespace Ingame::AI {

void AiDetectionArea::SetOriginSight(AiSight* sight) {
    if (sight != nullptr) _origin = sight;
}

void AiDetectionArea::OnCreate() { MakeOwnColliderATrigger(*this); }

void AiDetectionArea::OnTriggerEntry(engine::Collider& other) {
    AiSight* sight = _origin.Get();
    // An entry that comes before a sight is set is lost: an actor already inside is not reported
    // later unless it enters again.
    if (sight == nullptr) return;
    // Hit volumes on child objects, walls and bullets carry no actor record of their own.
    if (ActorStats* actor = other.GetSceneObject().GetComponent<ActorStats>()) sight->Detect(*actor);
}

void AiDetectionArea::OnDrawGuides(engine::Guides& guides) {
    const auto* collider = GetComponent<engine::Collider>();
    if (collider == nullptr) return;
    guides.SetColor(engine::ColorRGBA::Red(), "detection area");
    DrawColliderOutline(guides, *collider, GetTransform().Position());
}

}  // namespace Ingame::AI
