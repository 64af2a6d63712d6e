#pragma once
// Moves an enemy through its character controller with four kinds of timed routine: following a
// transform, moving to a point, turning towards Euler angles, and gravity while standing. The
// tuning decides whether gravity takes part; with gravity only the x distance decides arrival
// (the levels are side views).
#include "Ingame/AI/IMovable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class CharacterController;
}

namespace Ingame::AI {

class AiBehaviourController;
class AiData;

class AiMovementController : public engine::Component, public IMovable {
public:
    // At or below this distance a target counts as reached.
    static constexpr float DISTANCE_OFFSET = 0.1f;

    // Stops moving to a point, following and gravity; then follows `transformToFollow`.
    void Follow(engine::Transform& transformToFollow, float speed, OnEnd onEnd) override;
    // The same stops; then moves to `destination` at the enemy's own depth.
    void MoveTo(engine::Vec3 destination, float speed, OnEnd onEnd) override;
    // Stops the last turn; then turns towards `rotation`.
    void Rotate(engine::Vec3 rotation, float speed) override;
    // Every routine of this component; no gravity runs afterwards. No onEnd is called.
    void StopMotion() override;

    bool IsGravityRunning() const;

protected:
    void OnCreate() override;

private:
    // A target of a follow routine, fixed or moving.
    struct Target {
        bool followsTransform = false;
        engine::Ref<engine::Transform> transform;  // read anew every step when followed
        engine::Vec3 point;                        // the fixed point otherwise
    };

    engine::Routine FollowRoutine(Target target, float speed, OnEnd onEnd);
    engine::Routine GravityRoutine();
    engine::Routine RotateRoutine(engine::Vec3 rotation, float speed);

    const AiData* Data() const;
    bool UsesGravity() const;
    bool IsReached(engine::Vec3 target, engine::Vec3 position) const;
    void StopTravel();  // the stops shared by Follow and MoveTo
    void Stop(engine::RoutineHandle& handle);
    // Gravity takes over after an arrival, unless it already runs.
    void StartGravityIfIdle();

    engine::Ref<AiBehaviourController> _aiBehaviourController;
    engine::Ref<engine::CharacterController> _characterController;
    engine::RoutineHandle _moveRoutine;
    engine::RoutineHandle _rotateRoutine;
    engine::RoutineHandle _gravityRoutine;  // empty while no gravity routine runs
    engine::RoutineHandle _followRoutine;
};

}  // namespace Ingame::AI
