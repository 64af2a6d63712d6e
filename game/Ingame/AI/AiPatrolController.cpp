/*
 * Walks the route through callbacks instead of a loop: NextLeg advances the index and calls
 * Follow, whose end callback LegEnded leads to NextLeg again. A leg that must not start at once
 * waits one frame in _deferredLeg, which holds at most one. StopPatrolling clears the flag that
 * NextLeg checks first. The remaining methods serve authoring: adding points, tidying the list and
 * drawing the route.
 */
#include "Ingame/AI/AiPatrolController.h"

#include "Extensions/RoutineExtensions.h"
#include "Ingame/AI/AiBehaviourController.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Guides.h"

namespace Ingame::AI {

namespace {
const engine::ColorRGBA GUIDE_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

void AiPatrolController::OnCreate() { _aiBehaviourController = GetComponent<AiBehaviourController>(); }

void AiPatrolController::StartPatrolling() {
    _isPatrolling = true;
    NextLeg();
}

void AiPatrolController::StopPatrolling() {
    _isPatrolling = false;
    // The waiting leg is a routine of this component, so StopMotion, which stops the movement's
    // own routines, would not end it.
    if (_deferredLeg.IsValid()) StopRoutine(_deferredLeg);
    _deferredLeg = {};
    if (!_aiBehaviourController) return;
    if (IMovable* movement = _aiBehaviourController->AiMovementController()) movement->StopMotion();
}

void AiPatrolController::NextLeg() {
    // A leg started now replaces one that was waiting for the next frame.
    if (_deferredLeg.IsValid()) StopRoutine(_deferredLeg);
    _deferredLeg = {};
    // These checks come before the index moves, so a call that cannot walk does not use up a
    // point.
    if (!_isPatrolling || patrolPoints.empty()) return;
    const AiData* data = _aiBehaviourController ? _aiBehaviourController->AiData() : nullptr;
    IMovable* movement = _aiBehaviourController ? _aiBehaviourController->AiMovementController() : nullptr;
    if (data == nullptr || movement == nullptr) return;

    // With three points the index runs from -1 to 0, 1 and 2; the next step gives 3, which wraps
    // to 0 on a looped route.
    ++_currentPatrolPointIndex;
    if (_currentPatrolPointIndex >= static_cast<int>(patrolPoints.size())) {
        if (!data->IsLooped()) return;  // stays past the end: the route is walked once
        _currentPatrolPointIndex = 0;
    }
    const engine::Ref<engine::Transform>& point = patrolPoints[static_cast<std::size_t>(_currentPatrolPointIndex)];
    // The route's points stay for the whole level; a missing one is passed over on the next frame.
    if (point.IsMissing()) {
        // Waiting a frame also keeps a looped route whose points are all missing from calling
        // itself without end.
        _deferredLeg = Extensions::RoutineExtensions::DoAfterNextFrame(*this, [this] { NextLeg(); });
        return;
    }
    _startingLeg = true;
    movement->Follow(*point.Get(), data->Speed(), [this] { LegEnded(); });
    _startingLeg = false;
}

void AiPatrolController::LegEnded() {
    // AiMovementController stores the handle of a follow only after its first step returns. A
    // Follow nested in that step would have its handle overwritten by the outer one and could no
    // longer be stopped by it.
    if (_startingLeg) {
        _deferredLeg = Extensions::RoutineExtensions::DoAfterNextFrame(*this, [this] { NextLeg(); });
        return;
    }
    NextLeg();
}

engine::Transform& AiPatrolController::AddNewPatrollingPoint() {
    engine::Transform* parent = patrollingPointsParent ? patrollingPointsParent.Get() : &GetTransform();
    engine::SceneObject& point = GetSceneObject().GetScene().CreateObject(NEW_POINT_NAME, parent);
    point.GetTransform().SetPosition(GetTransform().Position());
    patrolPoints.emplace_back(&point.GetTransform());
    return point.GetTransform();
}

void AiPatrolController::OnEdit() {
    if (!patrollingPointsParent) patrollingPointsParent = &GetTransform();
    // Later points move down to close the gap; points lost after this are passed over by NextLeg.
    std::erase_if(patrolPoints, [](const engine::Ref<engine::Transform>& point) { return point.IsMissing(); });
}

void AiPatrolController::OnDrawGuides(engine::Guides& guides) {
    if (patrolPoints.empty()) return;
    guides.SetColor(GUIDE_COLOR, "patrol route");
    const float depth = GetTransform().Position().z;
    engine::Vec3 previous = GetTransform().Position();
    for (const engine::Ref<engine::Transform>& point : patrolPoints) {
        if (!point) continue;
        // Authored points belong in the enemy's plane.
        engine::Vec3 position = point->Position();
        position.z = depth;
        // Drawing changes the point itself, because Follow heads for its full position, depth
        // included: with the enemy at depth 0, a point at (4, 1, 3) becomes (4, 1, 0).
        point->SetPosition(position);
        guides.DrawSphere(position, GIZMOS_SPHERE_RADIUS);
        guides.DrawLine(previous, position);
        previous = position;
    }
    // Guides are drawn in the editor too, where the controller was never looked up.
    const auto* controller = GetComponent<AiBehaviourController>();
    const AiData* data = controller ? controller->AiData() : nullptr;
    const engine::Ref<engine::Transform>& first = patrolPoints.front();
    const engine::Ref<engine::Transform>& last = patrolPoints.back();
    if (data && data->IsLooped() && first && last) guides.DrawLine(first->Position(), last->Position());
}

}  // namespace Ingame::AI
