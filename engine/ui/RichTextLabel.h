#pragma once
// A text label whose text may carry mark-up tags between "<" and ">" (bold, italic, colour,
// size); the drawing reads the styled runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class RichTextLabel : public Graphic {
public:
    static void DeclareFields(FieldDeclarer<RichTextLabel>& fields);

    // Text is seldom meant to catch the pointer; a label that should sets raycastTarget.
    RichTextLabel() { SetRaycastTarget(false); }

    const std::string& Text() const { return text; }
    // Copied into the label's own storage, which is kept: text that is set again and again
    // (typed a letter at a time) allocates only when it outgrows it. The same text changes nothing.
    void SetText(std::string_view value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float size);
    // False: the text is shown as it is, tags and all.
    bool RichText() const { return richText; }
    void SetRichText(bool enabled);
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }

    // The text in runs of one style each, mark-up removed; the label's colour and font size are
    // the style outside any tag. Read again without a change, they are the same runs, not read
    // again; read again after one, they reuse the storage of the runs before.
    const std::vector<TextRun>& Runs() const;
    // Changes each time Runs() reads the text anew (as of the last Runs()): what keeps work done
    // from the runs compares this instead of the runs themselves.
    std::uint64_t RunsVersion() const { return _runsVersion; }
    // What a reader sees: the text without its mark-up.
    std::string PlainText() const;

private:
    std::string text;
    float fontSize = 36.0f;
    bool richText = true;
    TextAlignment alignment = TextAlignment::Left;

    mutable std::vector<TextRun> _runs;
    mutable TextStyle _parsedStyle;
    mutable bool _parsed = false;
    mutable std::uint64_t _runsVersion = 0;
};

}  // namespace engine
