/*
 * Flies a camera by keyboard and mouse with smoothed movement. Input changes only a target pose;
 * each frame a second, interpolating pose moves part of the way towards it and is written to the
 * transform. Both poses are read from the transform on enabling, so the camera starts where it
 * stands, without a glide. After that the transform is written but not read, so a move made to it
 * from elsewhere is overwritten by the next frame's update.
 */
#include "Support/FreeLookCamera.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Guides.h"

namespace Support {

namespace {
using engine::KeyCode;
using engine::MouseButton;
}  // namespace

void FreeLookCamera::CameraState::SetFromTransform(const engine::Transform& t) {
    const engine::Vec3 angles = t.EulerAngles();
    pitch = angles.x;
    yaw = angles.y;
    roll = angles.z;
    const engine::Vec3 position = t.Position();
    x = position.x;
    y = position.y;
    z = position.z;
}

void FreeLookCamera::CameraState::Translate(engine::Vec3 translation) {
    // Turning the step by the pose's own angles makes it relative to the view, so forward follows
    // where the target pose looks.
    const engine::Vec3 rotated = engine::Quat::Euler(pitch, yaw, roll) * translation;
    x += rotated.x;
    y += rotated.y;
    z += rotated.z;
}

void FreeLookCamera::CameraState::LerpTowards(const CameraState& target, float positionLerpPct, float rotationLerpPct) {
    // Angles are blended as plain numbers, without wrapping: from 350 to a target of 370 the
    // camera turns 20 degrees onwards, not back through a whole circle.
    yaw = engine::Lerp(yaw, target.yaw, rotationLerpPct);
    pitch = engine::Lerp(pitch, target.pitch, rotationLerpPct);
    roll = engine::Lerp(roll, target.roll, rotationLerpPct);
    x = engine::Lerp(x, target.x, positionLerpPct);
    y = engine::Lerp(y, target.y, positionLerpPct);
    z = engine::Lerp(z, target.z, positionLerpPct);
}

void FreeLookCamera::CameraState::UpdateTransform(engine::Transform& t) const {
    t.SetEulerAngles({pitch, yaw, roll});
    t.SetPosition({x, y, z});
}

engine::AnimationCurve FreeLookCamera::DefaultMouseSensitivityCurve() {
    // The factor rises from 0.5 for a movement near 0 to 2.5 for a movement of 1, so quick mouse
    // movements turn the camera more than in proportion.
    return engine::AnimationCurve{engine::Keyframe(0.0f, 0.5f, 0.0f, 5.0f), engine::Keyframe(1.0f, 2.5f, 0.0f, 0.0f)};
}

void FreeLookCamera::OnEnable() {
    m_TargetCameraState.SetFromTransform(GetTransform());
    m_InterpolatingCameraState.SetFromTransform(GetTransform());
}

void FreeLookCamera::OnFrame() {
    engine::Application& application = engine::Application::Of(GetEngine());
    if (IsEscapePressed()) application.Quit();
    if (IsRightMouseButtonDown()) application.SetCursorLocked(true);
    if (IsRightMouseButtonUp()) {
        application.SetCursorVisible(true);
        application.SetCursorLocked(false);
    }

    const float deltaTime = engine::Time::DeltaTime();
    if (IsCameraRotationAllowed()) {
        engine::Vec2 movement = GetInputLookRotation() * (deltaTime * MOUSE_MOVEMENT_FACTOR);
        if (invertY) movement.y = -movement.y;
        // Read at the length of the whole movement, so both axes get the same factor and the
        // direction of the turn is kept.
        const float factor = mouseSensitivityCurve.Evaluate(movement.Magnitude());
        m_TargetCameraState.yaw += movement.x * factor;
        m_TargetCameraState.pitch += movement.y * factor;
    }

    engine::Vec3 translation = GetInputTranslationDirection() * deltaTime;
    if (IsBoostPressed()) translation *= SHIFT_BOOST;
    // The boost is an exponent that carries over from frame to frame: 0 leaves the speed alone, 1
    // doubles it, 3 makes it eight times as fast and -1 halves it. Shift multiplies on top of
    // this, only while it is held.
    boost += GetBoostFactor();
    translation *= std::pow(2.0f, boost);
    m_TargetCameraState.Translate(translation);

    // Blending after the input has been applied lets this frame's movement show at once.
    m_InterpolatingCameraState.LerpTowards(m_TargetCameraState, LerpPct(deltaTime, positionLerpTime), LerpPct(deltaTime, rotationLerpTime));
    m_InterpolatingCameraState.UpdateTransform(GetTransform());
}

float FreeLookCamera::LerpPct(float deltaTime, float lerpTime) {
    // A time of 0 or less, or NaN, gives 1, which jumps straight to the target and avoids a
    // division by 0.
    if (!(lerpTime > 0.0f)) return 1.0f;
    // The exponential keeps the glide the same at different frame rates: if one frame leaves 0.5
    // of the distance, two leave 0.25, and so does a single frame twice as long.
    return 1.0f - std::exp(LERP_LOG * deltaTime / lerpTime);
}

engine::KeyboardMouseInput& FreeLookCamera::Input() const { return engine::KeyboardMouseInput::Of(GetEngine()); }

engine::Vec3 FreeLookCamera::GetInputTranslationDirection() const {
    const engine::KeyboardMouseInput& input = Input();
    // Opposite keys cancel out. The sum is not normalised, so W and D together move about 1.41
    // times as fast as W alone.
    engine::Vec3 direction;
    if (input.GetKey(KeyCode::W)) direction += engine::Vec3::Forward();
    if (input.GetKey(KeyCode::S)) direction += engine::Vec3::Back();
    if (input.GetKey(KeyCode::A)) direction += engine::Vec3::Left();
    if (input.GetKey(KeyCode::D)) direction += engine::Vec3::Right();
    if (input.GetKey(KeyCode::Q)) direction += engine::Vec3::Down();
    if (input.GetKey(KeyCode::E)) direction += engine::Vec3::Up();
    return direction;
}

engine::Vec2 FreeLookCamera::GetInputLookRotation() const { return Input().MouseAxes() * MOUSE_AXIS_FACTOR; }
float FreeLookCamera::GetBoostFactor() const { return Input().ScrollDelta().y * SCROLL_BOOST_FACTOR; }
bool FreeLookCamera::IsBoostPressed() const { return Input().GetKey(KeyCode::LeftShift); }
bool FreeLookCamera::IsEscapePressed() const { return Input().GetKey(KeyCode::Escape); }
bool FreeLookCamera::IsCameraRotationAllowed() const { return Input().GetMouseButton(MouseButton::Right); }
bool FreeLookCamera::IsRightMouseButtonDown() const { return Input().GetMouseButtonDown(MouseButton::Right); }
bool FreeLookCamera::IsRightMouseButtonUp() const { return Input().GetMouseButtonUp(MouseButton::Right); }

void FreeLookCamera::OnDrawGuides(engine::Guides& guides) {
    guides.SetColor(engine::ColorRGBA(0.3f, 1.0f, 0.3f, 1.0f), "free-look camera: where it is gliding to");
    // The line shrinks to a point as the interpolating pose catches up with the target.
    guides.DrawLine(m_InterpolatingCameraState.Position(), m_TargetCameraState.Position());
    guides.AddKey("W S A D", "free-look camera: forward, back, left, right");
    guides.AddKey("Q E", "free-look camera: down, up");
    guides.AddKey("Left Shift", "free-look camera: ten times faster");
    guides.AddKey("scroll wheel", "free-look camera: speed");
    guides.AddKey("right button + mouse", "free-look camera: turn");
    guides.AddKey("Escape (held)", "quit");
}

}  // namespace Support
