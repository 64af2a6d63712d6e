#pragma once
// Lays a label's styled runs out in its rectangle: each character's face, size, colour and pen
// position. Lines break at line feeds and, when a word would cross the right edge, at the last
// space before it (a word longer than the line breaks where it must). The first line hangs from
// the rectangle's top; alignment moves each line within the width.
//
// Units are the label's own (canvas units, y up); the drawing scales them to pixels. Nothing here
// needs a GL context.
#include <cstddef>
#include <vector>

#include "engine/render/gl/ui/FontSet.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextRun.h"

namespace engine::gl {

struct PlacedGlyph {
    char32_t codepoint = 0;
    const FontFace* face = nullptr;  // never null in a layout
    float size = 0.0f;               // em size in label units
    Vec2 pen;                        // where the glyph starts, on its line's baseline
    float advance = 0.0f;
    ColorRGBA color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // spaces and characters without a glyph included, for caret-like uses
    int lineCount = 0;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // from the top of the first line to the bottom of the last
};

class TextLayout {
public:
    // `box` gives the top edge, the width to align in and, when `wrap`, to break at.
    static TextLayoutResult Lay(const std::vector<TextRun>& runs, const FontSet& fonts, TextAlignment alignment, const Rect& box,
                                bool wrap = true);
    // The same layout into `result`, reusing its storage and this object's working lists: a
    // drawer laying changed labels out frame after frame allocates only when a text outgrows them.
    void LayInto(const std::vector<TextRun>& runs, const FontSet& fonts, TextAlignment alignment, const Rect& box, TextLayoutResult& result,
                 bool wrap = true);

    // Entries of the working lists.
    struct Character {
        char32_t codepoint;
        const TextStyle* style;
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;  // one past the last character shown on the line
        float width = 0.0f;
    };

private:
    std::vector<Character> _characters;
    std::vector<float> _advances;  // of each character, measured once
    std::vector<Line> _lines;
};

}  // namespace engine::gl
