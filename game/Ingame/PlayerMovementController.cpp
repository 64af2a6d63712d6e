#include "Ingame/PlayerMovementController.h"

#include <algorithm>

#include "Ingame/Aim.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerStatsController.h"
#include "PlayerData.h"
#include "Support/InputSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Guides.h"

namespace Ingame {

namespace {
constexpr engine::ColorRGBA DASH_STOP_COLOR{1.0f, 1.0f, 0.0f};

// A length as a share of the maximum dash distance, within 0..1; 0 when the maximum is 0.
// Kept in single precision throughout: the 0.3 threshold is compared against a float length, and
// a wider type would put a dash aimed at exactly 0.3 of the distance above the threshold.
float Fraction(float length, float maxDashDistance) {
    if (maxDashDistance <= 0.0f) return 0.0f;
    return std::clamp(length / maxDashDistance, 0.0f, 1.0f);
}
}  // namespace

void PlayerMovementController::DeclareFields(engine::FieldDeclarer<PlayerMovementController>& fields) {
    fields.Add("aim", &PlayerMovementController::aim);
}

void PlayerMovementController::OnCreate() {
    _rigidbody = GetComponent<engine::RigidBody>();
    LetThroughEnemyBodies();
}

void PlayerMovementController::LetThroughEnemyBodies() const {
    const int enemies = engine::Layers::NameToLayer(ENEMY_BODY_LAYER);
    const int own = GetSceneObject().Layer();
    if (enemies < 0 || own == engine::Layers::DEFAULT || own == enemies) return;
    engine::PhysicsWorld::Of(GetEngine()).IgnoreLayerCollision(own, enemies);
}

void PlayerMovementController::OnStart() {
    if (auto* input = Support::InputSystem::Instance())
        _subscriptions += input->OnReleaseAction.Subscribe(this, &PlayerMovementController::Dash);
}

void PlayerMovementController::OnDestroy() {
    // Ends every subscription made at start; safe when an event's owner is gone already.
    _subscriptions.Clear();
}

void PlayerMovementController::Dash(engine::Vec2 releasePosition) {
    (void)releasePosition;
    PlayerEventController* hub = PlayerEventController::Instance();
    if (hub == nullptr) return;
    const Aim* aimPoint = aim.Get();
    const PlayerStatsController* stats = hub->StatsController();
    const PlayerData* data = hub->Data();
    if (aimPoint == nullptr || stats == nullptr || data == nullptr || !stats->IsAbleToDash()) {
        hub->CancelDash();
        return;
    }
    const engine::Vec3 start = GetTransform().Position();
    const engine::Vec3 toAim = aimPoint->GetTransform().Position() - start;
    const float length = toAim.Magnitude();
    if (length < MINIMAL_DISTANCE_TO_PERFORM_DASH) return;
    const engine::Vec3 direction = toAim.Normalized();

    const float fraction = Fraction(length, data->MaxDashDistance());
    const float factor = fraction > FULL_FORCE_FRACTION ? 1.0f : fraction;
    _initialDashPosition = start;
    _currentDashLength = length;
    if (engine::RigidBody* body = _rigidbody.Get()) {
        body->SetUseGravity(false);
        body->SetVelocity(engine::Vec3());
        body->AddForce(direction * (factor * data->DashForce()), engine::ForceMode::Impulse);
    }
    // A second release while dashing keeps the time of the first: the earliest limit ends the
    // latest dash.
    if (!_isDashing) _flightLeft = TIME_AFTER_DASH_WILL_BE_STOPPED;
    _isDashing = true;
    hub->PerformDash(direction);
}

int PlayerMovementController::FlightSteps(float fixedStep) {
    if (!(fixedStep > 0.0f)) return 0;
    // The count of OnPhysicsStep, in the same arithmetic.
    int steps = 0;
    for (float left = TIME_AFTER_DASH_WILL_BE_STOPPED; left > 0.0f; left -= fixedStep) ++steps;
    return steps;
}

void PlayerMovementController::OnPhysicsStep() {
    if (!_isDashing) return;
    // Before the step moves the body: what it has flown so far decides.
    if (_currentDashLength > 0.0f && engine::Vec3::Distance(_initialDashPosition, GetTransform().Position()) > _currentDashLength) {
        StopDash();
        return;
    }
    // A timer resumed once a frame would end the dash after a number of steps that depends on
    // the frame rate; counted here, every dash flies the same steps.
    if (_flightLeft <= 0.0f) {
        StopDash();
        return;
    }
    _flightLeft -= engine::Time::FixedDeltaTime();
}

void PlayerMovementController::OnCollision(const engine::Collision& collision) {
    (void)collision;
    const PlayerEventController* hub = PlayerEventController::Instance();
    const PlayerData* data = hub ? hub->Data() : nullptr;
    if (data != nullptr && data->StopDashWhenCollidingWithEnvironment()) StopDash();
}

void PlayerMovementController::StopDash() {
    if (!_isDashing) return;
    _flightLeft = 0.0f;
    PlayerEventController* hub = PlayerEventController::Instance();
    const PlayerData* data = hub ? hub->Data() : nullptr;
    const engine::Vec3 end = GetTransform().Position();
    const engine::Vec3 travelled = (end - _initialDashPosition).Normalized();
    const float fraction = data ? Fraction(_currentDashLength, data->MaxDashDistance()) : 0.0f;
    if (engine::RigidBody* body = _rigidbody.Get()) {
        body->SetUseGravity(true);
        body->SetVelocity(engine::Vec3());
        body->AddForce(travelled * (fraction * (data ? data->AfterDashForce() : 0.0f)), engine::ForceMode::Impulse);
    }
    _initialDashPosition = end;
    _currentDashLength = 0.0f;
    _isDashing = false;
    if (hub) hub->StopDash();
}

void PlayerMovementController::OnDrawGuides(engine::Guides& guides) {
    // While dashing: the sphere beyond which the distance check stops the dash.
    if (!_isDashing) return;
    guides.SetColor(DASH_STOP_COLOR, "dash: where the distance check stops it");
    guides.DrawWireSphere(_initialDashPosition, _currentDashLength);
}

}  // namespace Ingame
