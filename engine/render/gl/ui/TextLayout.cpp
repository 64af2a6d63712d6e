/*
 * Placement runs in three steps: the runs are decoded into one flat list of characters, each
 * character's advance is measured once, and the list is cut into lines that are then aligned and
 * placed. Characters and advances share one index, and a line is just a half-open range of it. The
 * working lists belong to the TextLayout object and Layouter only refers to them, so the character
 * list must not change while one is in use. Characters also point at the styles inside the
 * caller's runs, which have to stay in place for the whole call.
 */
#include "engine/render/gl/ui/TextLayout.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Utf16.h"

namespace engine::gl {

namespace {

using Character = TextLayout::Character;
using Line = TextLayout::Line;

// The inner loop has no step of its own: it relies on DecodeUtf8 moving `i` past the character it
// read. What is stored is the address of the run's style, not a copy.
void Characters(const std::vector<TextRun>& runs, std::vector<Character>& characters) {
    characters.clear();
    std::size_t bytes = 0;
    for (const TextRun& run : runs) bytes += run.text.size();
    characters.reserve(bytes);  // at most one character a byte
    for (const TextRun& run : runs) {
        for (std::size_t i = 0; i < run.text.size();) characters.push_back({Utf16::DecodeUtf8(run.text, i), &run.style});
    }
}

// Breaking, aligning and placing over measured characters (the lists are the caller's).
class Layouter {
public:
    Layouter(const std::vector<Character>& characters, const FontSet& fonts, std::vector<float>& advances)
        : _characters(characters), _fonts(fonts), _advances(advances) {
        // Measured once: breaking, aligning and placing all read them, and each costs glyph lookups.
        _advances.clear();
        _advances.reserve(characters.size());
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const Character& c = characters[i];
            // Kerning only within one style: across a style change the faces or sizes differ.
            const bool sameStyleNext = i + 1 < characters.size() && characters[i + 1].style == c.style;
            // Styles are compared by address, so two neighbouring runs with equal styles still do
            // not kern across their border. The last character and those before a style change
            // pass 0 as the next codepoint.
            _advances.push_back(FaceOf(c).Advance(c.codepoint, sameStyleNext ? characters[i + 1].codepoint : 0, c.style->size));
        }
    }

    const FontFace& FaceOf(const Character& c) const { return *_fonts.Face(c.style->bold, c.style->italic); }
    float AdvanceAt(std::size_t i) const { return _advances[i]; }

    // Greedy breaking in one pass; a `wrapWidth` of 0 or less breaks at line feeds only. With
    // advances of 10 and a width of 35, "ab cd" reaches pen 30 after the space, 'c' would end at
    // 40, so the lines are [0, 2) and [3, 5), each 20 wide.
    void BreakLines(float wrapWidth, std::vector<Line>& lines) const {
        lines.clear();
        Line line;
        float pen = 0.0f;
        std::size_t lastSpace = SIZE_MAX;
        for (std::size_t i = 0; i < _characters.size(); ++i) {
            const char32_t cp = _characters[i].codepoint;
            if (cp == U'\n') {
                line.end = i;
                lines.push_back(Finish(line));
                line = {i + 1, i + 1, 0.0f};
                pen = 0.0f;
                lastSpace = SIZE_MAX;
                continue;
            }
            const float advance = AdvanceAt(i);
            // A space never starts a new line by itself, however far it runs out. `i > line.begin`
            // keeps at least one character on a line, so a box narrower than a glyph cannot
            // produce empty lines without end.
            if (wrapWidth > 0.0f && cp != U' ' && pen + advance > wrapWidth && i > line.begin) {
                // Break at the last space (which is dropped), or right here inside a long word.
                const std::size_t breakAt = lastSpace != SIZE_MAX ? lastSpace : i;
                line.end = breakAt;
                lines.push_back(Finish(line));
                const std::size_t next = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
                line = {next, next, 0.0f};
                pen = 0.0f;
                // The characters between the dropped space and `i` have moved to the new line, so
                // the pen has to count them again.
                for (std::size_t j = next; j < i; ++j) pen += AdvanceAt(j);
                lastSpace = SIZE_MAX;
            }
            if (cp == U' ') lastSpace = i;
            pen += advance;
        }
        // The last line is added even when empty: text ending in a line feed gets an empty line
        // after it, and the list is never left without a line.
        line.end = _characters.size();
        lines.push_back(Finish(line));
    }

private:
    // `end` stays as it was, so trailing spaces still get glyphs; they merely lie outside the
    // width.
    Line Finish(Line line) const {
        // Trailing spaces take no room when the line is aligned.
        std::size_t last = line.end;
        while (last > line.begin && _characters[last - 1].codepoint == U' ') --last;
        line.width = 0.0f;
        for (std::size_t i = line.begin; i < last; ++i) line.width += AdvanceAt(i);
        return line;
    }

    const std::vector<Character>& _characters;
    const FontSet& _fonts;
    std::vector<float>& _advances;
};

}  // namespace

TextLayoutResult TextLayout::Lay(const std::vector<TextRun>& runs, const FontSet& fonts, TextAlignment alignment, const Rect& box,
                                 bool wrap) {
    TextLayoutResult result;
    TextLayout().LayInto(runs, fonts, alignment, box, result, wrap);
    return result;
}

void TextLayout::LayInto(const std::vector<TextRun>& runs, const FontSet& fonts, TextAlignment alignment, const Rect& box,
                         TextLayoutResult& result, bool wrap) {
    result.glyphs.clear();
    result.lineCount = 0;
    result.width = 0.0f;
    result.height = 0.0f;
    // `runs.front()` below needs a run, and FaceOf dereferences its face unchecked, so nothing is
    // measured before this test. The result has been emptied already and stays a valid empty
    // layout.
    if (!fonts.HasRegular() || runs.empty()) return;
    Characters(runs, _characters);
    const Layouter layouter(_characters, fonts, _advances);
    layouter.BreakLines(wrap ? box.size.x : 0.0f, _lines);

    const TextStyle* lastStyle = &runs.front().style;  // an empty line is as tall as the text before it
    float top = box.Max().y;
    for (const Line& line : _lines) {
        FontMetrics tallest;
        bool any = false;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const FontMetrics m = layouter.FaceOf(_characters[i]).Metrics(_characters[i].style->size);
            // The first character replaces the default metrics instead of competing with them.
            // Descent takes the minimum because, with y up, the deepest one is the lowest value.
            tallest.ascent = any ? std::max(tallest.ascent, m.ascent) : m.ascent;
            tallest.descent = any ? std::min(tallest.descent, m.descent) : m.descent;
            tallest.lineGap = any ? std::max(tallest.lineGap, m.lineGap) : m.lineGap;
            any = true;
            lastStyle = _characters[i].style;
        }
        if (!any) tallest = fonts.Face(lastStyle->bold, lastStyle->italic)->Metrics(lastStyle->size);

        float x = box.min.x;
        if (alignment == TextAlignment::Center) x += (box.size.x - line.width) * 0.5f;
        if (alignment == TextAlignment::Right) x += box.size.x - line.width;
        const float baseline = top - tallest.ascent;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Character& c = _characters[i];
            const float advance = layouter.AdvanceAt(i);
            result.glyphs.push_back({c.codepoint, &layouter.FaceOf(c), c.style->size, {x, baseline}, advance, c.style->color});
            x += advance;
        }
        result.width = std::max(result.width, line.width);
        top -= tallest.LineHeight();
        ++result.lineCount;
    }
    result.height = box.Max().y - top;
}

}  // namespace engine::gl
