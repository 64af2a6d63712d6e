/*
 * Holds a label's text settings and turns them into styled runs only when those are asked for. The
 * setters here store the new setting and clear the parsed mark; Runs() does the reading, and
 * PlainText() goes through it, so both share one result.
 */
#include "engine/ui/RichTextLabel.h"

#include "engine/ui/RichTextParser.h"

namespace engine {

void RichTextLabel::DeclareFields(FieldDeclarer<RichTextLabel>& fields) {
    DeclareGraphicFields(fields);
    fields.Add("text", &RichTextLabel::text);
    fields.Add("fontSize", &RichTextLabel::fontSize).Min(0);
    fields.Add("richText", &RichTextLabel::richText);
    fields.Add("alignment", &RichTextLabel::alignment).EnumNames({"Left", "Center", "Right"});
}

void RichTextLabel::SetText(std::string_view value) {
    if (value == text) return;
    text.assign(value);
    _parsed = false;
}

void RichTextLabel::SetFontSize(float size) {
    // NaN fails the comparison too and becomes 0.
    fontSize = size > 0.0f ? size : 0.0f;
    _parsed = false;
}

void RichTextLabel::SetRichText(bool enabled) {
    richText = enabled;
    _parsed = false;
}

const std::vector<TextRun>& RichTextLabel::Runs() const {
    const TextStyle base{Color(), fontSize, false, false};
    // The colour belongs to the base class, whose changes can't clear _parsed, so the style is
    // compared as well: a fade gives new runs.
    if (_parsed && _parsedStyle == base) return _runs;
    if (richText) {
        RichTextParser::Parse(text, base, _runs);
    } else if (text.empty()) {
        _runs.clear();
    } else {
        _runs.resize(1);
        _runs.front().text.assign(text);
        _runs.front().style = base;
    }
    _parsedStyle = base;
    _parsed = true;
    ++_runsVersion;
    return _runs;
}

std::string RichTextLabel::PlainText() const {
    std::string plain;
    for (const TextRun& run : Runs()) plain += run.text;
    return plain;
}

}  // namespace engine
