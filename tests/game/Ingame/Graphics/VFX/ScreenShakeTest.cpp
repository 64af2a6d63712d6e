/*
 * Drives a camera shake through the player event hub and checks the noise amplitude it writes, the
 * camera pose it restores and the messages it logs. ShakeRig builds the scene and activates the
 * shake; CancelDash on the hub then requests a shake, and stepping the world lets the amplitude
 * fall in a straight line to zero over real time. Expected numbers follow from the default
 * settings, a gain of 2 over half a second. Tests move the camera away from its rest pose first,
 * so that a reset, or its absence, can be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Ingame/Graphics/VFX/ScreenShake.h"
#include "Ingame/PlayerEventController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/Guides.h"
#include "engine/render/VirtualCamera.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"

namespace {

using engine::CameraNoise;
using engine::LogType;
using engine::Quat;
using engine::Time;
using engine::Vec3;
using Ingame::Graphics::VFX::ScreenShake;
using testing_support::SetAuthored;
using testing_support::TestWorld;

// Has to match the text the shake logs, since the test looks for it in the error log.
constexpr const char* NO_MAIN_CAMERA = "MainCamera has not been found in the scene";

// With these defaults the amplitude falls by 4 per second, about 0.067 in a frame of a sixtieth of
// a second. The tolerances in the tests are built on that, so changing a default means changing
// them too. The edge cases fill the fields by position: amplitude, frequency, duration.
struct ShakeSettings {
    float amplitudeGain = 2.0f;
    float frequencyGain = 4.0f;
    float shakeDuration = 0.5f;
};

// The hub, a main camera (unless left out), and the shaken virtual camera with its noise (unless
// left out) and the shake on its object, created with the settings and started.
struct ShakeRig {
    explicit ShakeRig(TestWorld& world, ShakeSettings settings = {}, bool withMainCamera = true, bool withNoise = true)
        : hub(world.Add<Ingame::PlayerEventController>("Hub")), cameraObject(world.CreateObject("Shake Camera")) {
        if (withMainCamera) world.Add<engine::Camera>("Main Camera");
        cameraObject.GetTransform().SetPosition(REST_POSITION);
        cameraObject.GetTransform().SetRotation(REST_ROTATION);
        // Kept inactive while the components are added and their fields set, so that activation
        // finds the settings, the noise and the rest pose already in place. The frame stepped at
        // the end of the constructor lets the shake start before a test uses it.
        cameraObject.SetActive(false);
        virtualCamera = &cameraObject.AddComponent<engine::VirtualCamera>();
        if (withNoise) {
            noise = &cameraObject.AddComponent<CameraNoise>();
            // Differs from both zero and the shake's gain, so a test can tell an untouched
            // amplitude from one the shake has written.
            noise->SetAmplitudeGain(AUTHORED_AMPLITUDE);
        }
        shake = &cameraObject.AddComponent<ScreenShake>();
        SetAuthored(*shake, "virtualCamera", static_cast<engine::Object*>(virtualCamera));
        SetAuthored(*shake, "amplitudeGain", settings.amplitudeGain);
        SetAuthored(*shake, "frequencyGain", settings.frequencyGain);
        SetAuthored(*shake, "shakeDuration", settings.shakeDuration);
        cameraObject.SetActive(true);
        world.StepFrame();
    }
    // Only for rigs built with noise; without it the pointer is null.
    float Amplitude() const { return noise->AmplitudeGain(); }

    static constexpr Vec3 REST_POSITION{1, 2, -10};
    static inline const Quat REST_ROTATION = Quat::Euler(10, 20, 0);
    static constexpr float AUTHORED_AMPLITUDE = 0.7f;

    Ingame::PlayerEventController& hub;
    engine::SceneObject& cameraObject;
    engine::VirtualCamera* virtualCamera = nullptr;
    CameraNoise* noise = nullptr;
    ScreenShake* shake = nullptr;
};

// No shake is requested, so after several frames the frequency must be the shake's own while the
// amplitude is still the authored 0.7.
TEST(ScreenShakeTest, TheFrequencyIsSetOnCreationAndTheAmplitudeLeftAsAuthored) {
    TestWorld world;
    ShakeRig rig(world);
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(rig.noise->FrequencyGain(), 4.0f);
    EXPECT_FLOAT_EQ(rig.Amplitude(), ShakeRig::AUTHORED_AMPLITUDE);
    EXPECT_EQ(engine::Log::Count(LogType::Error) + engine::Log::Count(LogType::Warning), 0u);
}

class AmplitudeOverRealTime : public testing::TestWithParam<float> {};

// The parameter is the time scale, while StepSeconds counts real seconds. A shake running on
// scaled time would hardly have begun after half a second at a scale of 0.0001, so the same
// expectations at each scale prove that it uses real time.
TEST_P(AmplitudeOverRealTime, FallsFromTheGainToZeroInTheDurationOfRealTimeThenThePoseReturns) {
    TestWorld world;
    ShakeRig rig(world);
    Time::SetTimeScale(GetParam());
    world.StepFrame();  // a frame at the new scale

    rig.hub.CancelDash();
    // Read before any frame is stepped, so the request has to reach the shake and set the
    // amplitude within the hub's call.
    EXPECT_FLOAT_EQ(rig.Amplitude(), 2.0f) << "full at the request";
    rig.cameraObject.GetTransform().SetPosition({5, 5, 5});  // moved meanwhile
    world.StepSeconds(0.25f);
    // Half of the half second has gone: 2 * (1 - 0.25 / 0.5) = 1. The tolerance leaves room for
    // one frame's fall of about 0.067.
    EXPECT_NEAR(rig.Amplitude(), 1.0f, 0.07f) << "half way after a quarter of a real second";
    // Stops two frames short of the end, where about 0.13 of the amplitude is left. The camera
    // must still be where it was moved to, since the pose returns only when the shake ends.
    world.StepSeconds(0.25f - 2 * TestWorld::FRAME_TIME);
    EXPECT_GT(rig.Amplitude(), 0.0f) << "still shaking just before the end";
    EXPECT_EQ(rig.cameraObject.GetTransform().Position(), Vec3(5, 5, 5));
    world.StepSeconds(2 * TestWorld::FRAME_TIME);
    EXPECT_EQ(rig.Amplitude(), 0.0f) << "still after half a real second";
    EXPECT_EQ(rig.cameraObject.GetTransform().Position(), ShakeRig::REST_POSITION);
    EXPECT_EQ(rig.cameraObject.GetTransform().Rotation(), ShakeRig::REST_ROTATION);
}

// Full speed, slow motion, the pause menu's clock.
INSTANTIATE_TEST_SUITE_P(TimeScales, AmplitudeOverRealTime, testing::Values(1.0f, 0.2f, 0.0001f));

// The second request comes 0.25 s into the first shake. After another 0.4 s the first would have
// ended, at 0.5 s, but the second still has 2 * (1 - 0.4 / 0.5) = 0.4 left; the final 0.1 s
// completes its own half second.
TEST(ScreenShakeTest, ARequestDuringAShakeStartsOverAtFullAmplitudeForAFullDuration) {
    TestWorld world;
    ShakeRig rig(world);
    rig.hub.CancelDash();
    world.StepSeconds(0.25f);
    rig.cameraObject.GetTransform().SetPosition({5, 5, 5});
    rig.shake->StartScreenShake();
    EXPECT_FLOAT_EQ(rig.Amplitude(), 2.0f);
    EXPECT_EQ(rig.cameraObject.GetTransform().Position(), Vec3(5, 5, 5)) << "the cut-short shake resets nothing";
    world.StepSeconds(0.4f);
    EXPECT_GT(rig.Amplitude(), 0.0f) << "the first shake's end does not end the second";
    world.StepSeconds(0.1f);
    EXPECT_EQ(rig.Amplitude(), 0.0f);
    EXPECT_EQ(rig.cameraObject.GetTransform().Position(), ShakeRig::REST_POSITION);
}

TEST(ScreenShakeTest, TheSpaceKeyShakesForDevelopment) {
    TestWorld world;
    ShakeRig rig(world);
    engine::KeyboardMouseInput& keys = engine::KeyboardMouseInput::Of(world.Engine());
    keys.KeyDown(engine::KeyCode::Space);
    world.StepFrame();
    // Allows for one frame of fall after the press: 2 - 0.067 is about 1.93. The key is never
    // released, so a shake that restarted while the key was held would not reach zero below.
    EXPECT_GT(rig.Amplitude(), 1.9f);
    world.StepSeconds(0.6f);  // held: no new press, the shake ends
    EXPECT_EQ(rig.Amplitude(), 0.0f);
}

// The missing camera is reported once per request, hence two errors for two requests, and it does
// not stop the amplitude from being driven.
TEST(ScreenShakeTest, WithoutAMainCameraEachRequestIsReportedAndTheShakeStillRuns) {
    TestWorld world;
    ShakeRig rig(world, {}, /*withMainCamera*/ false);
    rig.hub.CancelDash();
    EXPECT_FLOAT_EQ(rig.Amplitude(), 2.0f);
    world.StepFrame();
    rig.hub.CancelDash();
    EXPECT_EQ(engine::Log::Count(LogType::Error), 2u);
    EXPECT_TRUE(world.LogContains(LogType::Error, NO_MAIN_CAMERA));
    world.StepSeconds(0.6f);
    EXPECT_EQ(rig.Amplitude(), 0.0f);
}

