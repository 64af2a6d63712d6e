// The console's GUI through Dear ImGui, without a window: typing, Enter, the tint and where the
// field is drawn, read from the draw data ImGui gives for the window to draw.
#include <gtest/gtest.h>

#include <algorithm>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/GuideLegend.h"
#include "engine/render/gl/ui/GuideLegendPanel.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

namespace {

using engine::gl::ImGuiImmediateGui;

class ImGuiImmediateGuiTest : public ::testing::Test {
protected:
    ImGuiImmediateGuiTest()
        : gui(world.Engine().AddSystem<ImGuiImmediateGui>(
              (engine::gl::FontSet::FolderOf(RIPOSTE_CONTENT_DIR) / engine::gl::FontSet::REGULAR_FILE).string())) {
        engine::Screen::SetSize(800, 600);
    }
    ~ImGuiImmediateGuiTest() override { engine::Screen::Reset(); }

    // One frame: the draw step, a field, and the window's drawing.
    std::string Frame(const std::string& text, engine::GuiRect rect = {10, 500, 780, 40}) {
        world.StepFrame();  // the engine's draw step begins the GUI's frame
        const std::string edited = gui.TextField(rect, text);
        data = gui.FinishFrame();
        return edited;
    }

    testing_support::TestWorld world;
    ImGuiImmediateGui& gui;
    ImDrawData* data = nullptr;
};

TEST_F(ImGuiImmediateGuiTest, IsTheEnginesGuiOnceAdded) {
    EXPECT_EQ(&engine::IImmediateGui::Of(world.Engine()), &gui);
    EXPECT_FALSE(gui.UsesFallbackFont()) << "the content's DejaVu Sans";
}

TEST(ImGuiImmediateGuiFontTest, AFontFileThatCantBeReadGivesImGuisOwnFont) {
    testing_support::TestWorld world;
    const auto& gui = world.Engine().AddSystem<ImGuiImmediateGui>(std::string("/nonexistent/DejaVuSans.ttf"));
    EXPECT_TRUE(gui.UsesFallbackFont());
    int width = 0;
    int height = 0;
    const unsigned char* pixels = nullptr;
    gui.FontPixels(pixels, width, height);
    EXPECT_NE(pixels, nullptr);
    EXPECT_GT(width * height, 0) << "the console still has letters to draw";
}

TEST_F(ImGuiImmediateGuiTest, TypedTextReachesTheFieldAndEnterEndsTheLine) {
    EXPECT_EQ(Frame("help"), "help") << "nothing typed: the text as given";
    Frame("help");  // the field takes the keyboard once it is drawn
    gui.TypeText(" me é");
    EXPECT_EQ(Frame("help"), "help me é");

    auto& keys = engine::KeyboardMouseInput::Of(world.Engine());
    keys.KeyDown(engine::KeyCode::Backspace);
    EXPECT_EQ(Frame("help me é"), "help me ");
    keys.KeyUp(engine::KeyCode::Backspace);
    Frame("help me ");
    keys.KeyDown(engine::KeyCode::Return);
    EXPECT_EQ(Frame("help me "), "help me \n");
    keys.KeyUp(engine::KeyCode::Return);
}

// A key that goes down and up between two frames (a quick tap, or any key in a slow frame) is
// seen down in neither of them; the field still gets its press.
TEST_F(ImGuiImmediateGuiTest, AKeyTappedBetweenTwoFramesStillReachesTheField) {
    Frame("line");
    Frame("line");
    auto& keys = engine::KeyboardMouseInput::Of(world.Engine());
    const struct {
        engine::KeyCode key;
        std::string given, edited;
    } cases[] = {
        {engine::KeyCode::Backspace, "line", "lin"},
        {engine::KeyCode::Return, "lin", "lin\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edited);
        keys.KeyDown(c.key);
        keys.KeyUp(c.key);
        EXPECT_EQ(Frame(c.given), c.edited);
        EXPECT_EQ(Frame(c.edited), c.edited) << "pressed once, not held";
        Frame(c.edited);  // Enter lets go of the field; it takes the keyboard back
    }
}

// Presses on the field are the GUI's: the pointer input gives them to no element of the scene.
TEST_F(ImGuiImmediateGuiTest, TheFieldOfTheLastFrameCapturesThePointerPressesOnIt) {
    Frame("", {10, 500, 780, 40});  // from the top: y 500 to 540 of 600
    const struct {
        engine::Vec2 at;  // y up, as pointer events give it
        bool captured;
    } cases[] = {{{400, 80}, true}, {{400, 61}, true}, {{400, 59}, false}, {{5, 80}, false}, {{400, 300}, false}};
    for (const auto& c : cases) EXPECT_EQ(gui.CapturesPointerAt(c.at), c.captured) << c.at.x << ", " << c.at.y;

    world.StepFrame();  // a frame that draws no field
    gui.FinishFrame();
    EXPECT_FALSE(gui.CapturesPointerAt({400, 80}));
}

TEST_F(ImGuiImmediateGuiTest, TheFieldIsDrawnInItsRectangleInTheTint) {
    gui.SetColor(engine::ColorRGBA(1, 0, 0, 1));  // the draw step starts every frame untinted
    world.StepFrame();
    EXPECT_EQ(gui.Color(), engine::ColorRGBA::White());
    gui.SetColor(engine::ColorRGBA(1, 0, 0, 1));
    gui.TextField({100, 200, 300, 40}, "red text");
    data = gui.FinishFrame();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->DisplaySize.x, 800.0f);
    bool sawRed = false;
    int vertices = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        for (const ImDrawVert& v : data->CmdLists[n]->VtxBuffer) {
            ++vertices;
            EXPECT_GE(v.pos.x, 100.0f - 1.0f);
            EXPECT_LE(v.pos.x, 400.0f + 1.0f);
            EXPECT_GE(v.pos.y, 200.0f - 1.0f);
            EXPECT_LE(v.pos.y, 240.0f + 1.0f);
            sawRed |= v.col == IM_COL32(255, 0, 0, 255);
        }
    }
    EXPECT_GT(vertices, 0);
    EXPECT_TRUE(sawRed) << "the text in the tint";
    EXPECT_EQ(gui.FinishFrame(), nullptr) << "a frame is drawn once";
}

