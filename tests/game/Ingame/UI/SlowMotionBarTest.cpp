// The slow-motion bar: shown while slow motion lasts, its slider shows the real time left and its
// fill colour goes from the "none left" colour to the "all left" colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Ingame/SlowMotionController.h"
#include "Ingame/UI/UiSlowMotionBar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/AuthoredFields.h"
#include "support/SlowMotionRig.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using Ingame::UI::UiSlowMotionBar;
using testing_support::SetAuthored;
using testing_support::TestWorld;

const engine::ColorRGBA NONE_LEFT{1.0f, 0.0f, 0.0f, 1.0f};
const engine::ColorRGBA ALL_LEFT{0.0f, 1.0f, 0.0f, 0.5f};

bool IsFinite(engine::ColorRGBA c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }

void ExpectColorNear(engine::ColorRGBA actual, engine::ColorRGBA expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// The bar over the slow-motion managers, started with slow motion lasting `duration`.
class BarScene {
public:
    explicit BarScene(float duration) : rig(world, duration) {
        engine::SceneObject& object = ui.AddElement("Bar", {{100, 1800}, {800, 40}});
        object.SetActive(false);  // fields before creation, as content loads them
        slider = &object.AddComponent<engine::Slider>();
        bar = &object.AddComponent<UiSlowMotionBar>();
        fill = &ui.Add<engine::Image>("Fill", {{0, 0}, {800, 40}}, &object.GetTransform());
        SetAuthored(*bar, "fillImage", static_cast<engine::Object*>(fill));
        SetAuthored(*bar, "minValueColor", NONE_LEFT);
        SetAuthored(*bar, "maxValueColor", ALL_LEFT);
        object.SetActive(true);
        world.StepFrame();
    }
    bool Shown() const { return bar->GetSceneObject().ActiveSelf(); }

    TestWorld world;
    testing_support::UiTestScene ui{world};
    testing_support::SlowMotionRig rig;
    engine::Slider* slider = nullptr;
    UiSlowMotionBar* bar = nullptr;
    engine::Image* fill = nullptr;
};

TEST(SlowMotionBar, ShowsTheRealTimeLeftWhileSlowMotionLastsAndHidesWhenItEnds) {
    BarScene scene(2.0f);
    EXPECT_FALSE(scene.Shown()) << "hidden from the start";
    EXPECT_EQ(scene.slider->MinValue(), 0.0f);
    EXPECT_EQ(scene.slider->MaxValue(), 2.0f);

    scene.rig.hub.Aim({1, 0, 0});
    ASSERT_TRUE(scene.Shown());
    // 2 s of real time: after 1.5 s, 0.5 s are left, a quarter of the way from "none" to "all".
    scene.world.StepFrames(89);
    const float remaining = scene.rig.controller.TimeRemaining();
    ASSERT_NEAR(remaining, 0.5f, 0.02f);
    scene.world.StepFrame();  // the bar reads the time left in its frame, before the countdown's step
    EXPECT_FLOAT_EQ(scene.slider->Value(), remaining);
    ExpectColorNear(scene.fill->Color(), engine::ColorRGBA::Lerp(NONE_LEFT, ALL_LEFT, remaining / 2.0f), 1e-5f);
    ExpectColorNear(scene.fill->Color(), engine::ColorRGBA::Lerp(NONE_LEFT, ALL_LEFT, 0.25f), 0.02f);

    scene.rig.hub.CancelDash();  // the release ends slow motion
    EXPECT_FALSE(scene.Shown());
    scene.rig.hub.Aim({1, 0, 0});
    EXPECT_TRUE(scene.Shown()) << "still listening while it was hidden";
}

struct BarCase {
    const char* name;
    float durationAtStart;  // what the bar's range is made from
    float durationAtAim;    // the duration slow motion then runs with
    float sliderMax;
    engine::ColorRGBA color;
};

TEST(SlowMotionBar, EdgeDurationsGiveAFiniteRangeAndColour) {
    const BarCase cases[] = {
        // The range is fixed at start: a longer slow motion later shows a full bar.
        {"more time left than the range", 2.0f, 3.0f, 2.0f, ALL_LEFT},
        // A duration of 0 lasts a frame, with the time left just below 0: an empty range, no 0 / 0.
        {"a duration of 0", 0.0f, 0.0f, 0.0f, NONE_LEFT},
        // A negative duration ends before it is announced, so the bar stays up until the release.
        {"a negative duration", -1.0f, -1.0f, 0.0f, NONE_LEFT},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        BarScene scene(c.durationAtStart);
        SetAuthored(scene.rig.controller, "slowMotionDuration", c.durationAtAim);
        scene.rig.hub.Aim({1, 0, 0});
        ASSERT_TRUE(scene.Shown());
        scene.world.StepFrame();
        EXPECT_EQ(scene.slider->MaxValue(), c.sliderMax);
        EXPECT_TRUE(std::isfinite(scene.slider->Value()));
        EXPECT_TRUE(IsFinite(scene.fill->Color()));
        EXPECT_EQ(scene.fill->Color(), c.color);
    }
}

TEST(SlowMotionBar, TheWholeDurationLeftShowsExactlyTheFullColour) {
    for (const float duration : {2.0f, 0.5f}) {
        BarScene scene(duration);
        scene.bar->ShowBar();  // before any slow motion the whole duration is left
        scene.world.StepFrame();
        EXPECT_EQ(scene.slider->Value(), duration);
        EXPECT_EQ(scene.fill->Color(), ALL_LEFT);
    }
}

}  // namespace
