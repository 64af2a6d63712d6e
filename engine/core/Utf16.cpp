/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, putting U+FFFD in place of
 * malformed input instead of failing. FromUtf8 calls DecodeUtf8, which moves the index itself, and
 * splits points above U+FFFF into surrogate pairs. ToUtf8 joins the pairs again and writes each
 * point through AppendUtf8.
 */
#include "engine/core/Utf16.h"

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

}  // namespace

// Needs i < text.size(), since the lead byte is read first. Every path moves i on by at least one,
// so a loop over the text ends.
char32_t Utf16::DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte gives the length and the top bits: for C3 A9, 0x03 << 6 | 0x29 is U+00E9.
        // The lowest point that needs this length is kept in smallest, so C0 80, which decodes to
        // 0, is refused below.
        length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded on its
            // own: E2 41 42 gives U+FFFD, A, B.
            ++i;
            return REPLACEMENT;
        }
        point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and points beyond the range are not characters.
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += static_cast<std::size_t>(length);
    return point;
}

namespace {

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view text) {
    std::u16string units;
    // An upper bound: no byte yields more than one unit, and a four-byte sequence yields two.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t point = DecodeUtf8(text, i);
        if (point < 0x10000) {
            units.push_back(static_cast<char16_t>(point));
        } else {
            // For U+1F600 the offset is 0xF600; its top ten bits give D83D and its low ten give
            // DE00.
            const char32_t offset = point - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return units;
}

std::string Utf16::ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            const char32_t point =
                0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            AppendUtf8(out, point);
            // The low half is already used; the loop's own step passes the high half.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, REPLACEMENT);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine
