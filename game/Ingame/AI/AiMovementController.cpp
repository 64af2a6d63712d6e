#include "Ingame/AI/AiMovementController.h"

#include <cmath>
#include <utility>

#include "Ingame/AI/AiBehaviourController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace Ingame::AI {

void AiMovementController::OnCreate() {
    _aiBehaviourController = GetComponent<AiBehaviourController>();
    _characterController = GetComponent<engine::CharacterController>();
}

const AiData* AiMovementController::Data() const { return _aiBehaviourController ? _aiBehaviourController->AiData() : nullptr; }

bool AiMovementController::UsesGravity() const {
    const AiData* data = Data();
    return data != nullptr && data->UseGravity();
}

bool AiMovementController::IsReached(engine::Vec3 target, engine::Vec3 position) const {
    if (UsesGravity()) return std::fabs(target.x - position.x) <= DISTANCE_OFFSET;
    return engine::Vec3::Distance(target, position) <= DISTANCE_OFFSET;
}

bool AiMovementController::IsGravityRunning() const {
    return _gravityRoutine.IsValid() && GetEngine().Routines().IsRunning(_gravityRoutine);
}

void AiMovementController::Stop(engine::RoutineHandle& handle) {
    if (handle.IsValid()) StopRoutine(handle);
    handle = {};
}

void AiMovementController::StopTravel() {
    Stop(_moveRoutine);
    Stop(_followRoutine);
    Stop(_gravityRoutine);
}

void AiMovementController::Follow(engine::Transform& transformToFollow, float speed, OnEnd onEnd) {
    StopTravel();
    Target target;
    target.followsTransform = true;
    target.transform = &transformToFollow;
    _followRoutine = StartRoutine(FollowRoutine(std::move(target), speed, std::move(onEnd)));
}

void AiMovementController::MoveTo(engine::Vec3 destination, float speed, OnEnd onEnd) {
    StopTravel();
    Target target;
    // The first step runs inside this call: the enemy's depth now is its depth then.
    target.point = {destination.x, destination.y, GetTransform().Position().z};
    _moveRoutine = StartRoutine(FollowRoutine(std::move(target), speed, std::move(onEnd)));
}

void AiMovementController::Rotate(engine::Vec3 rotation, float speed) {
    Stop(_rotateRoutine);
    _rotateRoutine = StartRoutine(RotateRoutine(rotation, speed));
}

void AiMovementController::StopMotion() {
    StopAllRoutines();
    _moveRoutine = {};
    _rotateRoutine = {};
    _gravityRoutine = {};
    _followRoutine = {};
}

void AiMovementController::StartGravityIfIdle() {
    if (!IsGravityRunning()) _gravityRoutine = StartRoutine(GravityRoutine());
}

engine::Routine AiMovementController::FollowRoutine(Target target, float speed, OnEnd onEnd) {
    for (;;) {
        if (target.followsTransform && target.transform.IsMissing()) {
            // The followed object is gone: nothing to arrive at. The enemy stays where it is and
            // stands under gravity as after an arrival; onEnd is not called.
            StartGravityIfIdle();
            co_return;
        }
        const engine::Vec3 goal = target.followsTransform ? target.transform->Position() : target.point;
        engine::Transform& own = GetTransform();
        const engine::Vec3 position = own.Position();
        if (IsReached(goal, position)) {
            own.SetPosition(goal);
            StartGravityIfIdle();
            // The patrol chains its next leg here; the Follow it makes stops this routine, which
            // ends anyway.
            if (onEnd) onEnd();
            co_return;
        }
        engine::Vec3 velocity = (goal - position).Normalized() * speed;
        if (UsesGravity()) velocity += engine::PhysicsWorld::Of(GetEngine()).Gravity();
        if (_characterController) _characterController->Move(velocity * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}

engine::Routine AiMovementController::GravityRoutine() {
    while (UsesGravity()) {
        // Once per rendered frame, scaled by the fixed step: the same push at every frame rate.
        const engine::Vec3 gravity = engine::PhysicsWorld::Of(GetEngine()).Gravity();
        if (_characterController) _characterController->Move(gravity * engine::Time::FixedDeltaTime());
        co_await engine::NextFrame{};
    }
}

engine::Routine AiMovementController::RotateRoutine(engine::Vec3 rotation, float speed) {
    for (;;) {
        engine::Transform& own = GetTransform();
        const engine::Vec3 remaining = rotation - own.EulerAngles();
        if (remaining == engine::Vec3::Zero()) co_return;
        const float step = speed * engine::Time::DeltaTime();
        if (step >= remaining.Magnitude()) {
            // The last step lands on the target: stepping past it would leave the angles
            // swinging around the target without ever equalling it.
            own.SetEulerAngles(rotation);
            co_return;
        }
        own.SetRotation(own.Rotation() * engine::Quat::Euler(remaining.Normalized() * step));
        co_await engine::NextFrame{};
    }
}

}  // namespace Ingame::AI
