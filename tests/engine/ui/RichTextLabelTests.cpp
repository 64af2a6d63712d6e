/*
 * Checks how marked-up text is split into runs of one style each, and how a label keeps those runs
 * in step with its own text, colour and size. The parser is driven by a table of markup and
 * expected runs, through both the call that returns a new list and the one that fills a given
 * list. The label test then changes one property after another and reads the runs, the plain text
 * and the version number after each change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/RichTextLabel.h"
#include "engine/ui/RichTextParser.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::RichTextParser;
using engine::TextRun;
using engine::TextStyle;

// A run written compactly: text, then b / i flags, the size and the colour.
struct ExpectedRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    // The defaults stand for the base style, so a run written as text alone, such as {"a"}, also
    // checks that no style leaked into it from a neighbouring tag.
    float size = 36.0f;
    ColorRGBA color = ColorRGBA::White();
};

struct ParseCase {
    const char* label;
    const char* markup;
    std::vector<ExpectedRun> runs;
};

TEST(RichTextParser, TagsBecomeStyledRunsAndEverythingElseStaysText) {
    const ColorRGBA red{1, 0, 0, 1};
    const ColorRGBA halfGreen{0, 1, 0, 0x80 / 255.0f};
    // Relative sizes build on the size around them: ten nested +1 tags take 36 to 46, one closing
    // tag gives 45, eight more give 37, and +2 from there is 39. A percentage works the same way,
    // 50% of 36 being 18. A malformed opening tag stays as text and opens nothing, so its closing
    // tag has nothing to close and is dropped, whereas an unknown tag keeps both its ends.
    const ParseCase cases[] = {
        {"plain text is one run", "Well done", {{"Well done"}}},
        {"bold and italic nest", "a<b>b<i>c</i></b>d", {{"a"}, {"b", true}, {"c", true, true}, {"d"}}},
        {"colour by name and by hex",
         "<color=red>x</color><color=#00FF0080>y</color>",
         {{"x", false, false, 36.0f, red}, {"y", false, false, 36.0f, halfGreen}}},
        {"nested colours come back",
         "<color=red>a<color=#fff>b</color>c</color>",
         {{"a", false, false, 36.0f, red}, {"b"}, {"c", false, false, 36.0f, red}}},
        {"sizes: absolute, percent, relative",
         "<size=20>a</size><size=50%>b</size><size=+4>c</size>",
         {{"a", false, false, 20.0f}, {"b", false, false, 18.0f}, {"c", false, false, 40.0f}}},
        {"quoted values", "<color=\"blue\">a</color>", {{"a", false, false, 36.0f, {0, 0, 1, 1}}}},
        {"an unknown tag is text", "<wave>a</wave>", {{"<wave>a</wave>"}}},
        {"a malformed value is text", "<color=#12345>a</color>", {{"<color=#12345>a"}}},
        {"a lone sign is text", "1 < 2 > 0", {{"1 < 2 > 0"}}},
        {"an unclosed sign is text", "go <b", {{"go <b"}}},
        {"a sign before a tag", "a<<b>b</b>", {{"a<"}, {"b", true}}},
        {"a closing tag with nothing open is dropped", "a</b>b", {{"ab"}}},
        {"empty text has no runs", "", {}},
        {"tags nest deeper than a few",
         "<size=+1><size=+1><size=+1><size=+1><size=+1><size=+1><size=+1><size=+1><size=+1><size=+1>a</size>b"
         "</size></size></size></size></size></size></size></size><size=+2>c</size></size>d",
         {{"a", false, false, 46.0f}, {"b", false, false, 45.0f}, {"c", false, false, 39.0f}, {"d"}}},
        {"after many runs, one", "<i>Well</i> done", {{"Well", false, true}, {" done"}}},
    };
    const TextStyle base;
    // Parsed afresh, and into the list of the case before (whose runs are written over).
    std::vector<TextRun> reused;
    for (const ParseCase& c : cases) {
        // The list is deliberately not cleared between cases. A case with fewer runs than the one
        // before must shrink it, and old text or flags must not show through in the runs that are
        // written over.
        RichTextParser::Parse(c.markup, base, reused);
        for (const std::vector<TextRun>& runs : {RichTextParser::Parse(c.markup, base), reused}) {
            // This has to stop the test, because the loop below uses the same index for the
            // expected runs and would read past their end.
            ASSERT_EQ(runs.size(), c.runs.size()) << c.label;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                const ExpectedRun& e = c.runs[i];
                EXPECT_EQ(runs[i].text, e.text) << c.label << " run " << i;
                EXPECT_EQ(runs[i].style.bold, e.bold) << c.label << " run " << i;
                EXPECT_EQ(runs[i].style.italic, e.italic) << c.label << " run " << i;
                EXPECT_FLOAT_EQ(runs[i].style.size, e.size) << c.label << " run " << i;
                EXPECT_EQ(runs[i].style.color, e.color) << c.label << " run " << i;
            }
        }
    }
}

TEST(RichTextLabel, RunsFollowTheTextColourAndSizeOfTheLabel) {
    testing_support::TestWorld world;
    auto& label = world.Add<engine::RichTextLabel>("Label");
    label.SetText("You <b>won</b>");
    label.SetColor({0, 0, 0, 1});
    label.SetFontSize(50.0f);
    // The colour and size were set after the text, so the runs must take the label's values at the
    // time they are read, not those at the time of SetText.
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.Runs()[0].style.color, ColorRGBA(0, 0, 0, 1)) << "a colour change after the text is seen";
    EXPECT_FLOAT_EQ(label.Runs()[1].style.size, 50.0f);
    EXPECT_EQ(label.PlainText(), "You won");

    // Typed a letter at a time, as the feedback screen does: the label never shows half a tag
    // as long as tags arrive whole.
    label.SetText("a");
    label.SetText(label.Text() + "<b>");
    // The tag is open with nothing after it yet: it adds no visible letter, but the "c" that
    // follows has to come out bold.
    EXPECT_EQ(label.PlainText(), "a");
    label.SetText(label.Text() + "c");
    EXPECT_EQ(label.PlainText(), "ac");
    EXPECT_TRUE(label.Runs().back().style.bold);

    // Set to what it already shows, it is not read again; any change is.
    const std::uint64_t version = label.RunsVersion();
    label.SetText(label.Text());
    // Reading the runs gives a needless new parse its chance to happen; without this call an
    // unchanged version would prove little.
    label.Runs();
    EXPECT_EQ(label.RunsVersion(), version);
    label.SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(label.Runs().front().style.color.a, 0.5f);
    EXPECT_NE(label.RunsVersion(), version);

    // The stored text keeps its tags all along, so switching rich text off brings them back into
    // view.
    label.SetRichText(false);
    EXPECT_EQ(label.PlainText(), "a<b>c") << "without rich text, tags are shown as they are";
    EXPECT_FALSE(label.RaycastTarget()) << "labels don't catch the pointer unless asked";
}

}  // namespace
