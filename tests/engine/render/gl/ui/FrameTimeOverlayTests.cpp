// The frame-time overlay without a window: F3 shows and hides it, its rows read the engine's frame
// profile, and its panel is drawn in the lower-right corner, read from the draw data ImGui gives
// for the window to draw.
#include <gtest/gtest.h>

#include "engine/render/gl/ui/FontSet.h"

#include <algorithm>
#include <chrono>
#include <string>

#include <imgui.h>

#include "engine/core/FrameProfile.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/gl/ui/FrameTimeOverlay.h"
#include "engine/render/gl/ui/FrameTimePanel.h"
#include "engine/render/gl/ui/FrameTimeReadout.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/ui/Screen.h"
#include "ImGuiDrawExtent.h"
#include "support/TestWorld.h"

namespace {

using engine::gl::FrameTimeReadout;
using engine::gl::ImGuiImmediateGui;
using std::chrono::milliseconds;

using Extent = testing_support::ImGuiDrawExtent;

class FrameTimeOverlayTest : public ::testing::Test {
protected:
    FrameTimeOverlayTest()
        : gui(world.Engine().AddSystem<ImGuiImmediateGui>(
              (engine::gl::FontSet::FolderOf(RIPOSTE_CONTENT_DIR) / engine::gl::FontSet::REGULAR_FILE).string())),
          overlay(world.Engine(), gui) {
        engine::Screen::SetSize(800, 600);
    }
    ~FrameTimeOverlayTest() override { engine::Screen::Reset(); }

    // One window frame: the engine's frame (its draw step begins the GUI's), the overlay's layer,
    // then the GUI's layer; where the GUI drew.
    Extent Frame() {
        world.StepFrame();
        overlay.Draw({800, 600, 0, testing_support::TestWorld::FRAME_TIME});
        return Extent::Of(gui.FinishFrame());
    }
    // F3 goes down in one frame and up in the next; where the GUI drew in each.
    std::pair<Extent, Extent> PressF3() {
        auto& keys = engine::KeyboardMouseInput::Of(world.Engine());
        keys.KeyDown(engine::KeyCode::F3);
        const Extent down = Frame();
        keys.KeyUp(engine::KeyCode::F3);
        return {down, Frame()};
    }

    testing_support::TestWorld world;
    ImGuiImmediateGui& gui;
    engine::gl::FrameTimeOverlay overlay;
};

TEST_F(FrameTimeOverlayTest, HiddenUntilF3AndHiddenAgainByIt) {
    EXPECT_EQ(Frame().vertices, 0);
    const auto [down, held] = PressF3();
    EXPECT_TRUE(overlay.Readout().Visible());
    // ImGui measures a panel that fits its content in its first frame and shows it from the next.
    EXPECT_GT(held.vertices, 0) << "the panel";
    EXPECT_GT(Frame().vertices, 0) << "a key held is not pressed again";
    EXPECT_EQ(PressF3().second.vertices, 0);
    EXPECT_FALSE(overlay.Readout().Visible());
}

TEST_F(FrameTimeOverlayTest, ThePanelIsInTheLowerRightCornerAndTakesNoPresses) {
    EXPECT_FALSE(engine::gl::FrameTimePanel::Draw(gui, overlay.Readout(), {800, 600})) << "no frame open";
    overlay.Readout().SetVisible(true);
    Frame();
    const Extent panel = Frame();
    ASSERT_GT(panel.vertices, 0);
    EXPECT_GT(panel.left, 400.0f) << "in the right half";
    EXPECT_GT(panel.top, 300.0f) << "in the lower half";
    // Within the anti-aliased fringe of its border.
    EXPECT_NEAR(panel.right, 800.0f - engine::gl::FrameTimePanel::MARGIN, 2.0f);
    EXPECT_NEAR(panel.bottom, 600.0f - engine::gl::FrameTimePanel::MARGIN, 2.0f);
    EXPECT_FALSE(gui.CapturesPointerAt({780, 580})) << "the game is still played under it";
}

// The rows of one frame measured by a clock moved by hand: 3 ms of physics, 2 ms of the rest of
// the frame, 4 ms of drawing with 12 draw calls, over a fortieth of a second.
TEST(FrameTimeReadoutTest, TheRowsReadTheProfilesLastFrames) {
    engine::FrameProfile profile;
    std::chrono::nanoseconds now{0};
    profile.SetClock([&now] { return now; });
    profile.BeginFrame(0.025f);
    profile.BeginPhysics();
    now += milliseconds(3);
    profile.EndPhysics(1);
    now += milliseconds(2);
    profile.EndFrame();
    profile.BeginDrawing();
    now += milliseconds(4);
    profile.EndDrawing(12);
    profile.BeginFrame(0.025f);  // files it

    FrameTimeReadout readout;
    readout.Read(profile);
    const std::pair<std::string, std::string> expected[] = {
        {"fps", "40"}, {"frame", "25.00 ms"}, {"physics", "3.00 ms"}, {"game", "2.00 ms"}, {"drawing", "4.00 ms"}, {"draw calls", "12"},
    };
    ASSERT_EQ(std::size(expected), readout.Rows().size());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(readout.Rows()[i].label, expected[i].first);
        EXPECT_EQ(std::string(readout.Rows()[i].value.data()), expected[i].second) << expected[i].first;
    }
}

}  // namespace
