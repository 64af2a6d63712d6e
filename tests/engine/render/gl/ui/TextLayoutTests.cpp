// Text layout from the content's DejaVu Sans, as data: advances, tags changing colour, size and face, lines.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/TextLayout.h"
#include "engine/ui/RichTextParser.h"

namespace {

using engine::ColorRGBA;
using engine::Rect;
using engine::TextAlignment;
using engine::gl::FontSet;
using engine::gl::TextLayout;
using engine::gl::TextLayoutResult;

// Lays out short tagged strings and compares the resulting pens, advances, faces, colours and line
// counts with the font's own measurements. The fonts are loaded on first use and shared by the
// tests, so faces can be compared by pointer. A helper parses a string at a base size of 36 and
// lays it in a box 100 high, another sums the advances, and the fixture first makes sure that a
// regular and a separate bold face exist. Later tests reuse one layout's storage and try fonts
// that cannot be read.
const FontSet& Fonts() {
    static const FontSet fonts = FontSet::DejaVuSans(FontSet::FolderOf(RIPOSTE_CONTENT_DIR));
    return fonts;
}

// The default width of 2000 keeps short texts on one line; tests of alignment and wrapping pass a
// narrower one. The box starts at the origin with y upwards, so its top is at 100.
TextLayoutResult Lay(const std::string& text, TextAlignment alignment = TextAlignment::Left, float width = 2000.0f, bool wrap = true) {
    engine::TextStyle base;
    base.size = 36.0f;
    return TextLayout::Lay(engine::RichTextParser::Parse(text, base), Fonts(), alignment, Rect{{0, 0}, {width, 100}}, wrap);
}

float Advance(const TextLayoutResult& r) {
    // The start value has to be 0.0f: accumulate sums in the type of its start value, and an int
    // would cut the fraction off at every glyph.
    return std::accumulate(r.glyphs.begin(), r.glyphs.end(), 0.0f, [](float s, const auto& g) { return s + g.advance; });
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to dereference
    // a missing face. Equal pointers in the second check would mean that bold has no face of its
    // own.
    void SetUp() override {
        ASSERT_NE(Fonts().Face(false, false), nullptr) << "the content's fonts/ folder has no DejaVu Sans";
        ASSERT_NE(Fonts().Face(true, false), Fonts().Face(false, false)) << "the content's fonts/ folder has no DejaVu Sans Bold";
    }
};

TEST_F(TextLayoutTest, GlyphsFollowEachOtherByTheirAdvancesWithKerning) {
    const TextLayoutResult r = Lay("AVA");
    ASSERT_EQ(r.glyphs.size(), 3u);
    const auto* face = Fonts().Face(false, false);
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.x, 0.0f);
    // Advance takes the letter and the one after it, so kerning is already part of the first
    // letter's advance; a following letter of 0 stands for none.
    EXPECT_FLOAT_EQ(r.glyphs[1].pen.x, face->Advance(U'A', U'V', 36.0f));
    EXPECT_FLOAT_EQ(r.glyphs[2].pen.x, r.glyphs[1].pen.x + face->Advance(U'V', U'A', 36.0f));
    // DejaVu kerns A and V together: the pair is narrower than the letters alone.
    EXPECT_LT(face->Advance(U'A', U'V', 36.0f), face->Advance(U'A', 0, 36.0f));
    for (const auto& g : r.glyphs) EXPECT_FLOAT_EQ(g.pen.y, r.glyphs[0].pen.y) << "one baseline";
}

