/*
 * Checks that a TemplateManager puts its frame rate and vibration mode into effect when its scene
 * steps its first frame, not while the scene is being loaded. Each test registers scenes with
 * builder functions, loads one by index, steps a frame and reads the result back from engine::Time
 * and VibrationController. Those values are reached through static functions and belong to no
 * scene, which is why one scene's settings can still hold in the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Support/TemplateManager.h"
#include "Support/VibrationController.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "support/RecordingHapticsScope.h"
#include "support/TestWorld.h"
#include "support/TestType.h"

namespace {

using Support::HapticKind;
using Support::TemplateManager;
using Support::VibrationController;
using Support::VibrationMode;

// Plays a haptic from its creation hook, before any start of its scene.
class EarlyVibrator : public engine::Component {
protected:
    void OnCreate() override { VibrationController::Vibrate(HapticKind::Success); }
};
const testing_support::TestType<EarlyVibrator> earlyVibratorRegistration{"Tests.EarlyVibrator"};

// Sets a field through the type registry, as authored scene data would. The type and field names
// must match the registered ones exactly, since both lookups are dereferenced at once.
void Author(TemplateManager& manager, const char* field, engine::FieldValue value) {
    engine::TypeRegistry::Find("Support.TemplateManager")->FindField(field)->set(manager, value);
}

class StartUpSettings : public testing::Test {
protected:
    // The mode is static, so it is reset on both sides of a test: none inherits a mode from an
    // earlier test or leaves one behind.
    StartUpSettings() { VibrationController::SetMode(VibrationMode::Disabled); }
    ~StartUpSettings() override { VibrationController::SetMode(VibrationMode::Disabled); }

    testing_support::TestWorld world;
    testing_support::RecordingHapticsScope haptics;
};

TEST_F(StartUpSettings, DefaultsInstallSixtyFramesAndTheUniversalModeAtStart) {
    world.Engine().Scenes().Add("Level", [](engine::Scene& scene) {
        engine::SceneObject& managers = scene.CreateObject("Managers");
        managers.AddComponent<EarlyVibrator>();
        managers.AddComponent<TemplateManager>();
    });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    EXPECT_TRUE(haptics.Calls().empty()) << "a haptic on creation comes before the mode is set";
    EXPECT_EQ(VibrationController::Mode(), VibrationMode::Disabled);

    world.StepFrame();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(VibrationController::Mode(), VibrationMode::Universal);
}

TEST_F(StartUpSettings, EachSceneInstallsItsOwnAndASceneWithoutOneKeepsThem) {
    world.Engine().Scenes().Add("Fast", [](engine::Scene& scene) {
        TemplateManager& manager = scene.CreateObject("Managers").AddComponent<TemplateManager>();
        // Runs while the scene is being built, before the manager's first frame, so 30 and
        // Improved are in place when it installs its settings.
        Author(manager, "targetFpsOnCurrentScene", 30);
        Author(manager, "vibrationMode", static_cast<int>(VibrationMode::Improved));
    });
    world.Engine().Scenes().Add("Bare", [](engine::Scene& scene) { scene.CreateObject("Nothing"); });

    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_EQ(VibrationController::Mode(), VibrationMode::Improved);

    // The second scene has no manager. Values of 60 or Universal here would mean that the load had
    // put the defaults back.
    ASSERT_TRUE(world.Engine().LoadSceneNow(1));
    world.StepFrame();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_EQ(VibrationController::Mode(), VibrationMode::Improved);
}

}  // namespace
