// The hierarchy highlighting settings: the editor's read-only view of them, and the edit step that
// keeps both colours opaque.
#include <gtest/gtest.h>

#include "EditorExtensions/HierarchyHighlighter.h"
#include "engine/core/internal/HookCaller.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"

namespace {

using EditorExtensions::FontStyle;
using EditorExtensions::HierarchyHighlighter;

TEST(HierarchyHighlighter, ANewOneShowsBlackOnWhiteInTheNormalStyle) {
    testing_support::TestWorld world;
    // Held as const, so the checks below can use nothing but the read-only view.
    const auto& highlighter = world.Add<HierarchyHighlighter>("Marked");
    // Nothing is authored and no edit step has run, so these are the defaults of a newly added
    // component.
    EXPECT_TRUE(highlighter.IsDisplayed());
    EXPECT_EQ(highlighter.FontSize(), 13);
    EXPECT_EQ(highlighter.FontStyle(), FontStyle::Normal);
    EXPECT_EQ(highlighter.FontColor(), engine::ColorRGBA::Black());
    EXPECT_EQ(highlighter.BackgroundColor(), engine::ColorRGBA::White());
}

TEST(HierarchyHighlighter, EditingKeepsTheColoursButMakesBothOpaque) {
    testing_support::TestWorld world;
    auto& highlighter = world.Add<HierarchyHighlighter>("Marked");
    // Both colours start with an alpha that is neither opaque nor equal to the other's, so each
    // has to be changed by the edit step to pass.
    testing_support::SetAuthored(highlighter, "fontColor", engine::ColorRGBA{0.2f, 0.4f, 0.6f, 0.0f});
    testing_support::SetAuthored(highlighter, "backgroundColor", engine::ColorRGBA{1.0f, 0.5f, 0.0f, 0.3f});
    // The style is written as a plain number; 3 reads back as BoldAndItalic.
    testing_support::SetAuthored(highlighter, "fontStyle", 3);
    // Runs the component's edit step by hand, and has to come after the fields are written, since
    // it works on the values they hold then.
    engine::HookCaller::Edit(highlighter);
    EXPECT_EQ(highlighter.FontColor().a, 255.0f);
    EXPECT_EQ(highlighter.BackgroundColor().a, 255.0f);
    // Gives both sides the same alpha, so that this compares red, green and blue alone and shows
    // that the edit step left them as they were.
    EXPECT_EQ(highlighter.FontColor().WithAlpha(1.0f), (engine::ColorRGBA{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(highlighter.BackgroundColor().WithAlpha(1.0f), (engine::ColorRGBA{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(highlighter.FontStyle(), FontStyle::BoldAndItalic);
}

}  // namespace