// The warning is counted from the rig's creation on, so three requests must still add up to one.
// Each pass builds a new world and relies on the log counts starting from zero with it.
TEST(ScreenShakeTest, AVirtualCameraWithoutNoiseIsWarnedAboutOnceAndNotShaken) {
    for (const bool cameraMissing : {false, true}) {
        SCOPED_TRACE(cameraMissing ? "no virtual camera" : "a virtual camera without noise");
        TestWorld world;
        ShakeRig rig(world, {}, true, /*withNoise*/ false);
        if (cameraMissing) SetAuthored(*rig.shake, "virtualCamera", static_cast<engine::Object*>(nullptr));
        rig.cameraObject.GetTransform().SetPosition({5, 5, 5});
        for (int i = 0; i < 3; ++i) {
            rig.hub.CancelDash();
            // Longer than the shake's half second, so a shake that ran by mistake would have
            // finished and put the camera back at rest, which the position check would reveal.
            world.StepSeconds(0.6f);
        }
        EXPECT_EQ(engine::Log::Count(LogType::Warning), 1u);
        EXPECT_EQ(engine::Log::Count(LogType::Error), 0u);
        EXPECT_EQ(rig.cameraObject.GetTransform().Position(), Vec3(5, 5, 5)) << "no shake, no reset";
    }
}

