// The developer console: hidden until F2, a text field across the top of the screen that edits
// the input line; a line ended with a line feed moves to the history; a press on the field is the
// field's and never the game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console.h"
#include "Support/InputSystem.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Guides.h"
#include "engine/ui/IImmediateGui.h"
#include "engine/ui/RecordingImmediateGui.h"
#include "engine/ui/Screen.h"
#include "support/AuthoredFields.h"
#include "support/EventListen.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

class ConsoleTest : public testing::Test {
protected:
    ConsoleTest() { engine::Screen::SetSize(800, 600); }
    ~ConsoleTest() override { engine::Screen::Reset(); }
    engine::RecordingImmediateGui& Gui() { return dynamic_cast<engine::RecordingImmediateGui&>(engine::IImmediateGui::Of(world.Engine())); }
    const engine::RecordingImmediateGui::TextFieldCall& Field() {
        EXPECT_EQ(Gui().TextFields().size(), 1u);
        return Gui().TextFields().at(0);
    }
    // A press and release of F2 over two frames, as a keyboard gives them.
    void PressToggleKey() {
        auto& keys = engine::KeyboardMouseInput::Of(world.Engine());
        keys.KeyDown(Console::TOGGLE_KEY);
        world.StepFrame();
        keys.KeyUp(Console::TOGGLE_KEY);
        world.StepFrame();
    }

    TestWorld world;
    Console& console = world.Add<Console>("Console");
};

TEST_F(ConsoleTest, HiddenForAPlayerAndShownAndHiddenAgainByF2) {
    world.StepFrames(3);
    EXPECT_FALSE(console.IsShown());
    EXPECT_TRUE(Gui().TextFields().empty());

    auto& keys = engine::KeyboardMouseInput::Of(world.Engine());
    keys.KeyDown(Console::TOGGLE_KEY);
    world.StepFrame();
    EXPECT_TRUE(console.IsShown());
    EXPECT_EQ(Gui().TextFields().size(), 1u) << "drawn in the key's own frame";
    keys.KeyUp(Console::TOGGLE_KEY);
    world.StepFrames(5);
    EXPECT_TRUE(console.IsShown()) << "letting go of the key changes nothing";

    PressToggleKey();
    EXPECT_FALSE(console.IsShown());
    EXPECT_TRUE(Gui().TextFields().empty());
}

// What is typed into the field is the field's: a space would shake the camera, W would fly the
// free-look camera, Escape held would quit.
TEST_F(ConsoleTest, WhileShownTheKeysTypedReachTheFieldAndNotTheGame) {
    auto& keys = engine::KeyboardMouseInput::Of(world.Engine());
    const auto spaceSeen = [&] {
        keys.KeyDown(engine::KeyCode::Space);
        world.StepFrame();
        const bool seen = keys.GetKeyDown(engine::KeyCode::Space);
        keys.KeyUp(engine::KeyCode::Space);
        world.StepFrame();
        return seen;
    };
    EXPECT_TRUE(spaceSeen()) << "hidden, the keys are the game's";
    PressToggleKey();
    ASSERT_TRUE(console.IsShown());
    EXPECT_FALSE(spaceSeen());
    PressToggleKey();
    EXPECT_FALSE(console.IsShown()) << "F2 still reaches it";
    world.StepFrame();  // the field of the last GUI pass had the keyboard until this frame
    EXPECT_TRUE(spaceSeen());
}

