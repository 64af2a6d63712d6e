#pragma once
// Walks an enemy along its authored route of patrol points, one leg after the other: each leg is
// a Follow of the enemy's movement whose end starts the next leg. A looped route starts again at
// the first point after the last; otherwise the enemy stays at the last point.
#include <vector>

#include "Ingame/AI/IPatrolable.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::AI {

class AiBehaviourController;

class AiPatrolController : public engine::Component, public IPatrolable {
public:
    static constexpr float GIZMOS_SPHERE_RADIUS = 0.5f;  // radius of the guide spheres
    static constexpr const char* NEW_POINT_NAME = "PatrolPoint";

    static void DeclareFields(engine::FieldDeclarer<AiPatrolController>& fields) {
        fields.Add("patrollingPointsParent", &AiPatrolController::patrollingPointsParent);
        fields.Add("patrolPoints", &AiPatrolController::patrolPoints);
    }

    void StartPatrolling() override;
    // Clears the patrol flag and stops every movement of the enemy, gravity included.
    void StopPatrolling() override;

    bool IsPatrolling() const { return _isPatrolling; }
    // The index of the point the enemy is heading for; -1 before the first leg.
    int CurrentPatrolPointIndex() const { return _currentPatrolPointIndex; }
    const std::vector<engine::Ref<engine::Transform>>& PatrolPoints() const { return patrolPoints; }

    // The content tool's "Add new patrolling point": a new object under the points' parent, at
    // the enemy's position, appended to the route. Returns its transform.
    engine::Transform& AddNewPatrollingPoint();

protected:
    void OnCreate() override;
    // Fills in the points' parent and drops missing points.
    void OnEdit() override;
    // In green: the route from the enemy through every point (moved onto the enemy's depth).
    void OnDrawGuides(engine::Guides& guides) override;

private:
    void NextLeg();
    // The end callback of a leg.
    void LegEnded();

    engine::Ref<engine::Transform> patrollingPointsParent;
    std::vector<engine::Ref<engine::Transform>> patrolPoints;

    engine::Ref<AiBehaviourController> _aiBehaviourController;
    int _currentPatrolPointIndex = -1;
    bool _isPatrolling = false;
    // A leg that arrives inside the call that starts it (points within reach of each other)
    // would start the next leg inside that call too, without end; such a leg's successor waits
    // for the next frame instead.
    bool _startingLeg = false;
    engine::RoutineHandle _deferredLeg;
};

}  // namespace Ingame::AI
