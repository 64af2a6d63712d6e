// The console with the window's GUI (Dear ImGui, without a window): F2, typed text and Enter as a
// keyboard gives them, the line in the history.
#include <gtest/gtest.h>

#include "engine/render/gl/ui/FontSet.h"

#include "Console.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

namespace {

class ConsoleWindowGuiTest : public ::testing::Test {
protected:
    ConsoleWindowGuiTest()
        : gui(world.Engine().AddSystem<engine::gl::ImGuiImmediateGui>(
              (engine::gl::FontSet::FolderOf(RIPOSTE_CONTENT_DIR) / engine::gl::FontSet::REGULAR_FILE).string())) {
        engine::Screen::SetSize(800, 600);
    }
    ~ConsoleWindowGuiTest() override { engine::Screen::Reset(); }

    // A frame as the window runs it: the engine's frame, then the GUI's layer ends the GUI's frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.StepFrame();
            gui.FinishFrame();
        }
    }
    // Down and up between two frames, as a quick tap (or any key in a slow frame) arrives.
    void Tap(engine::KeyCode key) {
        keys.KeyDown(key);
        keys.KeyUp(key);
        Frames(1);
    }

    testing_support::TestWorld world;
    engine::gl::ImGuiImmediateGui& gui;
    engine::KeyboardMouseInput& keys = engine::KeyboardMouseInput::Of(world.Engine());
    Console& console = world.Add<Console>("Console");
};

TEST_F(ConsoleWindowGuiTest, TypedLinesEndedByEnterGoToTheHistory) {
    Frames(2);
    gui.TypeText("ignored");  // typed while the console is hidden
    Frames(1);
    Tap(Console::TOGGLE_KEY);
    ASSERT_TRUE(console.IsShown());
    Frames(1);  // the field takes the keyboard in the frame after it first shows
    EXPECT_EQ(console.Input(), "");

    gui.TypeText("help");
    Frames(1);
    EXPECT_EQ(console.Input(), "help");
    Tap(engine::KeyCode::Return);
    Frames(1);
    EXPECT_EQ(console.History(), "help\n");
    EXPECT_EQ(console.Input(), "");

    // The field has the keyboard again for the next line, held keys and all.
    Frames(1);
    gui.TypeText("quit");
    Frames(1);
    keys.KeyDown(engine::KeyCode::Return);
    Frames(3);
    keys.KeyUp(engine::KeyCode::Return);
    Frames(1);
    EXPECT_EQ(console.History(), "help\nquit\n");
}

}  // namespace
