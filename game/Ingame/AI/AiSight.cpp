/*
 * Turns entries into detection areas into sightings for the enemy's controller. Each area is given
 * a pointer back to this sight, at creation, on edit or when the area is added. Detect, the entry
 * point for a reported actor, drops the enemy's own record and actors its tuning does not call
 * hostile, then passes the rest to the controller. The controller is looked up once at creation;
 * without it nothing is reported.
 */
#include "Ingame/AI/AiSight.h"

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/ActorStats.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Guides.h"

namespace Ingame::AI {

void AiSight::OnCreate() {
    _aiBehaviourController = GetComponent<AiBehaviourController>();
    // With a list of A, a missing entry and B, only A is connected.
    ForEachAreaUpToGap([this](AiDetectionArea& area) { area.SetOriginSight(this); });
}

void AiSight::OnDestroy() {
    ForEachAreaUpToGap([](AiDetectionArea& area) { engine::Destroy(area); });
}

void AiSight::Detect(ActorStats& actorStats) {
    if (!_aiBehaviourController) return;
    AiBehaviourController& controller = *_aiBehaviourController.Get();
    // Its own record never counts, even when the enemy's own side is listed as hostile.
    if (&actorStats == controller.AiActorStats()) return;
    const AiData* data = controller.AiData();
    // Without tuning there is no list of hostile sides, so nobody is spotted.
    if (data != nullptr && data->IsHostileTo(actorStats.ActorSide())) controller.SpotEnemy(actorStats);
}

AiDetectionArea& AiSight::AddNewDetectionArea() {
    engine::Transform* parent = detectionAreasParent ? detectionAreasParent.Get() : &GetTransform();
    engine::SceneObject& object = GetSceneObject().GetScene().CreateObject(NEW_AREA_NAME, parent);
    // The parent may stand away from the enemy, so the position is set explicitly.
    object.GetTransform().SetPosition(GetTransform().Position());
    object.AddComponent<engine::BoxCollider>();
    auto& area = object.AddComponent<AiDetectionArea>();
    area.SetOriginSight(this);
    detectionAreas.emplace_back(&area);
    return area;
}

void AiSight::OnEdit() {
    if (!detectionAreasParent) detectionAreasParent = &GetTransform();
    // Must come before the loop below, which dereferences each entry without testing it.
    std::erase_if(detectionAreas, [](const engine::Ref<AiDetectionArea>& area) { return area.IsMissing(); });
    for (const engine::Ref<AiDetectionArea>& area : detectionAreas) area->SetOriginSight(this);
}

void AiSight::OnDrawGuides(engine::Guides& guides) {
    if (detectionAreas.empty()) return;
    guides.SetColor(engine::ColorRGBA::Red(), "sight: an enemy's detection areas");
    const engine::Vec3 enemy = GetTransform().Position();
    ForEachAreaUpToGap([&](const AiDetectionArea& area) {
        const engine::Vec3 position = area.GetTransform().Position();
        guides.DrawLine(enemy, position);
        guides.DrawSphere(position, GIZMOS_SPHERE_RADIUS);
    });
}

}  // namespace Ingame::AI
