/*
 * Checks the Base64 codec in both directions against fixed pairs, then by round trip, then with
 * malformed text. Encoding is expected to be canonical: one text for each byte sequence, padded to
 * a multiple of four characters. Decoding must therefore throw FormatError on the malformed texts
 * rather than repair them, and the message must say what is wrong.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Base64.h"
#include "engine/serialization/FormatError.h"

namespace {

using engine::Base64;
using engine::FormatError;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string text;
    };
    // Each row is used both ways. For example, FB FF is the bits 111110 111111 1111, padded with
    // two zero bits to 62, 63, 60, which gives "+/8" and one "=".
    const Case cases[] = {
        {Bytes(""), ""},
        {Bytes("f"), "Zg=="},
        {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="},
        {Bytes("fooba"), "Zm9vYmE="},
        {Bytes("foobar"), "Zm9vYmFy"},
        {{0xFB, 0xFF}, "+/8="},  // the two non-alphanumeric characters of the alphabet
        {{0x00, 0x00, 0x00}, "AAAA"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "/////w=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryPaddingLength) {
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    // Leaves remainders 1, 2, 0 and 1 when divided by three, so two, one and no padding characters
    // all occur; only 256 includes the byte 0xFF.
    for (std::size_t length = 253; length <= 256; ++length) {
        const std::vector<std::uint8_t> bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
}

TEST(Base64, RefusesEveryTextEncodeCannotProduce) {
    struct Case {
        const char* why;
        std::string text;
        std::string messagePart;
    };
    // Rows expecting an offset have a length divisible by four, so the length check cannot hide
    // the fault. The NUL row passes its length explicitly, or the string would end at "Zm". In
    // "Zh==", h is 33 (100001), whose low four bits belong to no byte; "Zg==" is the valid
    // spelling.
    const Case cases[] = {
        {"missing padding", "Zg", "not a multiple of 4"},
        {"short padding", "Zg=", "not a multiple of 4"},
        {"extra padding", "Zm9v=", "not a multiple of 4"},
        {"trailing line break", "Zm9vYmFy\n", "not a multiple of 4"},
        {"line break inside", "Zm9v\nZm9", "at offset 4: character 0x0A"},
        {"carriage return", "Zm9\r", "at offset 3: character 0x0D"},
        {"space", "Zm 9", "at offset 2: character 0x20"},
        {"URL-safe alphabet", "Zm-_", "at offset 2: character '-'"},
        {"non-ASCII byte", "Zm9\x80", "at offset 3: character 0x80"},
        {"NUL byte", std::string("Zm\0v", 4), "at offset 2: character 0x00"},
        {"padding only", "====", "at offset 0: padding"},
        {"three padding characters", "Z===", "at offset 1: padding"},
        {"padding in the middle", "Zg==Zg==", "at offset 2: padding"},
        {"padding before data", "Zm=v", "at offset 2: padding"},
        {"unused bits set before ==", "Zh==", "at offset 1: unused bits"},
        {"unused bits set before =", "Zm9=", "at offset 2: unused bits"},
    };
    for (const Case& c : cases) {
        try {
            Base64::Decode(c.text);
            // Does not stop the loop, so the remaining rows still run.
            ADD_FAILURE() << c.why << ": accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.why << ": message was \"" << e.what() << "\"";
            EXPECT_NE(std::string(e.what()).find("Base64"), std::string::npos) << c.why;
        }
    }
}

}  // namespace
