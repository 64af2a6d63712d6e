#pragma once
// Reads the mark-up of a label's text into runs of one style each.
//
// Understood tags: <b>…</b>, <i>…</i>, <color=#rrggbb>…</color> (also #rgb, #rgba, #rrggbbaa and
// colour names such as red), <size=40>…</size> (also 150%, +10, -10, relative to the size in
// force). Tags nest. Anything else between "<" and ">", and a "<" that is never closed, is shown
// as text, so that a stray sign in a message is never lost; a closing tag with nothing open is
// dropped.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

class RichTextParser {
public:
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
    // The same runs, into `runs`, whose elements' storage is reused: a label read again after
    // each change (typing, a fade of its colour) allocates only when its text outgrows it.
    static void Parse(std::string_view text, const TextStyle& base, std::vector<TextRun>& runs);
    // A colour value as tags write it; nothing when it is not one.
    static std::optional<ColorRGBA> ParseColor(std::string_view value);
};

}  // namespace engine
