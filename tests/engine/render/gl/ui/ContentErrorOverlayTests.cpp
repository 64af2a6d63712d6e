// The errors of a live reload that did not check, as the window would draw them over the game:
// read from the draw data ImGui gives for the window, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImGuiDrawExtent.h"
#include "engine/render/gl/ui/ContentErrorOverlay.h"
#include "engine/render/gl/ui/ContentErrorPanel.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

namespace {

using engine::gl::ContentErrorPanel;
using engine::gl::ImGuiImmediateGui;
using Extent = testing_support::ImGuiDrawExtent;

// The prefix to be cut from the file names; Errors puts it in front of each one.
const std::filesystem::path FOLDER = "/home/designer/riposte/content";

std::string Errors(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += (FOLDER / "scenes/level-2.json").string() + ":" + std::to_string(10 + i) +
                ":9: /objects/3/components/0/speed: must be at most 20, not 25\n";
    }
    return text;
}

class ContentErrorOverlayTest : public ::testing::Test {
protected:
    ContentErrorOverlayTest()
        : gui(world.Engine().AddSystem<ImGuiImmediateGui>(
              (engine::gl::FontSet::FolderOf(RIPOSTE_CONTENT_DIR) / engine::gl::FontSet::REGULAR_FILE).string())),
          overlay(gui) {
        // Show is called once, while the string is still empty. The tests later change that string
        // in place and expect the panel to follow, so the overlay has to keep reading this very
        // string and not a copy of it. It must therefore stay a member of the fixture.
        engine::Screen::SetSize(1280, 720);
        overlay.Show(errors, FOLDER);
    }
    // The screen's size and insets are static state that outlives the fixture, so they are put
    // back for the tests that run after it.
    ~ContentErrorOverlayTest() override { engine::Screen::Reset(); }

    // One window frame: the engine's (its draw step begins the GUI's), the overlay, the GUI's end.
    Extent Frame() {
        world.StepFrame();
        // The size is read from Screen on each call, so a test changes the window by setting
        // Screen alone.
        overlay.Draw({engine::Screen::Width(), engine::Screen::Height(), 0, testing_support::TestWorld::FRAME_TIME});
        return Extent::Of(gui.FinishFrame());
    }
    // ImGui sizes a panel that fits its content in its first frame and shows it from the next.
    Extent Shown() {
        Frame();
        return Frame();
    }

    testing_support::TestWorld world;
    ImGuiImmediateGui& gui;
    engine::gl::ContentErrorOverlay overlay;
    std::string errors;  // as the live reload keeps them
};

TEST_F(ContentErrorOverlayTest, DrawnWhileTheReloadHasErrorsAndGoneWithTheNextGoodOne) {
    EXPECT_EQ(Shown().vertices, 0) << "before any reload";
    errors = Errors(2);
    EXPECT_GT(Shown().vertices, 0);
    EXPECT_EQ(overlay.Shown(), 2u);
    // The folder and the slash after it are gone, and the line number is 10 + 1 for the first
    // error.
    EXPECT_EQ(overlay.Lines().front(), "scenes/level-2.json:11:9: /objects/3/components/0/speed: must be at most 20, not 25");
    // The new text replaces the old lines and is not added to them: one line is left, not three.
    errors = Errors(1);  // another failed reload, with its own errors
    Shown();
    EXPECT_EQ(overlay.Lines().size(), 1u);
    errors.clear();
    // A single frame is enough here, since the panel has to vanish in the first frame after the
    // errors are cleared.
    EXPECT_EQ(Frame().vertices, 0);
    EXPECT_TRUE(overlay.Lines().empty());
}

