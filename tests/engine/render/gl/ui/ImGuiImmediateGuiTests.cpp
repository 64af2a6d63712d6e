// The console's GUI through Dear ImGui, without a window: typing, Enter, the tint and where the
// field is drawn, read from the draw data ImGui gives for the window to draw.
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

namespace {

using engine::gl::ImGuiImmediateGui;

class ImGuiImmediateGuiTest : public ::testing::Test {
protected:
    ImGuiImmediateGuiTest()
        : gui(world.Engine().AddSystem<ImGuiImmediateGui>((engine::gl::FontSet::FolderOf(RIPOSTE_CONTENT_DIR) / engine::gl::FontSet::REGULAR_FILE).string())) {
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
