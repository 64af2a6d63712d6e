// The drawing scale against frames of a given cost: down on slow frames, to the floor and no
// lower; back up on quick ones, to full and no higher; a device at its limit does not swing.
#include <gtest/gtest.h>

#include "engine/render/RenderScaleController.h"

namespace {

using engine::RenderScaleController;

constexpr float FRAME = 1.0f / 60.0f;

// Feeds `seconds` of frames of `cost` (a share of the 60 Hz target); returns the scale after them.
float Feed(RenderScaleController& controller, float costShare, float seconds) {
    float scale = controller.Scale();
    for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) scale = controller.Measure(costShare * FRAME, FRAME);
    return scale;
}

TEST(RenderScaleControllerTest, SlowFramesStepDownToTheFloorAndQuickOnesBackToFull) {
    RenderScaleController controller;
    EXPECT_FLOAT_EQ(controller.Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Feed(controller, 0.5f, 10), 1.0f) << "quick frames at full scale stay there";
    const float after = Feed(controller, 1.5f, 1.0f);
    EXPECT_LT(after, 1.0f) << "a second of slow frames steps down";
    EXPECT_GT(after, 0.5f) << "one settle at a time, not all at once";
    EXPECT_FLOAT_EQ(Feed(controller, 3.0f, 10), 0.5f) << "never below half";
    EXPECT_FLOAT_EQ(Feed(controller, 0.2f, 60), 1.0f) << "never above full";
}

TEST(RenderScaleControllerTest, FramesInsideTheBandLeaveTheScaleAlone) {
    RenderScaleController controller;
    Feed(controller, 2.0f, 2);
    Feed(controller, 0.75f, 1);  // the average catches up with the new cost
    const float reached = controller.Scale();
    ASSERT_LT(reached, 1.0f);
    EXPECT_FLOAT_EQ(Feed(controller, 0.75f, 30), reached);
}

// A device that is slow at full scale and quick one step below: each try at full scale costs a
// step down, and the tries grow further apart.
TEST(RenderScaleControllerTest, ATryUpThatFailsIsMadeLessOften) {
    RenderScaleController controller;
    int ups = 0;
    float previous = controller.Scale();
    for (int i = 0; i < 60 * 60; ++i) {
        const float cost = controller.Scale() >= 1.0f ? 1.2f : 0.5f;
        const float scale = controller.Measure(cost * FRAME, FRAME);
        if (scale > previous) ++ups;
        previous = scale;
    }
    // With a fixed wait of 2 s there would be some 25 tries in a minute.
    EXPECT_GE(ups, 2);
    EXPECT_LE(ups, 8);
}

TEST(RenderScaleControllerTest, SwitchedOffItDrawsAtFullScale) {
    RenderScaleController controller;
    Feed(controller, 3.0f, 5);
    ASSERT_LT(controller.Scale(), 1.0f);
    controller.SetEnabled(false);
    EXPECT_FLOAT_EQ(controller.Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Feed(controller, 3.0f, 5), 1.0f);
}

}  // namespace
