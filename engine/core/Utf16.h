#pragma once
// Conversions between the engine's UTF-8 text and UTF-16 code units, for code that counts text in
// 16-bit units (a character outside the basic plane is two units, a surrogate pair).
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf16 {
public:
    // A byte that starts no valid UTF-8 sequence becomes U+FFFD, one unit.
    static std::u16string FromUtf8(std::string_view text);
    // The code point that starts at `i` of UTF-8 text, with `i` moved past it; U+FFFD for a byte
    // that starts no valid sequence (`i` then moves on by one). For reading text in place.
    static char32_t DecodeUtf8(std::string_view text, std::size_t& i);
    // A surrogate without its partner becomes U+FFFD.
    static std::string ToUtf8(std::u16string_view units);

    static bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
    static bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
};

}  // namespace engine