TEST_F(TextLayoutTest, TagsChangeColourSizeAndFace) {
    struct Case {
        const char* name;
        std::string tagged;
        float widthRatio;  // the tagged word against the plain one
        ColorRGBA color;
        bool bold;
        bool italic;
    };
    // The ratios are against the base size of 36, so 72 gives 2 and 50% gives 0.5. A ratio of -1
    // skips the width comparison, because another face has widths of its own.
    const Case cases[] = {
        {"colour", "<color=red>word</color>", 1.0f, ColorRGBA::Red(), false, false},
        {"size doubled", "<size=72>word</size>", 2.0f, ColorRGBA::White(), false, false},
        {"size in percent", "<size=50%>word</size>", 0.5f, ColorRGBA::White(), false, false},
        {"bold", "<b>word</b>", -1.0f, ColorRGBA::White(), true, false},
        {"italic", "<i>word</i>", -1.0f, ColorRGBA::White(), false, true},
    };
    const float plain = Advance(Lay("word"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayoutResult r = Lay(c.tagged);
        ASSERT_EQ(r.glyphs.size(), 4u) << "tags take no room";
        if (c.widthRatio > 0.0f) {
            EXPECT_NEAR(Advance(r), plain * c.widthRatio, 0.01f * plain);
        }
        for (const auto& g : r.glyphs) {
            EXPECT_EQ(g.color, c.color);
            EXPECT_EQ(g.face, Fonts().Face(c.bold, c.italic));
        }
    }
    EXPECT_GT(Advance(Lay("<b>word</b>")), plain) << "the bold face is wider";
}

TEST_F(TextLayoutTest, AStyleChangeInsideALineKeepsThePenGoing) {
    const TextLayoutResult r = Lay("a<size=72>b</size>c");
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(r.glyphs[1].size, 72.0f);
    // The last letter returns to the base size but starts where the big one ends, so the advance
    // to add is the one measured at 72.
    EXPECT_FLOAT_EQ(r.glyphs[2].pen.x, r.glyphs[1].pen.x + r.glyphs[1].advance);
    // The big letter makes the line taller: its baseline hangs lower than a plain line's.
    EXPECT_LT(r.glyphs[0].pen.y, Lay("ac").glyphs[0].pen.y);
}

TEST_F(TextLayoutTest, AlignmentMovesTheLineWithinTheWidth) {
    const float width = 500.0f;
    const float textWidth = Lay("hello").width;
    struct Case {
        TextAlignment alignment;
        float start;
    };
    // The expected start is the room left over: none of it on the left, half when centred, all of
    // it when aligned right.
    for (const Case& c : {Case{TextAlignment::Left, 0.0f}, Case{TextAlignment::Center, (width - textWidth) / 2},
                          Case{TextAlignment::Right, width - textWidth}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        EXPECT_NEAR(Lay("hello", c.alignment, width).glyphs[0].pen.x, c.start, 1e-3f);
    }
}

TEST_F(TextLayoutTest, LinesBreakAtLineFeedsAndBeforeAWordThatWouldCrossTheEdge) {
    const TextLayoutResult feed = Lay("one\ntwo");
    EXPECT_EQ(feed.lineCount, 2);
    const auto metrics = Fonts().Face(false, false)->Metrics(36.0f);
    // The line feed makes no glyph, so glyph 3 is the t of the second line. With y upwards the
    // first baseline is the larger.
    EXPECT_NEAR(feed.glyphs[0].pen.y - feed.glyphs[3].pen.y, metrics.LineHeight(), 1e-3f);
    EXPECT_FLOAT_EQ(feed.glyphs[3].pen.x, 0.0f);

    const float oneWord = Lay("alpha").width;
    // Half a word to spare after "alpha" is too little for the space and "beta", so the break
    // falls between the words.
    const TextLayoutResult wrapped = Lay("alpha beta", TextAlignment::Left, oneWord * 1.5f);
    EXPECT_EQ(wrapped.lineCount, 2);
    // Same box, face and size as the line-feed text, so the second line has to share its baseline.
    EXPECT_FLOAT_EQ(wrapped.glyphs.back().pen.y, feed.glyphs[3].pen.y);
    EXPECT_EQ(Lay("alpha beta", TextAlignment::Left, oneWord * 1.5f, false).lineCount, 1) << "wrapping off";
    // A word longer than the line breaks inside it rather than running off.
    const TextLayoutResult forced = Lay("alphabetagamma", TextAlignment::Left, oneWord);
    EXPECT_GE(forced.lineCount, 2);
    EXPECT_LE(forced.width, oneWord + 1e-3f);
}

TEST_F(TextLayoutTest, TheFirstLineHangsFromTheTopOfTheBox) {
    const auto metrics = Fonts().Face(false, false)->Metrics(36.0f);
    // The pen sits on the baseline, which lies one ascent below the box's top at 100.
    EXPECT_NEAR(Lay("x").glyphs[0].pen.y, 100.0f - metrics.ascent, 1e-3f);
}

// One layout object and one result, laid again and again as a drawer lays a changing label:
// each time the same as a layout made afresh, whatever the one before held.
TEST_F(TextLayoutTest, ALayoutMadeInTheStorageOfAnotherIsTheSameAsAFreshOne) {
    // Ordered so that long results come before short and empty ones, where glyphs or runs left in
    // the storage would show. The text with the multi-byte characters has to stay last, because
    // the check after the loop reads it from the reused result.
    const char* texts[] = {
        "<b>Level 3</b> cleared in <color=#ff5050>12.4</color> s <size=24>(best 11.9)</size>, a long line that wraps",
        "Go",
        "",
        "one\ntwo\n\nthree",
        "caf\xc3\xa9 \xf0\x9f\x98\x80 \xff!",
    };
    engine::TextStyle base;
    TextLayout layout;
    TextLayoutResult reused;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::vector<engine::TextRun> runs = engine::RichTextParser::Parse(text, base);
        const Rect box{{10, 0}, {400, 100}};
        layout.LayInto(runs, Fonts(), TextAlignment::Center, box, reused);
        const TextLayoutResult fresh = TextLayout::Lay(runs, Fonts(), TextAlignment::Center, box);
        EXPECT_EQ(reused.lineCount, fresh.lineCount);
        // Exact equality is intended: the same input goes through the same arithmetic, so even a
        // tiny difference would come from something kept over.
        EXPECT_EQ(reused.width, fresh.width);
        EXPECT_EQ(reused.height, fresh.height);
        // Fatal on purpose, since the loop below indexes both results by the size of the fresh
        // one.
        ASSERT_EQ(reused.glyphs.size(), fresh.glyphs.size());
        for (std::size_t i = 0; i < fresh.glyphs.size(); ++i) {
            const auto& r = reused.glyphs[i];
            const auto& f = fresh.glyphs[i];
            EXPECT_TRUE(r.codepoint == f.codepoint && r.face == f.face && r.size == f.size && r.pen.x == f.pen.x && r.pen.y == f.pen.y &&
                        r.advance == f.advance && r.color == f.color)
                << "glyph " << i;
        }
    }
    // Read in place from UTF-8: a character outside the basic plane is one glyph, a bad byte one
    // replacement character.
    std::vector<char32_t> codepoints;
    for (const auto& glyph : reused.glyphs) codepoints.push_back(glyph.codepoint);
    // Thirteen bytes make nine glyphs: two of them form U+00E9, four form U+1F600, and 0xFF, which
    // cannot occur in UTF-8, becomes U+FFFD.
    EXPECT_EQ(codepoints, (std::vector<char32_t>{U'c', U'a', U'f', U'\u00e9', U' ', U'\U0001F600', U' ', U'\uFFFD', U'!'}));
}

TEST(FontFaceTest, UnreadableFontsGiveNoFace) {
    EXPECT_EQ(engine::gl::FontFace::FromFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(engine::gl::FontFace::FromBytes({}), nullptr);
    EXPECT_EQ(engine::gl::FontFace::FromBytes(std::vector<unsigned char>(64, 0xFF)), nullptr);
    const FontSet none = FontSet::DejaVuSans("/nonexistent");
    EXPECT_FALSE(none.HasRegular());
    // With no face at all the layout gives back no glyphs, so callers need not check the fonts
    // first.
    EXPECT_TRUE(TextLayout::Lay({{"text", {}}}, none, TextAlignment::Left, Rect{{0, 0}, {100, 100}}).glyphs.empty());
}

}  // namespace
