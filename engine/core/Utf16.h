#pragma once
// Conversions between the engine's UTF-8 text and UTF-16 code units, for code that counts text in
// 16-bit units (a character outside the basic plane is two units, a surrogate pair).
#include <string>
#include <string_view>

namespace engine {

class Utf16 {
public:
    // A byte that starts no valid UTF-8 sequence becomes U+FFFD, one unit.
    static std::u16string FromUtf8(std::string_view text);
    // A surrogate without its partner becomes U+FFFD.
    static std::string ToUtf8(std::u16string_view units);

    static bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
    static bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
};

}  // namespace engine