// The screens of a desktop window and of a phone held either way, with a notch's insets.
TEST_F(ContentErrorOverlayTest, ThePanelLiesInTheUpperHalfOfTheSafeAreaAndTakesNoPresses) {
    struct Case {
        int width, height;
        engine::ScreenInsets insets;
    };
    const Case cases[] = {
        {1280, 720, {}},
        {390, 844, {0, 0, 47, 34}},
        {844, 390, {47, 47, 0, 21}},
        {320, 568, {}},
    };
    // Three errors are kept for all the sizes, so only the screen differs between the cases.
    errors = Errors(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetSafeAreaInsets(c.insets);
        const Extent panel = Shown();
        ASSERT_GT(panel.vertices, 0);
        // Within the anti-aliased fringe of its border.
        const float fringe = 2.0f;
        // The sides are only bounded, because the panel's width follows its content, while the top
        // has to sit right at the margin.
        EXPECT_GE(panel.left, c.insets.left + ContentErrorPanel::MARGIN - fringe);
        EXPECT_LE(panel.right, c.width - c.insets.right - ContentErrorPanel::MARGIN + fringe);
        EXPECT_NEAR(panel.top, c.insets.top + ContentErrorPanel::MARGIN, fringe);
        const float safeHeight = c.height - c.insets.top - c.insets.bottom;
        // The height limit is a share of the safe area and is measured from the top inset, so
        // insets at either end leave the panel less room.
        EXPECT_LE(panel.bottom, c.insets.top + safeHeight * ContentErrorPanel::MAX_HEIGHT_SHARE + fringe);
        EXPECT_NEAR((panel.left + panel.right) * 0.5f, c.insets.left + (c.width - c.insets.left - c.insets.right) * 0.5f, fringe)
            << "centred";
        // On a narrow screen not all three errors need fit, but at least one must be drawn.
        EXPECT_GE(overlay.Shown(), 1u);
        EXPECT_FALSE(gui.CapturesPointerAt({c.width * 0.5f, c.height - panel.top - 20.0f})) << "the game is played under it";
    }
    // The last case had no insets, so setting the size alone gives a plain desktop window again.
    engine::Screen::SetSize(1280, 720);
    Shown();
    EXPECT_EQ(overlay.Shown(), 3u) << "three short errors fit a desktop window";
}

TEST_F(ContentErrorOverlayTest, ErrorsPastTheRoomAreCountedInALastLine) {
    engine::Screen::SetSize(390, 844);
    errors = Errors(60);
    const Extent panel = Shown();
    // How many errors fit depends on the font and on line wrapping, so the count is only held
    // between limits: at least three, but fewer than the 60 given.
    EXPECT_GE(overlay.Shown(), 3u);
    EXPECT_LT(overlay.Shown(), 60u);
    // No insets are set in this test, so the share is taken of the full height of 844, with 2
    // units for the border's fringe.
    EXPECT_LE(panel.bottom, 844.0f * ContentErrorPanel::MAX_HEIGHT_SHARE + 2.0f);
}

// Needs no fixture: Lines is a static function from the error text and a folder to the lines to
// show, so neither a GUI nor a frame is involved.
TEST(ContentErrorPanelTest, LinesNameTheirFilesFromTheContentFolder) {
    struct Case {
        const char* name;
        std::string errors;
        std::filesystem::path folder;
        std::vector<std::string> lines;
    };
    // The folder must match as a whole path part. "/c/content-old/b.json" begins with the
    // characters of "/c/content" but lies elsewhere, so it keeps its full path. The second error
    // there also lacks a final newline and must still come out as a line.
    const Case cases[] = {
        {"in the folder",
         "/c/content/build.json:1:13: /: not valid JSON\n/c/content/sounds/sounds.json:3:5: /assets/0/frequency: too low\n",
         "/c/content",
         {"build.json:1:13: /: not valid JSON", "sounds/sounds.json:3:5: /assets/0/frequency: too low"}},
        {"the folder given with its slash", "/c/content/build.json:1:1: /: x", "/c/content/", {"build.json:1:1: /: x"}},
        {"a file elsewhere, and a folder that only starts the same",
         "/other/a.json:1:1: /: x\n/c/content-old/b.json:2:2: /: y",
         "/c/content",
         {"/other/a.json:1:1: /: x", "/c/content-old/b.json:2:2: /: y"}},
        {"empty lines dropped", "\n/c/content/a.json:1:1: /: x\n\n", "/c/content", {"a.json:1:1: /: x"}},
        {"no folder", "a.json:1:1: /: x", "", {"a.json:1:1: /: x"}},
    };
    for (const Case& c : cases) {
        // Whole vectors are compared, so the order and the number of lines count as well as their
        // text.
        EXPECT_EQ(ContentErrorPanel::Lines(c.errors, c.folder), c.lines) << c.name;
    }
}

}  // namespace
