#include "Ingame/Aim.h"

#include "Extensions/RoutineExtensions.h"
#include "Extensions/TimeExtensions.h"
#include "Ingame/PlayerEventController.h"
#include "PlayerData.h"
#include "Support/InputSystem.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Guides.h"
#include "engine/render/LineRenderer.h"

namespace Ingame {

namespace {
constexpr engine::ColorRGBA AIM_LINE_COLOR{0.0f, 1.0f, 0.0f};
constexpr engine::ColorRGBA AIM_RANGE_COLOR{0.0f, 1.0f, 1.0f};
}  // namespace

void Aim::DeclareFields(engine::FieldDeclarer<Aim>& fields) {
    fields.Add("lineRenderer", &Aim::lineRenderer);
    fields.Add("aimingOrigin", &Aim::aimingOrigin).Required();
    fields.Add("obstaclesPreventAiming", &Aim::obstaclesPreventAiming);
    fields.Add("isSaveLoadSystemIgnored", &Aim::isSaveLoadSystemIgnored);
    fields.Add("sensitivity", &Aim::sensitivity).Range(MIN_SENSITIVITY, MAX_SENSITIVITY);
}

void Aim::OnCreate() {
    engine::Transform& transform = GetTransform();
    // Recorded against the authored parent, applied from now on against the origin.
    _initialLocalPosition = transform.LocalPosition();
    if (engine::Transform* origin = aimingOrigin.Get()) transform.SetParent(origin, true);
    _ignoreRaycastLayers = ~engine::Layers::GetMask({"Ignore Raycast", "Ignore Collision With Player"});
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(2);
}

void Aim::OnStart() {
    if (auto* input = Support::InputSystem::Instance()) {
        _subscriptions += input->OnReleaseAction.Subscribe(this, &Aim::ResetLocalPosition);
        _subscriptions += input->OnDragAction.Subscribe(this, &Aim::Move);
        _subscriptions += input->OnCancelAction.Subscribe(this, &Aim::ReturnToRest);
    }
    if (auto* saves = Support::SLS::SaveLoadSystem::Instance()) {
        auto& saved = saves->SaveData().AimSensitivity();
        // Also when the authored value is kept: a change in the pause menu still applies.
        _subscriptions += saved.OnValueChanged.Subscribe(this, &Aim::SetSensitivity);
        if (!isSaveLoadSystemIgnored) sensitivity = saved.Value();
    }
}

void Aim::OnDestroy() {
    // Ends every subscription made at start; safe when an event's owner is gone already.
    _subscriptions.Clear();
}

void Aim::OnFrame() {
    engine::LineRenderer* line = lineRenderer.Get();
    const engine::Transform* origin = aimingOrigin.Get();
    if (line == nullptr || origin == nullptr) return;
    line->SetPosition(0, origin->Position());
    line->SetPosition(1, GetTransform().Position());
}

void Aim::StayInFrontOfObstacles() {
    const engine::Transform* origin = aimingOrigin.Get();
    if (origin == nullptr) return;
    engine::Transform& transform = GetTransform();
    const auto hit = engine::Physics(GetEngine())
                         .Linecast(origin->Position(), transform.Position(), _ignoreRaycastLayers, engine::QueryTriggerInteraction::Ignore);
    if (hit) transform.SetPosition(hit->point);
}

void Aim::Move(engine::Vec2 movingDirection) {
    // The step follows the frame's real duration, so slow motion does not slow the aim. While the
    // game stands still (time scale 0) there is no real duration to scale by, and the step has no
    // effect at all: no obstacle test, no movement, no announcement.
    if (!(engine::Time::TimeScale() > 0.0f)) return;
    PlayerEventController* hub = PlayerEventController::Instance();
    const PlayerData* data = hub ? hub->Data() : nullptr;
    if (data == nullptr) return;

    // Against the position the previous steps reached, before this step moves it.
    if (obstaclesPreventAiming) StayInFrontOfObstacles();

    engine::Transform& transform = GetTransform();
    const float realDeltaTime = Extensions::TimeExtensions::RealDeltaTime();
    const engine::Vec3 step{movingDirection.x * sensitivity * realDeltaTime, movingDirection.y * sensitivity * realDeltaTime, 0.0f};
    transform.SetLocalPosition(engine::Vec3::ClampMagnitude(transform.LocalPosition() + step, data->MaxDashDistance()));
    hub->Aim(transform.Position());
}

void Aim::ResetLocalPosition(engine::Vec2 releasePosition) {
    (void)releasePosition;
    // Deferred, so that the dash reacting to the same release reads the aimed position whichever
    // of the two hears the release first.
    Extensions::RoutineExtensions::DoAfterNextFrame(*this, [this] { GetTransform().SetLocalPosition(_initialLocalPosition); });
}

void Aim::ReturnToRest(engine::Vec2 cancelPosition) {
    (void)cancelPosition;
    GetTransform().SetLocalPosition(_initialLocalPosition);
}

void Aim::OnDrawGuides(engine::Guides& guides) {
    const engine::Transform* origin = aimingOrigin.Get();
    if (origin == nullptr) return;
    guides.SetColor(AIM_LINE_COLOR, "aim: from its origin to the aim point");
    guides.DrawLine(origin->Position(), GetTransform().Position());
    const PlayerEventController* hub = PlayerEventController::Instance();
    if (const PlayerData* data = hub ? hub->Data() : nullptr) {
        // The farthest the aim point may go, around its origin.
        guides.SetColor(AIM_RANGE_COLOR, "aim: the farthest a dash reaches");
        guides.DrawWireSphere(origin->Position(), data->MaxDashDistance());
    }
}

}  // namespace Ingame
