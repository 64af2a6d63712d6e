#pragma once
// The dash: on a release, an impulse on the character's body towards the aim point with gravity
// off. It ends after the aimed distance, after TIME_AFTER_DASH_WILL_BE_STOPPED, or on a collision
// when the tuning says so; then gravity returns and a follow-up impulse carries the character on.
// Its time is counted in physics steps, as the body flies, so that a dash carries as far at any
// frame rate.
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class RigidBody;
}

namespace Ingame {

class Aim;

class PlayerMovementController : public engine::Component {
public:
    // A release whose aim point is nearer than this does nothing at all.
    static constexpr float MINIMAL_DISTANCE_TO_PERFORM_DASH = 0.0f;
    // Seconds of scaled game time after which a dash is stopped at the latest: at the first
    // physics step by which the body has flown that long.
    static constexpr float TIME_AFTER_DASH_WILL_BE_STOPPED = 0.15f;
    // Up to this fraction of the maximum distance, the dash impulse shrinks with the aimed length.
    static constexpr float FULL_FORCE_FRACTION = 0.3f;
    // The layer of the enemies' bodies, which the character passes through.
    static constexpr const char* ENEMY_BODY_LAYER = "Ignore Collision With Player";

    static void DeclareFields(engine::FieldDeclarer<PlayerMovementController>& fields);

    bool IsDashing() const { return _isDashing; }
    // The physics steps a dash flies when neither its length nor a collision ends it, with steps
    // of `fixedStep` seconds: those it takes to fly TIME_AFTER_DASH_WILL_BE_STOPPED.
    static int FlightSteps(float fixedStep);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnCollision(const engine::Collision& collision) override;
    void OnDrawGuides(engine::Guides& guides) override;

private:
    engine::Connections _subscriptions;  // ended on destruction
    // Reaction to a release; its position is not used.
    void Dash(engine::Vec2 releasePosition);
    void StopDash();
    // A dash kills the enemy it meets when the hit volumes touch, which may be in the very physics
    // step in which the bodies meet: the dying body would stop the dash there. So the character's
    // layer and the enemies' bodies' do not collide. Only a character on a layer of its own is let
    // through: on the default layer of the level's walls, the enemies would fall through the floor.
    void LetThroughEnemyBodies() const;

    engine::Ref<Aim> aim;  // when missing, every release is cancelled

    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Vec3 _initialDashPosition;  // where the current dash started; after a stop, where it ended
    float _currentDashLength = 0.0f;    // 0 when idle, and for a dash of zero length
    bool _isDashing = false;
    // Seconds of flight left before the dash is stopped at the latest; counted down by the physics
    // steps while dashing.
    float _flightLeft = 0.0f;
};

}  // namespace Ingame
