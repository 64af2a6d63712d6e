#pragma once
// Where a byte of a text lies, as editors and terminals take it in "FILE:LINE:COLUMN": a line and a
// column, both from 1, the column counted in bytes (a tab is one; a byte order mark in front of
// the text is none).
#include <cstddef>
#include <string_view>

namespace engine {

struct TextPlace {
    // What some editors write in front of a UTF-8 text; the JSON parser reads past it.
    static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

    std::size_t line = 1;
    std::size_t column = 1;

    // The place of the byte at `offset` (from 0); an offset past the end is the end of the text.
    static TextPlace Of(std::string_view text, std::size_t offset);
};

}  // namespace engine
