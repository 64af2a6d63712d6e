// The editor's camera frames the whole level in the part of the window the panels leave free, for
// any window shape: every corner of the level lands inside that part, and its middle in the
// middle of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/LevelFraming.h"
#include "engine/core/MathTypes.h"
#include "engine/render/CameraProjection.h"

namespace {

struct FramingCase {
    std::string name;
    engine::Vec2 screen;
    engine::GuiRect free;  // from the window's top-left
    engine::Quat rotation;
};

TEST(LevelFramingTest, TheWholeLevelLandsInTheFreePartOfAnyWindow) {
    // A wide, low room, as the levels are.
    const engine::Bounds level({1, 3, 0}, {24, 6, 4});
    const std::vector<FramingCase> cases = {
        {"upright phone, strip above the bottom panel", {390, 844}, {0, 88, 390, 370}, engine::Quat::Identity()},
        {"phone on its side, between the side panels", {844, 390}, {203, 44, 388, 316}, engine::Quat::Identity()},
        {"desktop", {1280, 720}, {300, 44, 596, 646}, engine::Quat::Identity()},
        {"looking down on it", {390, 844}, {0, 88, 390, 370}, engine::Quat::Euler(20, 0, 0)},
        {"turned aside", {1280, 720}, {300, 44, 596, 646}, engine::Quat::Euler(10, -15, 0)},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vec3 position = LevelFraming::PositionFor(level, c.rotation, 60, c.screen, c.free);
        const engine::CameraProjection camera(position, c.rotation, 60, 0.3f, c.screen);
        // Projected points are from the lower-left, y up; the free part is from the top-left.
        const float bottom = c.screen.y - (c.free.y + c.free.height);
        const float top = c.screen.y - c.free.y;
        float lowest = top, highest = bottom, leftmost = c.free.x + c.free.width, rightmost = c.free.x;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 point{corner & 1 ? level.Max().x : level.Min().x, corner & 2 ? level.Max().y : level.Min().y,
                                     corner & 4 ? level.Max().z : level.Min().z};
            const std::optional<engine::Vec2> at = camera.WorldToScreen(point);
            ASSERT_TRUE(at.has_value());
            EXPECT_GE(at->x, c.free.x);
            EXPECT_LE(at->x, c.free.x + c.free.width);
            EXPECT_GE(at->y, bottom);
            EXPECT_LE(at->y, top);
            lowest = std::min(lowest, at->y);
            highest = std::max(highest, at->y);
            leftmost = std::min(leftmost, at->x);
            rightmost = std::max(rightmost, at->x);
        }
        // Not a speck either: it fills the free part in one direction, up to the margin.
        const float filled = std::max((rightmost - leftmost) / c.free.width, (highest - lowest) / c.free.height);
        EXPECT_GT(filled, 0.75f);
        const std::optional<engine::Vec2> middle = camera.WorldToScreen(level.center);
        ASSERT_TRUE(middle.has_value());
        EXPECT_NEAR(middle->x, c.free.x + c.free.width / 2, c.free.width * 0.1f);
        EXPECT_NEAR(middle->y, (bottom + top) / 2, c.free.height * 0.1f);
    }
}

}  // namespace
