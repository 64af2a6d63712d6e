// The framing's arithmetic on one axis and for a narrow screen: the whole area where it fits, a
// follow with a dead zone where it does not, the subject kept in view, the view kept in the area.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PlayAreaFraming.h"

namespace {

using engine::FramingSettings;
using engine::PlayArea;
using engine::PlayAreaFraming;

struct AxisCase {
    const char* name;
    float current, focus, subject, authored, halfView;
    float expected;
};

// An area from -10 to 10, a dead zone of a quarter of the half view, a margin of 1.
TEST(PlayAreaFramingTest, OneAxis) {
    const AxisCase cases[] = {
        {"the whole area fits: the authored centre stays", 0, 8, 8, 1, 12, 1},
        {"the whole area fits barely: the authored centre moves to show it all", 0, 0, 0, 3, 10.5f, 0.5f},
        {"focus inside the dead zone: no move", 0, 0.9f, 0.9f, 0, 4, 0},
        {"focus past the dead zone's right edge: follows to it", 0, 3, 3, 0, 4, 2},
        {"focus past the dead zone's left edge: follows to it", 0, -3, -3, 0, 4, -2},
        {"near the right wall: the view stops at the area", 0, 9.5f, 9.5f, 0, 4, 6},
        {"near the left wall: the view stops at the area", 0, -9.5f, -9.5f, 0, 4, -6},
        {"a look-ahead far off: the subject stays a margin inside", 0, 9, 0, 0, 4, 3},
        {"the view jumps with a subject far away", -6, 5, 5, 0, 4, 4},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(PlayAreaFraming::Axis(c.current, c.focus, c.subject, c.authored, c.halfView, 0.25f, 1.0f, -10, 10), c.expected, 1e-4f);
    }
}

TEST(PlayAreaFramingTest, ANarrowScreenPullsBackToTheLeastWidthButNoFurtherThanTheArea) {
    const PlayArea area{{-11, -1}, {11, 10}};
    const float tanHalf = std::tan(25.0f * 3.14159265f / 180.0f);
    FramingSettings settings;
    settings.minVisibleWidth = 12;
    // A landscape screen sees more than the least width at the authored distance: it stays.
    EXPECT_FLOAT_EQ(PlayAreaFraming::Distance(15, tanHalf, 16.0f / 9.0f, area, settings), 15);
    // A portrait one is pulled back until 12 units are seen across.
    const float portrait = 390.0f / 844.0f;
    const float distance = PlayAreaFraming::Distance(15, tanHalf, portrait, area, settings);
    EXPECT_NEAR(PlayAreaFraming::HalfView(distance, tanHalf, portrait).x * 2.0f, 12.0f, 1e-3f);
    // Never further than the whole area needs.
    settings.minVisibleWidth = 40;
    const float capped = PlayAreaFraming::Distance(15, tanHalf, portrait, area, settings);
    EXPECT_NEAR(PlayAreaFraming::HalfView(capped, tanHalf, portrait).x * 2.0f, 22.0f, 1e-3f);
}

}  // namespace
