/*
 * Drives a free-look camera in a test world with simulated keys, mouse and scroll, then checks how
 * far it moves and turns. Each test builds a world, then a rig that creates the camera and runs
 * one frame without input, so later input starts from a settled state. Input is queued on the rig
 * first and takes effect when the world is stepped. The camera keeps a target state that input
 * changes at once and an interpolating state that follows it and is shown on the transform, so the
 * tests choose deliberately which of the two they read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Support/FreeLookCamera.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Guides.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"

namespace {

using engine::KeyCode;
using engine::MouseButton;
using engine::Vec2;
using engine::Vec3;
using Support::FreeLookCamera;
using testing_support::SetAuthored;
using testing_support::TestWorld;

const float SPEED = std::pow(2.0f, 3.5f);  // units per second with the default boost

// Expected sensitivity factor for a look input of size m between 0 and 1. It rises from 0.5 at m =
// 0 to 1 - 4 + 5 + 0.5 = 2.5 at m = 1, where its slope is zero, so it joins the constant 2.5 used
// for larger inputs without a kink.
float Cubic(float m) { return m * m * m - 4.0f * m * m + 5.0f * m + 0.5f; }

// Holds references into the world and a plain pointer to the camera, so the world must be declared
// before the rig and outlive it.
struct FreeLookRig {
    explicit FreeLookRig(TestWorld& world, float yaw = 0.0f)
        : object(world.CreateObject("Dev Camera")), input(engine::KeyboardMouseInput::Of(world.Engine())) {
        // The heading has to be set before the camera is added, because the camera takes its
        // starting angles from the transform when it is enabled.
        object.GetTransform().SetEulerAngles({0, yaw, 0});
        camera = &object.AddComponent<FreeLookCamera>();
        world.StepFrame();
    }
    void Hold(const std::vector<KeyCode>& keys) {
        for (KeyCode k : keys) input.KeyDown(k);
    }
    void Release(const std::vector<KeyCode>& keys) {
        for (KeyCode k : keys) input.KeyUp(k);
    }
    Vec3 Target() const { return camera->TargetCameraState().Position(); }
    Vec3 Shown() const { return object.GetTransform().Position(); }

    engine::SceneObject& object;
    engine::KeyboardMouseInput& input;
    FreeLookCamera* camera = nullptr;
};

struct SpeedCase {
    const char* name;
    std::vector<KeyCode> keys;
    float scroll;    // notches up, in the first frame
    float yaw;       // the camera's heading at the start
    Vec3 perSecond;  // expected movement of the target in one second
};

class FreeLookSpeed : public testing::TestWithParam<SpeedCase> {};

// Checks the target, not the shown position, because smoothing would leave the latter behind. The
// camera starts at the origin, so the target's position is also the distance moved.
TEST_P(FreeLookSpeed, HeldKeysMoveTheTargetInTheCamerasFrameAtTwoToTheBoost) {
    const SpeedCase& c = GetParam();
    TestWorld world;
    FreeLookRig rig(world, c.yaw);
    rig.Hold(c.keys);
    if (c.scroll != 0.0f) rig.input.Scroll({0, c.scroll});
    world.StepSeconds(1.0f);
    const Vec3 moved = rig.Target();
    // The tolerance is absolute near zero and relative for large values: an expected 0 allows
    // 0.001, while 113.1 with Shift held allows about 0.114.
    EXPECT_NEAR(moved.x, c.perSecond.x, 1e-3f * (1 + std::fabs(c.perSecond.x)));
    EXPECT_NEAR(moved.y, c.perSecond.y, 1e-3f * (1 + std::fabs(c.perSecond.y)));
    EXPECT_NEAR(moved.z, c.perSecond.z, 1e-3f * (1 + std::fabs(c.perSecond.z)));
}

// Each scroll notch changes the boost exponent by 0.2 from its default of 3.5. Five notches give
// 4.5, twice the speed, and -30 notches give -2.5, about 0.18 units per second.
INSTANTIATE_TEST_SUITE_P(
    Keys, FreeLookSpeed,
    testing::Values(SpeedCase{"Forward", {KeyCode::W}, 0, 0, {0, 0, SPEED}},
                    SpeedCase{"OppositesCancel", {KeyCode::W, KeyCode::S}, 0, 0, {0, 0, 0}},
                    SpeedCase{"Diagonal", {KeyCode::W, KeyCode::D}, 0, 0, {SPEED, 0, SPEED}},  // sqrt 2 times the speed
                    SpeedCase{"LeftDown", {KeyCode::A, KeyCode::Q}, 0, 0, {-SPEED, -SPEED, 0}},
                    SpeedCase{"Up", {KeyCode::E}, 0, 0, {0, SPEED, 0}}, SpeedCase{"Back", {KeyCode::S}, 0, 0, {0, 0, -SPEED}},
                    SpeedCase{"ShiftBoost", {KeyCode::W, KeyCode::LeftShift}, 0, 0, {0, 0, 10 * SPEED}},
                    SpeedCase{"FiveNotchesDouble", {KeyCode::W}, 5, 0, {0, 0, 2 * SPEED}},
                    SpeedCase{"ScrolledFarDownIsSlow", {KeyCode::W}, -30, 0, {0, 0, std::pow(2.0f, -2.5f)}},
                    SpeedCase{"ForwardIsWhereItLooks", {KeyCode::W}, 0, 90, {SPEED, 0, 0}}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

class FreeLookSmoothing : public testing::TestWithParam<float> {};

// One frame with W held opens a gap between the shown position and the target; releasing the key
// freezes the target, so the rest of the run measures smoothing alone.
TEST_P(FreeLookSmoothing, ThePositionCovers99PercentInItsLerpTimeAtAnyFrameRate) {
    const float frameTime = GetParam();
    TestWorld world;
    FreeLookRig rig(world);
    rig.Hold({KeyCode::W});
    world.StepFrame(frameTime);
    rig.Release({KeyCode::W});
    const float before = Vec3::Distance(rig.Shown(), rig.Target());
    // The gap is the divisor below, so the test stops here if it is zero.
    ASSERT_GT(before, 0.0f);
    // Every frame time divides 0.2 s into whole frames, such as 2 of 0.1 s or 48 of 0.2/48 s.
    // Rounding matters because the float quotient can fall just below the whole number, and
    // truncation would then drop a frame.
    world.StepFrames(static_cast<int>(std::lround(0.2f / frameTime)), frameTime);
    EXPECT_NEAR(Vec3::Distance(rig.Shown(), rig.Target()) / before, 0.01f, 1e-4f) << "frames of " << frameTime;
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FreeLookSmoothing, testing::Values(0.1f, 0.2f / 3.0f, 0.02f, 0.01f, 0.2f / 48.0f));

struct LookCase {
    const char* name;
    bool rightButton;
    bool invertY;
    Vec2 pixels;  // mouse movement in the frame
    float expectedYaw;
    float expectedPitch;
};

// With the default axis scale (0.1 per pixel) and 60 frames a second, a frame's mouse movement
// of p pixels turns the look input into p * 0.1 * 10 / 60 * 5.
LookCase Turn(const char* name, bool button, bool invert, Vec2 pixels) {
    // For 10 by 4 pixels this gives about (0.833, 0.333), of size 0.897. The factor is then about
    // 2.49, so the expected yaw is about 2.07 degrees and the pitch 0.83.
    const Vec2 m = pixels * (0.1f * 10.0f * 5.0f / 60.0f);
    const float size = m.Magnitude();
    const float f = size >= 1.0f ? 2.5f : Cubic(size);
    if (!button) return {name, button, invert, pixels, 0, 0};
    return {name, button, invert, pixels, f * m.x, f * (invert ? -m.y : m.y)};
}

class FreeLookTurn : public testing::TestWithParam<LookCase> {};

TEST_P(FreeLookTurn, TheMouseTurnsTheCameraOnlyWhileTheRightButtonIsHeld) {
    const LookCase& c = GetParam();
    TestWorld world;
    FreeLookRig rig(world);
    SetAuthored(*rig.camera, "invertY", c.invertY);
    if (c.rightButton) rig.input.MouseButtonDown(MouseButton::Right);
    // The left button is down in every case, so the case without the right button also proves that
    // the left one does not turn the camera.
    rig.input.MouseButtonDown(MouseButton::Left);
    rig.input.MouseMoveBy(c.pixels);
    world.StepFrame();
    EXPECT_NEAR(rig.camera->TargetCameraState().yaw, c.expectedYaw, 1e-4f);
    EXPECT_NEAR(rig.camera->TargetCameraState().pitch, c.expectedPitch, 1e-4f);
    // The angles reach 99% of their target within 0.01 s: all but a hair in one frame.
    EXPECT_NEAR(rig.camera->InterpolatingCameraState().yaw, c.expectedYaw, 1e-3f * (1 + std::fabs(c.expectedYaw)));
}

INSTANTIATE_TEST_SUITE_P(Mouse, FreeLookTurn,
                         testing::Values(Turn("Turn", true, false, {10, 4}), Turn("InvertedY", true, true, {10, 4}),
                                         Turn("ButtonUp", false, false, {10, 4}),
                                         Turn("LargeMovementGetsTheTopFactor", true, false, {100, 0}),
                                         Turn("TinyMovementGetsAboutHalf", true, false, {0.01f, 0})),
                         [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST(FreeLookCameraTest, TheCursorIsLockedWhileTurningAndEscapeHeldQuitsEveryFrame) {
    TestWorld world;
    FreeLookRig rig(world);
    const engine::RecordingApplicationHost& host = engine::Application::Of(world.Engine()).Recorded();
    rig.input.MouseButtonDown(MouseButton::Right);
    world.StepFrames(3);
    // Three frames with the button held produce a single lock request: it is made on the press,
    // not repeated per frame.
    EXPECT_EQ(host.Requests(), (std::vector<std::string>{"lock"}));
    EXPECT_TRUE(host.CursorLocked());
    rig.input.MouseButtonUp(MouseButton::Right);
    world.StepFrames(2);
    EXPECT_EQ(host.Requests(), (std::vector<std::string>{"lock", "show", "unlock"}));
    EXPECT_FALSE(host.CursorLocked());
    EXPECT_TRUE(host.CursorVisible());

    rig.Hold({KeyCode::Escape});
    world.StepFrames(3);
    rig.Release({KeyCode::Escape});
    world.StepFrames(2);
    EXPECT_EQ(host.QuitRequests(), 3);
}

TEST(FreeLookCameraTest, RequestsGoToTheHostThatIsSet) {
    TestWorld world;
    FreeLookRig rig(world);
    engine::RecordingApplicationHost window;
    engine::Application::Of(world.Engine()).SetHost(window);
    rig.Hold({KeyCode::Escape});
    world.StepFrame();
    EXPECT_EQ(window.QuitRequests(), 1);
    EXPECT_EQ(engine::Application::Of(world.Engine()).Recorded().QuitRequests(), 0);
}

// With a time scale of zero the frame's delta time is zero, so held keys and mouse movement must
// leave both states untouched, and the rotation must not become NaN.
TEST(FreeLookCameraTest, AStoppedClockNeitherMovesNorTurns) {
    TestWorld world;
    FreeLookRig rig(world);
    engine::Time::SetTimeScale(0.0f);
    rig.Hold({KeyCode::W, KeyCode::LeftShift});
    rig.input.MouseButtonDown(MouseButton::Right);
    for (int i = 0; i < 10; ++i) {
        rig.input.MouseMoveBy({20, 20});
        world.StepFrame();
    }
    EXPECT_EQ(rig.Shown(), Vec3(0, 0, 0));
    EXPECT_EQ(rig.Target(), Vec3(0, 0, 0));
    EXPECT_EQ(rig.camera->TargetCameraState().yaw, 0.0f);
    EXPECT_TRUE(std::isfinite(rig.object.GetTransform().Rotation().w));
}

TEST(FreeLookCameraTest, EnablingStartsFromTheTransformAndTheBoostIsKept) {
    TestWorld world;
    FreeLookRig rig(world);
    rig.input.Scroll({0, 5});
    world.StepFrame();
    EXPECT_FLOAT_EQ(rig.camera->Boost(), 4.5f);
    // The camera is disabled while the transform is changed, since an enabled one writes its own
    // state to the transform each frame.
    rig.camera->SetEnabled(false);
    rig.object.GetTransform().SetPosition({7, 8, 9});
    rig.object.GetTransform().SetEulerAngles({0, 30, 0});
    rig.camera->SetEnabled(true);
    // Read before any frame is stepped: enabling itself must copy the transform into both states,
    // otherwise the camera would glide from its old place.
    EXPECT_EQ(rig.Target(), Vec3(7, 8, 9));
    EXPECT_EQ(rig.camera->InterpolatingCameraState().Position(), Vec3(7, 8, 9));
    EXPECT_NEAR(rig.camera->TargetCameraState().yaw, 30.0f, 1e-3f);
    world.StepFrame();
    EXPECT_EQ(rig.Shown(), Vec3(7, 8, 9)) << "no input: the camera stays";
    EXPECT_FLOAT_EQ(rig.camera->Boost(), 4.5f);
}

TEST(FreeLookCameraTest, AZeroLerpTimeSnapsInsteadOfDividingByZero) {
    TestWorld world;
    FreeLookRig rig(world);
    SetAuthored(*rig.camera, "positionLerpTime", 0.0f);
    SetAuthored(*rig.camera, "rotationLerpTime", 0.0f);
    // A stopped clock with a zero lerp time is the 0 / 0 case. A NaN position would fail the
    // comparison below, as NaN equals nothing.
    engine::Time::SetTimeScale(0.0f);
    world.StepFrame();
    EXPECT_EQ(rig.Shown(), Vec3(0, 0, 0));
    engine::Time::SetTimeScale(1.0f);
    rig.Hold({KeyCode::W});
    world.StepFrame();
    EXPECT_EQ(rig.Shown(), rig.Target());
    EXPECT_GT(rig.Shown().z, 0.0f);
}

TEST(FreeLookCameraTest, TheDefaultSensitivityCurveAndTheGuideToTheTarget) {
    const engine::AnimationCurve curve = FreeLookCamera::DefaultMouseSensitivityCurve();
    ASSERT_EQ(curve.Length(), 2u);
    for (float m : {0.0f, 0.3f, 0.6f, 1.0f}) EXPECT_NEAR(curve.Evaluate(m), Cubic(m), 1e-5f) << m;
    // Past the last key at 1 the curve holds its end value instead of following the cubic, which
    // would give 6.5 at 3.
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 2.5f);

    TestWorld world;
    FreeLookRig rig(world);
    rig.Hold({KeyCode::W});
    // After one frame of movement the shown position still trails the target, so the guide's two
    // ends differ and swapping them would be noticed.
    world.StepFrame();
    engine::Guides guides;
    engine::HookCaller::DrawGuides(*rig.camera, guides);
    ASSERT_EQ(guides.Shapes().size(), 1u);
    EXPECT_EQ(guides.Shapes()[0].from, rig.Shown());
    EXPECT_EQ(guides.Shapes()[0].to, rig.Target());
}

}  // namespace
