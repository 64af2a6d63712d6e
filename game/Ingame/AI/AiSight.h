#pragma once
// An enemy's sight: its detection areas report the actors that enter them, and the sight tells
// the enemy's controller about the hostile ones. Pure volume overlap: walls hide nothing.
#include <vector>

#include "Ingame/AI/AiDetectionArea.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame {
class ActorStats;
}

namespace Ingame::AI {

class AiBehaviourController;

class AiSight : public engine::Component {
public:
    static constexpr float GIZMOS_SPHERE_RADIUS = 0.5f;  // radius of the guide spheres
    static constexpr const char* NEW_AREA_NAME = "DetectionArea";

    static void DeclareFields(engine::FieldDeclarer<AiSight>& fields) {
        fields.Add("detectionAreasParent", &AiSight::detectionAreasParent);
        fields.Add("detectionAreas", &AiSight::detectionAreas);
    }

    // From the detection areas: an actor of a hostile side, other than the enemy itself, is a
    // sighting.
    void Detect(ActorStats& actorStats);

    const std::vector<engine::Ref<AiDetectionArea>>& DetectionAreas() const { return detectionAreas; }

    // The content tool's "Add new detection area": a new object with a box collider and a
    // detection area under the areas' parent, at the enemy's position, appended to the list.
    AiDetectionArea& AddNewDetectionArea();

protected:
    // Finds the controller and connects the listed areas, up to the first missing one.
    void OnCreate() override;
    // Removes the listed areas' components (not their objects), up to the first missing one.
    void OnDestroy() override;
    // Fills in the areas' parent, drops missing areas and connects the others.
    void OnEdit() override;
    // In red: a line from the enemy to each area and a sphere at it.
    void OnDrawGuides(engine::Guides& guides) override;

private:
    // Calls `visit` on each listed area in order, stopping at the first missing one.
    template <class Visit>
    void ForEachAreaUpToGap(Visit visit) const {
        for (const engine::Ref<AiDetectionArea>& area : detectionAreas) {
            if (!area) return;
            visit(*area.Get());
        }
    }

    engine::Ref<engine::Transform> detectionAreasParent;
    std::vector<engine::Ref<AiDetectionArea>> detectionAreas;

    engine::Ref<AiBehaviourController> _aiBehaviourController;
};

}  // namespace Ingame::AI
