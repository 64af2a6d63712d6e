/*
 * Checks how virtual cameras steer the main camera and how noise shakes the view. Tests set
 * priorities, enabled states and positions, step a frame, and then read where the main camera
 * stands. The noise is also sampled directly by time, without stepping frames, to measure its size
 * and smoothness.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/VirtualCamera.h"
#include "support/TestWorld.h"

namespace {

using engine::Camera;
using engine::CameraNoise;
using engine::Vec3;
using engine::VirtualCamera;
using testing_support::TestWorld;

struct CameraRig {
    explicit CameraRig(TestWorld& world) : world(world), main(world.Add<Camera>("Main Camera")) {}

    VirtualCamera& AddVirtual(const char* name, int priority, Vec3 position) {
        auto& camera = world.Add<VirtualCamera>(name);
        camera.SetPriority(priority);
        camera.GetTransform().SetPosition(position);
        return camera;
    }
    // The main camera is moved while a frame runs, so a change to a virtual camera shows here only
    // after the step.
    Vec3 Shown() {
        world.StepFrame();
        return main.GetTransform().Position();
    }

    TestWorld& world;
    Camera& main;
};

TEST(VirtualCameras, TheMainCameraShowsTheHighestPriorityAndTheLatestEnabledAmongEquals) {
    TestWorld world;
    CameraRig rig(world);
    VirtualCamera& overview = rig.AddVirtual("Overview", 10, {0, 0, -20});
    VirtualCamera& first = rig.AddVirtual("First", 0, {1, 0, -10});
    VirtualCamera& second = rig.AddVirtual("Second", 0, {2, 0, -10});
    EXPECT_EQ(rig.Shown(), Vec3(0, 0, -20));

    overview.SetPriority(0);  // a tie of three: the one enabled last is shown
    EXPECT_EQ(rig.Shown(), Vec3(2, 0, -10));
    // Switching off and on without a frame between is enough to move this camera to the end of the
    // enabling order.
    first.SetEnabled(false);
    first.SetEnabled(true);  // enabled again: now it is the latest
    EXPECT_EQ(rig.Shown(), Vec3(1, 0, -10));

    // With first at -1 and second inactive, the overview wins at 0. Once it is destroyed, first is
    // shown despite its negative priority: priorities only rank, they do not hide.
    first.SetPriority(-1);
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(rig.Shown(), Vec3(0, 0, -20)) << "an inactive camera is never shown";
    engine::Destroy(overview.GetSceneObject());
    EXPECT_EQ(rig.Shown(), Vec3(1, 0, -10)) << "a destroyed camera is never shown";
}

// The two halves use separate worlds: one has a virtual camera but no main one, the other a main
// camera and nothing to follow, which must stay where it was put.
TEST(VirtualCameras, WithoutAMainCameraOrAVirtualOneNothingMoves) {
    TestWorld world;
    auto& notMain = world.Add<Camera>("Side camera");
    notMain.SetMain(false);
    world.Add<VirtualCamera>("Virtual").GetTransform().SetPosition({5, 5, 5});
    world.StepFrame();
    EXPECT_EQ(Camera::Main(world.Scene()), nullptr);
    EXPECT_EQ(notMain.GetTransform().Position(), Vec3(0, 0, 0));

    TestWorld other;
    CameraRig rig(other);
    rig.main.GetTransform().SetPosition({3, 2, 1});
    EXPECT_EQ(rig.Shown(), Vec3(3, 2, 1));
    EXPECT_EQ(Camera::Main(other.Scene()), &rig.main);
}

TEST(CameraNoiseTest, TheViewIsOffsetBySmoothNoiseWithinTheAmplitude) {
    TestWorld world;
    CameraRig rig(world);
    VirtualCamera& shaken = rig.AddVirtual("Shaken", 10, {0, 0, -10});
    // The noise sits on the same object as the virtual camera it shakes.
    auto& noise = shaken.GetSceneObject().AddComponent<CameraNoise>();
    noise.SetFrequencyGain(3.0f);
    EXPECT_EQ(rig.Shown(), Vec3(0, 0, -10)) << "an amplitude of 0 is still";

    noise.SetAmplitudeGain(2.0f);
    float largest = 0.0f, largestStep = 0.0f;
    Vec3 previous = noise.OffsetAt(0.0);
    // Samples ten seconds at 60 a second, as 600 / 60 = 10. The amplitude of 2 bounds each axis
    // separately, not the length of the offset.
    for (int i = 1; i <= 600; ++i) {
        const Vec3 offset = noise.OffsetAt(i / 60.0);
        for (float axis : {offset.x, offset.y, offset.z}) {
            ASSERT_TRUE(std::isfinite(axis));
            EXPECT_LE(std::fabs(axis), 2.0f);
            largest = std::max(largest, std::fabs(axis));
        }
        // The step is measured over all three axes together, from one sample to the next.
        largestStep = std::max(largestStep, (offset - previous).Magnitude());
        previous = offset;
    }
    EXPECT_GT(largest, 0.5f) << "the noise actually moves the view";
    EXPECT_LT(largestStep, 0.6f) << "smooth: no jumps between frames";
    EXPECT_EQ(noise.OffsetAt(1.25), noise.OffsetAt(1.25)) << "the same time gives the same offset";
    // The frame's own time feeds the noise here, so the shake must reach the main camera and not
    // just OffsetAt.
    EXPECT_NE(rig.Shown(), Vec3(0, 0, -10));

    // Not a number is stored as 0, which stills the view. Kept as it is, it would spread through
    // the offset into the camera's position.
    noise.SetAmplitudeGain(std::nanf(""));
    EXPECT_EQ(noise.AmplitudeGain(), 0.0f);
    EXPECT_EQ(rig.Shown(), Vec3(0, 0, -10));
}

}  // namespace
