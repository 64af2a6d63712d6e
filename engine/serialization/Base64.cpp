/*
 * Converts between bytes and padded Base64 text. Decode is strict: it accepts only text that
 * Encode could have produced and reports everything else as a FormatError. The decoding table is
 * computed from the alphabet at compile time, so the two directions cannot drift apart.
 */
#include "engine/serialization/Base64.h"

#include <array>
#include <cstdio>

#include "engine/serialization/FormatError.h"

namespace engine {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t NOT_IN_ALPHABET = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    // The marker goes in first; the values written over it are 0 to 63 and cannot collide with it.
    table.fill(NOT_IN_ALPHABET);
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = i;
    return table;
}
constexpr std::array<std::uint8_t, 256> DECODE_TABLE = MakeDecodeTable();

// Space, control characters and bytes above 0x7E would be unreadable in a message, so they appear
// as hex, a line feed as 0x0A.
std::string Describe(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u <= 0x7E) return std::string("'") + c + "'";
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", u);
    return buffer;
}

[[noreturn]] void Fail(std::size_t position, const std::string& what) { throw FormatError("invalid Base64", position, what); }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes take 6 / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make 24 bits, read as four 6-bit indices: "Man" is 0x4D616E, giving 19, 22,
        // 5, 46 and so "TWFu".
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += ALPHABET[(n >> 18) & 63];
        text += ALPHABET[(n >> 12) & 63];
        text += ALPHABET[(n >> 6) & 63];
        text += ALPHABET[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // Leftover bytes are filled up with zero bits: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (rest == 1) {
        const std::uint32_t n = bytes[i] << 16;
        text += ALPHABET[(n >> 18) & 63];
        text += ALPHABET[(n >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text += ALPHABET[(n >> 18) & 63];
        text += ALPHABET[(n >> 12) & 63];
        text += ALPHABET[(n >> 6) & 63];
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw FormatError("invalid Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    // Padding may only fill the last one or two places of the last quantum.
    std::size_t padding = 0;
    // A non-empty text has at least 4 characters after the length check, so the second last one
    // exists.
    if (!text.empty() && text.back() == '=') padding = (text[text.size() - 2] == '=') ? 2 : 1;
    const std::size_t dataEnd = text.size() - padding;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 - padding);
    std::uint32_t accumulator = 0;
    for (std::size_t i = 0; i < dataEnd; ++i) {
        const std::uint8_t sextet = DECODE_TABLE[static_cast<unsigned char>(text[i])];
        if (sextet == NOT_IN_ALPHABET) {
            // Padding at the end lies beyond `dataEnd`, so a '=' met here is misplaced, as in
            // "A===".
            Fail(i, text[i] == '=' ? std::string("padding '=' before the end of the text")
                                   : "character " + Describe(text[i]) + " is not in the Base64 alphabet");
        }
        accumulator = (accumulator << 6) | sextet;
        // Every fourth sextet completes 24 bits; the casts keep the low 8 of each shift.
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(accumulator >> 16));
            bytes.push_back(static_cast<std::uint8_t>(accumulator >> 8));
            bytes.push_back(static_cast<std::uint8_t>(accumulator));
            accumulator = 0;
        }
    }
    // A padded last quantum carries 2 sextets (1 byte) or 3 sextets (2 bytes); the bits past the
    // last byte must be zero, otherwise two texts would decode to the same bytes.
    if (padding == 2) {
        // "TQ==" leaves 0x4D0, whose low four bits are zero, and yields 0x4D; "TR==" leaves 0x4D1
        // and is refused.
        if ((accumulator & 0x0F) != 0) Fail(dataEnd - 1, "unused bits before the padding are not zero");
        bytes.push_back(static_cast<std::uint8_t>(accumulator >> 4));
    } else if (padding == 1) {
        // Three sextets hold 18 bits, two more than the two bytes need: "TWE=" leaves 0x13584,
        // which yields 0x4D and 0x61.
        if ((accumulator & 0x03) != 0) Fail(dataEnd - 1, "unused bits before the padding are not zero");
        bytes.push_back(static_cast<std::uint8_t>(accumulator >> 10));
        bytes.push_back(static_cast<std::uint8_t>(accumulator >> 2));
    }
    return bytes;
}

}  // namespace engine
