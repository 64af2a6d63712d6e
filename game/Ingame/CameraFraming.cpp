/*
 * Places the camera anew each frame from the character's position, the screen's shape and the play
 * area. OnStart records the authored position, settles the area and subscribes to the aim events,
 * which merely store state for the next Frame to read. Frame first works out the distance, then
 * the half view at that distance, and last the centre, each step needing the one before.
 */
#include "Ingame/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "Ingame/PlayerEventController.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Guides.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Screen.h"

namespace Ingame {

namespace {
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

engine::Vec2 InPlane(engine::Vec3 point) { return {point.x, point.y}; }
}  // namespace

void CameraFraming::DeclareFields(engine::FieldDeclarer<CameraFraming>& fields) {
    fields.Add("playAreaMin", &CameraFraming::playAreaMin);
    fields.Add("playAreaMax", &CameraFraming::playAreaMax);
    fields.Add("minVisibleWidth", &CameraFraming::minVisibleWidth).Min(0);
    fields.Add("deadZone", &CameraFraming::deadZone);
    fields.Add("lookAhead", &CameraFraming::lookAhead).Range(0, 1);
    fields.Add("margin", &CameraFraming::margin).Min(0);
}

engine::FramingSettings CameraFraming::Settings() const {
    engine::FramingSettings settings;
    settings.minVisibleWidth = minVisibleWidth;
    // Clamped here because the field is declared without a range, unlike lookAhead.
    settings.deadZone = {std::clamp(deadZone.x, 0.0f, 1.0f), std::clamp(deadZone.y, 0.0f, 1.0f)};
    settings.margin = margin;
    return settings;
}

void CameraFraming::OnStart() {
    // Taken before anything moves the camera; GeometryBounds and each Frame rely on it.
    _authoredPosition = GetTransform().Position();
    // Both axes need a positive size: (0, 0) to (10, 0) has no height and falls back to the
    // geometry.
    const bool authored = playAreaMax.x > playAreaMin.x && playAreaMax.y > playAreaMin.y;
    _area = authored ? engine::PlayArea{playAreaMin, playAreaMax} : GeometryBounds();
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _subscriptions += hub->OnAim.Subscribe(this, &CameraFraming::Aimed);
        _subscriptions += hub->OnDashPerformed.Subscribe(this, &CameraFraming::AimEnded);
        _subscriptions += hub->OnDashCancelled.Subscribe(this, &CameraFraming::AimCancelled);
    }
    Frame();
}

void CameraFraming::OnDestroy() { _subscriptions.Clear(); }

void CameraFraming::Aimed(engine::Vec3 aimPosition) {
    _aiming = true;
    _aimPosition = aimPosition;
}

engine::PlayArea CameraFraming::GeometryBounds() const {
    bool found = false;
    engine::Bounds bounds;
    for (engine::Component* component : GetSceneObject().GetScene().AllComponents()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(component);
        // Counts only fixed, solid, active colliders. One attached to a rigid body may move, and a
        // trigger blocks nothing. The scan runs once, at start, so geometry changed later does not
        // alter the area.
        if (!collider || collider->IsTrigger() || collider->AttachedRigidBody() || !collider->IsActiveAndEnabled()) {
            continue;
        }
        if (found) {
            bounds.Encapsulate(collider->Bounds());
        } else {
            // The first collider replaces the default bounds, which would otherwise be part of the
            // result.
            bounds = collider->Bounds();
            found = true;
        }
    }
    // With no geometry the area shrinks to a single point at the authored camera position.
    if (!found) return {InPlane(_authoredPosition), InPlane(_authoredPosition)};
    return {InPlane(bounds.Min()), InPlane(bounds.Max())};
}

void CameraFraming::Frame() {
    const auto* camera = GetComponent<engine::VirtualCamera>();
    PlayerEventController* hub = PlayerEventController::Instance();
    if (!camera || !hub) return;
    const engine::Vec3 character = hub->GetTransform().Position();
    const float plane = character.z;
    // Measured along z alone: a character at z 0 and a camera authored at z -20 give 20.
    const float authoredDistance = std::fabs(plane - _authoredPosition.z);
    const float tanHalfFov = std::tan(camera->FieldOfView() * DEGREES_TO_RADIANS * 0.5f);
    // Cast before dividing, as integers would turn 1080 / 1920 into 0 instead of 0.5625.
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    const engine::FramingSettings settings = Settings();

    const float distance = engine::PlayAreaFraming::Distance(authoredDistance, tanHalfFov, aspect, _area, settings);
    const engine::Vec2 halfView = engine::PlayAreaFraming::HalfView(distance, tanHalfFov, aspect);
    const engine::Vec2 subject = InPlane(character);
    engine::Vec2 focus = subject;
    // With the character at x 2, the aim at x 8 and a lookAhead of 0.5, the focus lies at x 5.
    if (_aiming) focus = focus + (InPlane(_aimPosition) - subject) * lookAhead;
    if (!_placed) {
        _center = subject;
        _placed = true;
    }
    // The previous centre goes in and the new one replaces it, so the result depends on earlier
    // frames; that is why the first call seeds it with the character's position.
    _center = engine::PlayAreaFraming::Center(_center, focus, subject, InPlane(_authoredPosition), halfView, _area, settings);
    GetTransform().SetPosition({_center.x, _center.y, plane - distance});
}

void CameraFraming::OnDrawGuides(engine::Guides& guides) {
    guides.SetColor(engine::ColorRGBA(0.2f, 0.9f, 0.5f, 1.0f), "the play area the camera frames");
    const engine::Vec3 corners[4] = {{_area.min.x, _area.min.y, 0.0f},
                                     {_area.max.x, _area.min.y, 0.0f},
                                     {_area.max.x, _area.max.y, 0.0f},
                                     {_area.min.x, _area.max.y, 0.0f}};
    // The modulo joins the last corner to the first, closing the rectangle.
    for (int i = 0; i < 4; ++i) guides.DrawLine(corners[i], corners[(i + 1) % 4]);
}

}  // namespace Ingame