// The overlay's legend: a panel in the lower-left corner, each meaning drawn in its colour, and
// no control that takes a press from the game.
TEST_F(ImGuiImmediateGuiTest, TheGuideLegendIsAPanelInTheLowerLeftCornerInTheGuidesColours) {
    engine::Guides guides;
    guides.SetColor(engine::ColorRGBA(0, 1, 0, 1), "patrol route");
    guides.DrawLine({0, 0, 0}, {1, 0, 0});
    guides.SetColor(engine::ColorRGBA(1, 0, 1, 1), "hit box");
    guides.DrawSphere({0, 0, 0}, 1.0f);
    guides.AddKey("F2", "console");
    const engine::GuideLegend legend = engine::GuideLegend::Of(guides);
    EXPECT_FALSE(engine::gl::GuideLegendPanel::Draw(gui, legend, {800, 600})) << "no frame open";

    // ImGui measures a panel that fits its content in its first frame and shows it from the next.
    for (int frame = 0; frame < 2; ++frame) {
        world.StepFrame();
        ASSERT_TRUE(engine::gl::GuideLegendPanel::Draw(gui, legend, {800, 600}));
        data = gui.FinishFrame();
    }
    ASSERT_NE(data, nullptr);
    bool sawGreen = false;
    bool sawMagenta = false;
    float top = 600.0f;
    float right = 0.0f;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        for (const ImDrawVert& v : data->CmdLists[n]->VtxBuffer) {
            sawGreen |= v.col == IM_COL32(0, 255, 0, 255);
            sawMagenta |= v.col == IM_COL32(255, 0, 255, 255);
            top = std::min(top, v.pos.y);
            right = std::max(right, v.pos.x);
        }
    }
    EXPECT_TRUE(sawGreen);
    EXPECT_TRUE(sawMagenta);
    EXPECT_GT(top, 300.0f) << "in the lower half";
    EXPECT_LT(right, 400.0f) << "in the left half";
    EXPECT_FALSE(gui.CapturesPointerAt({20, 20})) << "the game is still played under it";
}

TEST_F(ImGuiImmediateGuiTest, OutsideAFrameAFieldGivesItsTextBack) {
    EXPECT_EQ(gui.TextField({0, 0, 100, 20}, "as is"), "as is");
    EXPECT_EQ(gui.FinishFrame(), nullptr);
}

TEST(ImGuiImmediateGuiFontTest, AMissingFontFallsBackToImGuisOwn) {
    testing_support::TestWorld world;
    ImGuiImmediateGui gui(world.Engine(), "/nonexistent/font.ttf");
    EXPECT_TRUE(gui.UsesFallbackFont());
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "/nonexistent/font.ttf"));
    const unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    gui.FontPixels(pixels, width, height);
    EXPECT_NE(pixels, nullptr);
    EXPECT_GT(width * height, 0);
}

}  // namespace
