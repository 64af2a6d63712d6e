#pragma once
// A developer's free-flying camera, steered with keyboard and mouse: W/S/A/D/Q/E move in the
// camera's own frame, Left Shift speeds up ten times, the scroll wheel changes the speed
// exponent, the mouse turns while the right button is held (the cursor is locked meanwhile), and
// Escape held quits. Input moves a target state; a smoothed state follows it with
// frame-rate-independent exponential smoothing and is written to the transform every frame.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class KeyboardMouseInput;
}

namespace Support {

class FreeLookCamera : public engine::Component {
public:
    // ln(1 - 0.99) in single precision: the smoothing covers 99% of the way in its lerp time.
    static constexpr float LERP_LOG = -4.605171f;
    static constexpr float MOUSE_AXIS_FACTOR = 10.0f;
    static constexpr float MOUSE_MOVEMENT_FACTOR = 5.0f;
    static constexpr float SHIFT_BOOST = 10.0f;
    static constexpr float SCROLL_BOOST_FACTOR = 0.2f;

    class CameraState {
    public:
        float yaw = 0.0f;    // degrees about y
        float pitch = 0.0f;  // degrees about x
        float roll = 0.0f;   // degrees about z
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;

        void SetFromTransform(const engine::Transform& t);
        // Moves by `translation` taken in the state's own frame (roll, then pitch, then yaw).
        void Translate(engine::Vec3 translation);
        // Each angle and coordinate moves towards the target's by the fraction given (clamped to
        // 0..1); angles component by component, without wrapping.
        void LerpTowards(const CameraState& target, float positionLerpPct, float rotationLerpPct);
        void UpdateTransform(engine::Transform& t) const;

        engine::Vec3 Position() const { return {x, y, z}; }
    };

    static void DeclareFields(engine::FieldDeclarer<FreeLookCamera>& fields) {
        fields.Add("boost", &FreeLookCamera::boost);
        fields.Add("positionLerpTime", &FreeLookCamera::positionLerpTime).Min(0);
        fields.Add("rotationLerpTime", &FreeLookCamera::rotationLerpTime).Min(0);
        fields.Add("invertY", &FreeLookCamera::invertY);
    }

    // m^3 - 4m^2 + 5m + 0.5 for a frame's mouse movement m in 0..1; 2.5 from 1 on.
    static engine::AnimationCurve DefaultMouseSensitivityCurve();

    float Boost() const { return boost; }
    const engine::AnimationCurve& MouseSensitivityCurve() const { return mouseSensitivityCurve; }
    void SetMouseSensitivityCurve(engine::AnimationCurve curve) { mouseSensitivityCurve = std::move(curve); }
    const CameraState& TargetCameraState() const { return m_TargetCameraState; }
    const CameraState& InterpolatingCameraState() const { return m_InterpolatingCameraState; }

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDrawGuides(engine::Guides& guides) override;

private:
    engine::Vec3 GetInputTranslationDirection() const;
    engine::Vec2 GetInputLookRotation() const;
    float GetBoostFactor() const;
    bool IsBoostPressed() const;
    bool IsEscapePressed() const;
    bool IsCameraRotationAllowed() const;
    bool IsRightMouseButtonDown() const;
    bool IsRightMouseButtonUp() const;
    engine::KeyboardMouseInput& Input() const;
    // 1 - e^(k dt / lerpTime): the share of the way covered this frame; all of it for a lerp
    // time of 0 (a frame of 0 with it would otherwise be 0 / 0).
    static float LerpPct(float deltaTime, float lerpTime);

    CameraState m_TargetCameraState;
    CameraState m_InterpolatingCameraState;
    float boost = 3.5f;             // speed factor 2^boost; the scroll wheel changes it
    float positionLerpTime = 0.2f;  // seconds to cover 99% of the way to the target position
    engine::AnimationCurve mouseSensitivityCurve = DefaultMouseSensitivityCurve();
    float rotationLerpTime = 0.01f;  // seconds to cover 99% of the way to the target angles
    bool invertY = false;
};

}  // namespace Support
