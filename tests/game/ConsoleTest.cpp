// The developer console: a text field across the top of the screen that edits the input line; a
// line ended with a line feed moves to the history.
#include <gtest/gtest.h>

#include <string>

#include "Console.h"
#include "engine/ui/IImmediateGui.h"
#include "engine/ui/RecordingImmediateGui.h"
#include "engine/ui/Screen.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

class ConsoleTest : public testing::Test {
protected:
    // The screen size is shared by the whole process, so it is reset here to keep it from reaching
    // the next test.
    ~ConsoleTest() override { engine::Screen::Reset(); }
    // The cast to a reference throws std::bad_cast if the engine runs with another GUI, instead of
    // handing out a null pointer.
    engine::RecordingImmediateGui& Gui() {
        return dynamic_cast<engine::RecordingImmediateGui&>(engine::IImmediateGui::Of(world.Engine()));
    }
    // Expects exactly one field in the recording. ASSERT_EQ can't be used in a function that
    // returns a value, so at(0) ends the test with an exception if nothing was drawn.
    const engine::RecordingImmediateGui::TextFieldCall& Field() {
        EXPECT_EQ(Gui().TextFields().size(), 1u);
        return Gui().TextFields().at(0);
    }

    TestWorld world;
    Console& console = world.Add<Console>("Console");
};

TEST_F(ConsoleTest, TheFieldCoversTheTopOfTheScreenInAnOpaqueBlackTintAtAnyResolution) {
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
        // The field is drawn during a frame, so the new size and share show up after this step. A
        // tenth of 1920 gives a height of 192, a quarter of 2000 gives 500.
        world.StepFrame();
        EXPECT_EQ(Field().rect, c.rect);
        EXPECT_EQ(Field().tint.a, 50.0f) << "alpha 50, not 0.5";
        EXPECT_EQ(Field().tint, (engine::ColorRGBA{0, 0, 0, 50}));
    }
}

TEST_F(ConsoleTest, TheFieldEditsTheInputAndOnlyALineEndedWithALineFeedMovesToTheHistory) {
    world.StepFrame();
    EXPECT_EQ(Field().text, "");

    Gui().TypeIntoNextField("help");
    // One frame to take in the typed text, and one more to draw the field with it.
    world.StepFrames(2);
    EXPECT_EQ(Field().text, "help") << "the typed text is the field's text from the next frame on";
    world.StepFrames(30);
    EXPECT_EQ(console.Input(), "help");
    EXPECT_EQ(console.History(), "") << "a line without a line feed stays the input";

    // Typing replaces the whole content of the field, so the line is written out again with its
    // line feed.
    Gui().TypeIntoNextField("help\n");
    world.StepFrame();
    EXPECT_EQ(console.Input(), "help\n");
    // The line feed is acted on one frame after it was typed: until then the line is still the
    // input, and now it moves over and leaves the input empty.
    world.StepFrame();
    EXPECT_EQ(console.History(), "help\n");
    EXPECT_EQ(console.Input(), "");
    EXPECT_EQ(Field().text, "");

    Gui().TypeIntoNextField("quit\n");
    world.StepFrames(2);
    // Lines are added at the end and keep their line feeds, which are what separates them.
    EXPECT_EQ(console.History(), "help\nquit\n");
}

}  // namespace
