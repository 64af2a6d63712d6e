#pragma once
// Where a byte of a text lies, as editors and terminals take it in "FILE:LINE:COLUMN": a line and a
// column, both from 1, the column counted in bytes (a tab is one).
#include <cstddef>
#include <string_view>

namespace engine {

struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;

    // The place of the byte at `offset` (from 0); an offset past the end is the end of the text.
    static TextPlace Of(std::string_view text, std::size_t offset);
};

}  // namespace engine