struct EdgeCase {
    const char* name;
    ShakeSettings settings;
    float timeScale = 1.0f;
    float endsAfter = 0.5f;  // real seconds from the request until the amplitude is 0; < 0: not within two
};

class ShakeEdges : public testing::TestWithParam<EdgeCase> {};

// Each amplitude is read before the frame is stepped, so the frame number equals the frames passed
// since the request, and 0 means at once. The loop goes on after the first zero, so the later
// values are checked as well.
TEST_P(ShakeEdges, TheAmplitudeStaysFiniteAndTheShakeEnds) {
    const EdgeCase& c = GetParam();
    TestWorld world;
    ShakeRig rig(world, c.settings);
    Time::SetTimeScale(c.timeScale);
    world.StepFrame();
    rig.hub.CancelDash();
    int framesToEnd = -1;
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_TRUE(std::isfinite(rig.Amplitude())) << "frame " << frame << ": " << rig.Amplitude();
        ASSERT_GE(rig.Amplitude(), 0.0f) << "frame " << frame;
        if (framesToEnd < 0 && rig.Amplitude() == 0.0f) framesToEnd = frame;
        world.StepFrame();
    }
    if (c.endsAfter < 0.0f) {
        EXPECT_LT(framesToEnd, 0);
        return;
    }
    ASSERT_GE(framesToEnd, 0) << "the shake never ended";
    // Half a second is 30 frames, and the margin accepts 29 to 31. For an expected end of 0 it
    // accepts the request itself or the frame after it.
    EXPECT_NEAR(framesToEnd * TestWorld::FRAME_TIME, c.endsAfter, 1.5f * TestWorld::FRAME_TIME);
    EXPECT_EQ(rig.cameraObject.GetTransform().Position(), ShakeRig::REST_POSITION);
}

constexpr float FLOAT_MAX = std::numeric_limits<float>::max();

// The extremes aim at the arithmetic: a zero duration would divide by zero, dividing by the
// smallest denormal overflows to infinity, and the largest float overflows if it is multiplied by
// more than one. With zero amplitude the first reading is already zero, so the end is expected at
// once.
INSTANTIATE_TEST_SUITE_P(Edges, ShakeEdges,
                         testing::Values(EdgeCase{"StoppedClock", {}, 0.0f},  // real time still runs: the shake ends on time
                                         EdgeCase{"ZeroDuration", {2.0f, 4.0f, 0.0f}, 1.0f, 0.0f},
                                         EdgeCase{"NegativeDuration", {2.0f, 4.0f, -1.0f}, 1.0f, 0.0f},
                                         EdgeCase{"TinyDuration", {2.0f, 4.0f, std::numeric_limits<float>::denorm_min()}, 1.0f, 0.0f},
                                         EdgeCase{"HugeAmplitude", {FLOAT_MAX, 4.0f, 0.5f}},
                                         EdgeCase{"ZeroAmplitude", {0.0f, 0.0f, 0.5f}, 1.0f, 0.0f},
                                         EdgeCase{"HugeDuration", {2.0f, 4.0f, FLOAT_MAX}, 1.0f, -1.0f},
                                         EdgeCase{"ZeroDurationStoppedClock", {2.0f, 4.0f, 0.0f}, 0.0f, 0.0f}),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// The camera is moved along x only, without a shake, so the first shape must start at the
// remembered rest position and the second must end at the camera's present one.
TEST(ScreenShakeTest, GuidesShowTheRestPoseAndTheWayBackToIt) {
    TestWorld world;
    ShakeRig rig(world);
    rig.cameraObject.GetTransform().SetPosition({4, 2, -10});
    engine::Guides guides;
    engine::HookCaller::DrawGuides(*rig.shake, guides);
    ASSERT_EQ(guides.Shapes().size(), 2u);
    EXPECT_EQ(guides.Shapes()[0].from, ShakeRig::REST_POSITION);
    EXPECT_EQ(guides.Shapes()[1].to, Vec3(4, 2, -10));
}

}  // namespace