TEST_F(ConsoleTest, TheFieldCoversTheTopOfTheScreenInAnOpaqueBlackTintAtAnyResolution) {
    console.SetShown(true);
    const struct {
        int width, height;
        float verticalSpaceTaken;
        engine::GuiRect rect;
    } cases[] = {
        {1080, 1920, 0.1f, {0, 0, 1080, 192}},
        {640, 480, 0.1f, {0, 0, 640, 48}},
        {1000, 2000, 0.25f, {0, 0, 1000, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        testing_support::SetAuthored(console, "verticalSpaceTaken", c.verticalSpaceTaken);
        world.StepFrame();
        EXPECT_EQ(Field().rect, c.rect);
        EXPECT_EQ(Field().tint.a, 50.0f) << "alpha 50, not 0.5";
        EXPECT_EQ(Field().tint, (engine::ColorRGBA{0, 0, 0, 50}));
    }
}

TEST_F(ConsoleTest, TheFieldEditsTheInputAndOnlyALineEndedWithALineFeedMovesToTheHistory) {
    PressToggleKey();
    ASSERT_TRUE(console.IsShown());
    EXPECT_EQ(Field().text, "");

    Gui().TypeIntoNextField("help");
    world.StepFrames(2);
    EXPECT_EQ(Field().text, "help") << "the typed text is the field's text from the next frame on";
    world.StepFrames(30);
    EXPECT_EQ(console.Input(), "help");
    EXPECT_EQ(console.History(), "") << "a line without a line feed stays the input";

    Gui().TypeIntoNextField("help\n");
    world.StepFrame();
    EXPECT_EQ(console.Input(), "help\n");
    world.StepFrame();
    EXPECT_EQ(console.History(), "help\n");
    EXPECT_EQ(console.Input(), "");
    EXPECT_EQ(Field().text, "");
    EXPECT_TRUE(world.LogContains(engine::LogType::Log, "Console: help")) << "where a developer sees the line";

    Gui().TypeIntoNextField("quit\n");
    world.StepFrames(2);
    EXPECT_EQ(console.History(), "help\nquit\n");

    // Hidden, the console keeps what was typed for when it is shown again.
    Gui().TypeIntoNextField("half");
    world.StepFrame();
    PressToggleKey();
    world.StepFrames(3);
    EXPECT_EQ(console.Input(), "half");
    PressToggleKey();
    EXPECT_EQ(Field().text, "half");
}

// The console among the game's input surface: a press on its field would otherwise also start an
// aim and, let go, a dash.
TEST_F(ConsoleTest, APressOnTheShownFieldNeverReachesTheGameAndOneElsewhereDoes) {
    auto& input = world.Add<Support::InputSystem>("Input Surface");
    std::vector<engine::Vec2> touches;
    std::vector<engine::Vec2> releases;
    int drags = 0;
    testing_support::Listen(input.OnTouchAction, this, [&](engine::Vec2 at) { touches.push_back(at); });
    testing_support::Listen(input.OnReleaseAction, this, [&](engine::Vec2 at) { releases.push_back(at); });
    testing_support::Listen(input.OnDragAction, this, [&](engine::Vec2) { ++drags; });
    // Pointer positions count up from the bottom; the field is the top 60 of the 600 pixels.
    const engine::Vec2 onTheField{400, 570};
    const engine::Vec2 belowIt{400, 530};
    const auto press = [&](engine::Vec2 at) {
        world.Pointers().PointerDown(0, at);
        world.StepFrame();
        world.Pointers().PointerMove(0, at + engine::Vec2{0, -100});  // dragged down out of the field
        world.StepFrame();
        world.Pointers().PointerUp(0, at + engine::Vec2{0, -100});
        world.StepFrame();
    };
    struct Case {
        const char* what;
        bool shown;
        engine::Vec2 at;
        bool reachesTheGame;
    };
    const Case cases[] = {
        {"on the shown field", true, onTheField, false},
        {"below the shown field", true, belowIt, true},
        {"where the hidden field would be", false, onTheField, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console.SetShown(c.shown);
        world.StepFrame();  // drawn, or not, before the press
        touches.clear();
        releases.clear();
        drags = 0;
        press(c.at);
        EXPECT_EQ(touches.size(), c.reachesTheGame ? 1u : 0u);
        EXPECT_EQ(releases.size(), c.reachesTheGame ? 1u : 0u);
        EXPECT_EQ(drags, c.reachesTheGame ? 1 : 0);
    }
}

TEST_F(ConsoleTest, TheOverlaysLegendNamesItsKey) {
    engine::Guides guides;
    guides.GatherFrom(world.Scene());
    ASSERT_EQ(guides.Keys().size(), 1u);
    EXPECT_EQ(guides.Keys()[0].keys, "F2");
    EXPECT_TRUE(guides.Shapes().empty()) << "keys only: the console draws no guide";
}

}  // namespace
