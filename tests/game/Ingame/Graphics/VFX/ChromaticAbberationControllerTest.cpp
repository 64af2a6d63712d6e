// The chromatic aberration of slow motion: on and rising while slow motion runs, off after.
#include <gtest/gtest.h>

#include <string>

#include "Ingame/Graphics/VFX/ChromaticAbberationController.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/VolumeProfile.h"
#include "support/SlowMotionRig.h"
#include "support/TestWorld.h"

namespace {

using Ingame::Graphics::VFX::ChromaticAbberationController;
using testing_support::SetAuthored;
using testing_support::SlowMotionRig;
using testing_support::TestWorld;

// A volume whose authored profile holds an aberration switched off at 0.05 (or no effect at all),
// and the controller bound to it.
class Aberration : public testing::Test {
protected:
    // Sets up the profile first, then the volume that uses it, then the controller that refers to
    // the volume. Without the effect the profile stays empty and `authored` stays null.
    void Build(bool withEffect) {
        if (withEffect) {
            authored = &shared.Add<engine::ChromaticAberration>();
            authored->SetActive(false);
            authored->SetIntensity(0.05f);
        }
        auto& volume = world.Add<engine::PostProcessVolume>("Volume");
        volume.SetSharedProfile(&shared);
        // Authored fields are in place before creation, as content loading does it.
        engine::SceneObject& object = world.CreateObject("Aberration");
        // While the object is inactive the controller's creation hooks are held back, so
        // AddComponent doesn't run them on unset fields. SetActive(true) below lets them run.
        object.SetActive(false);
        controller = &object.AddComponent<ChromaticAbberationController>();
        SetAuthored(*controller, "volumeReference", static_cast<engine::Object*>(&volume));
        SetAuthored(*controller, "startValue", 0.2f);
        SetAuthored(*controller, "endValue", 0.8f);
        SetAuthored(*controller, "lerpDuration", 1.0f);
        object.SetActive(true);
        world.StepFrame();
    }

    TestWorld world;
    SlowMotionRig rig{world, 10.0f};
    engine::VolumeProfile shared;
    engine::ChromaticAberration* authored = nullptr;
    ChromaticAbberationController* controller = nullptr;
};

TEST_F(Aberration, SwitchesOnAtTheStartValueRisesInRealTimeAndSwitchesOffWithoutFading) {
    Build(true);
    // This is the effect the controller drives, fetched once because the volume keeps the same
    // copy for the whole test.
    engine::ChromaticAberration* effect = controller->EffectToChange();
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect, authored) << "the volume works on its own copy";
    EXPECT_FALSE(effect->Active()) << "authored state until slow motion first begins";

    rig.hub.Aim({1, 0, 0});
    EXPECT_TRUE(effect->Active());
    // Checked without a step in between: the start value has to be set by the event itself, not by
    // the first frame of the rise.
    EXPECT_FLOAT_EQ(effect->Intensity(), 0.2f);
    engine::Time::SetTimeScale(0.25f);  // slowed clock, real-time easing
    world.StepSeconds(0.5f);
    // Half of the 1 s rise in real time gives 0.2 + 0.6 * 0.5 = 0.5. On the slowed clock just
    // 0.125 s would have passed, giving 0.275, far outside the margin.
    EXPECT_NEAR(effect->Intensity(), 0.5f, 0.02f);
    world.StepSeconds(1.0f);
    // 1.5 s have now passed, more than the rise lasts, so the value must rest at the end value and
    // not run on to 0.2 + 0.6 * 1.5 = 1.1.
    EXPECT_NEAR(effect->Intensity(), 0.8f, 0.011f);

    rig.hub.CancelDash();
    EXPECT_FALSE(effect->Active());
    const float kept = effect->Intensity();
    EXPECT_NEAR(kept, 0.8f, 0.011f) << "switched off, not faded";
    EXPECT_FALSE(authored->Active());
    EXPECT_FLOAT_EQ(authored->Intensity(), 0.05f) << "the shared asset keeps its authored values";
}

// Leaves slow motion by performing the dash, where the test above cancels it; both ways have to
// switch the effect off.
TEST_F(Aberration, AnExitMidwayStopsTheRise) {
    Build(true);
    engine::ChromaticAberration* effect = controller->EffectToChange();
    rig.hub.Aim({1, 0, 0});
    world.StepSeconds(0.25f);
    rig.hub.PerformDash({1, 0, 0});
    const float atExit = effect->Intensity();
    // Long enough for a rise that was still running to reach 0.8, so an unchanged value shows that
    // it was stopped and not merely hidden by the inactive effect.
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(effect->Intensity(), atExit);
    EXPECT_FALSE(effect->Active());
}

TEST_F(Aberration, AProfileWithoutTheEffectIsSkippedAndTheRestStillRuns) {
    Build(false);
    EXPECT_EQ(controller->EffectToChange(), nullptr);
    rig.hub.Aim({1, 0, 0});
    world.StepSeconds(0.5f);
    rig.hub.CancelDash();
    world.StepFrame();
    // Both announcements must still go out: a missing effect may not break the chain of listeners
    // on entering or leaving slow motion.
    EXPECT_EQ(rig.announced, (std::vector<std::string>{"Enter", "Exit"}));
    EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), 0u);
}

TEST_F(Aberration, AVolumeThatGoesFirstLeavesTheControllerWithoutAnEffect) {
    Build(true);
    rig.hub.Aim({1, 0, 0});
    // The volume goes while the rise is running, so the steps that follow would expose easing that
    // still writes to the vanished effect.
    engine::Destroy(world.Scene().Find("Volume")->GetComponent<engine::PostProcessVolume>()->GetSceneObject());
    world.StepSeconds(0.5f);
    EXPECT_EQ(controller->EffectToChange(), nullptr);
    // Leaving slow motion takes the path that switches the effect off, which now has to cope with
    // there being none.
    rig.hub.CancelDash();
    EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), 0u);
}

}  // namespace
