// Authored values at their edges and a stopped clock: slow motion, its clock and its aberration
// never produce a value that is not a finite number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Ingame/Graphics/VFX/ChromaticAbberationController.h"
#include "Ingame/Graphics/VFX/SlowMotionEffect.h"
#include "engine/core/Time.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/VolumeProfile.h"
#include "support/SlowMotionRig.h"
#include "support/TestWorld.h"

namespace {

using engine::Time;
using testing_support::SetAuthored;
using testing_support::SlowMotionRig;
using testing_support::TestWorld;

// The defaults are ordinary values, so each case below names only the fields it pushes to an edge
// and leaves the others harmless.
struct EdgeCase {
    const char* name;
    float slowMotionDuration = 2.0f;
    float timeScale = 0.2f;
    float lerpDuration = 1.0f;
    float aberrationLerpDuration = 1.0f;
    float clockScale = 1.0f;  // the clock's time scale when the aim begins
};

class EdgeValues : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeValues, EveryValueStaysFinite) {
    const EdgeCase& c = GetParam();
    TestWorld world;
    SlowMotionRig rig(world, c.slowMotionDuration);
    engine::VolumeProfile shared;
    shared.Add<engine::ChromaticAberration>();
    auto& volume = world.Add<engine::PostProcessVolume>("Volume");
    volume.SetSharedProfile(&shared);

    // The object stays inactive while both components are added and authored. Activating it
    // afterwards means that they come alive with the case's values already set, not with their own
    // defaults.
    engine::SceneObject& effects = world.CreateObject("Effects");
    effects.SetActive(false);
    auto& clock = effects.AddComponent<Ingame::Graphics::VFX::SlowMotionEffect>();
    SetAuthored(clock, "timeScale", c.timeScale);
    SetAuthored(clock, "lerpDuration", c.lerpDuration);
    auto& aberration = effects.AddComponent<Ingame::Graphics::VFX::ChromaticAbberationController>();
    SetAuthored(aberration, "volumeReference", static_cast<engine::Object*>(&volume));
    SetAuthored(aberration, "lerpDuration", c.aberrationLerpDuration);
    effects.SetActive(true);
    world.StepFrame();

    // The clock is set only after the start-up frame, so the case's scale is what the aim finds.
    // With FrozenClock the aim begins at a scale of 0.
    Time::SetTimeScale(c.clockScale);
    // Runs the same checks at each moment, with the trace naming the moment and frame in a
    // failure. The ASSERT leaves only this lambda, not the test, so it stands last but one and
    // guards nothing but the dereference after it.
    auto expectFinite = [&](const char* when, int frame) {
        SCOPED_TRACE(std::string(when) + " frame " + std::to_string(frame));
        EXPECT_TRUE(std::isfinite(rig.controller.TimeRemaining())) << rig.controller.TimeRemaining();
        EXPECT_TRUE(std::isfinite(Time::TimeScale())) << Time::TimeScale();
        // A scale of 0 is legal, as in ZeroTarget, but a negative one is not, even when -1 was
        // authored. The physics step must stay strictly above zero in every case.
        EXPECT_GE(Time::TimeScale(), 0.0f);
        EXPECT_TRUE(std::isfinite(Time::FixedDeltaTime())) << Time::FixedDeltaTime();
        EXPECT_GT(Time::FixedDeltaTime(), 0.0f);
        ASSERT_NE(aberration.EffectToChange(), nullptr);
        EXPECT_TRUE(std::isfinite(aberration.EffectToChange()->Intensity()));
    };

    rig.hub.Aim({1, 0, 0});
    expectFinite("aim", 0);
    // Ninety frames are about 1.5 seconds at some sixty frames a second, which is longer than the
    // default easing of 1 second. Both the easing and the time after it are therefore covered.
    for (int frame = 1; frame <= 90; ++frame) {
        world.StepFrame();
        expectFinite("slow motion", frame);
    }
    rig.hub.CancelDash();
    expectFinite("release", 0);
    // The release must end at exactly 1 with the default step, whatever the scale was when the aim
    // began. FrozenClock starts from 0 and still has to arrive here.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA);
}

// Designated initializers must follow the order of the struct's fields. The name becomes part of
// the test's name, so it has to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Edges, EdgeValues,
                         testing::Values(EdgeCase{.name = "ZeroTarget", .timeScale = 0.0f},
                                         EdgeCase{.name = "NegativeTarget", .timeScale = -1.0f},
                                         EdgeCase{.name = "ZeroEasing", .lerpDuration = 0.0f, .aberrationLerpDuration = 0.0f},
                                         EdgeCase{.name = "NegativeEasing", .lerpDuration = -1.0f, .aberrationLerpDuration = -1.0f},
                                         EdgeCase{.name = "ZeroDuration", .slowMotionDuration = 0.0f},
                                         EdgeCase{.name = "NegativeDuration", .slowMotionDuration = -1.0f},
                                         EdgeCase{.name = "FrozenClock", .clockScale = 0.0f},
                                         EdgeCase{.name = "AllAtOnce",
                                                  .slowMotionDuration = 0.0f,
                                                  .timeScale = 0.0f,
                                                  .lerpDuration = 0.0f,
                                                  .aberrationLerpDuration = 0.0f,
                                                  .clockScale = 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
