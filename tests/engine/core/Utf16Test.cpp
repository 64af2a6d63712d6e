// Text in 16-bit units: characters outside the basic plane are two units, bytes that are no
// UTF-8 become the replacement character.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf16.h"

namespace {

using engine::Utf16;

// Every row goes to units and back, so its bytes must be valid UTF-8 or the second check could not
// hold. In the pair row, "a" gives 1 unit, the four-byte character 2 and "z" 1, which makes 4.
TEST(Utf16, ConvertsBothWaysAndCountsCharactersOutsideTheBasicPlaneAsTwoUnits) {
    const struct {
        const char* name;
        std::string utf8;
        std::size_t units;
    } cases[] = {
        {"plain letters", "abc", 3},
        {"two- and three-byte characters are one unit each", "\xC3\xA9\xE2\x82\xAC", 2},
        {"a four-byte character is a pair", "a\xF0\x9F\x98\x80z", 4},
        {"nothing", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string units = Utf16::FromUtf8(c.utf8);
        EXPECT_EQ(units.size(), c.units);
        EXPECT_EQ(Utf16::ToUtf8(units), c.utf8);
    }
    // The order inside the pair counts as well: the high half comes first, the low half second.
    const std::u16string pair = Utf16::FromUtf8("\xF0\x9F\x98\x80");
    EXPECT_TRUE(Utf16::IsHighSurrogate(pair[0]));
    EXPECT_TRUE(Utf16::IsLowSurrogate(pair[1]));
}

// Each rejected byte gets a replacement of its own, not each bad sequence: "\xE2\x82" after the
// "a" yields two, the three bytes of the encoded surrogate three.
TEST(Utf16, WhatIsNoCharacterBecomesTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::string utf8;
        std::string back;
    } cases[] = {
        {"a stray continuation byte", "a\x80z", "a" + replacement + "z"},
        {"a sequence cut short", "a\xE2\x82", "a" + replacement + replacement},
        {"an overlong form", "\xC0\xAF", replacement + replacement},
        {"an encoded surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(c.utf8)), c.back);
    }
    // Built directly in 16-bit units, because the rows above reach ToUtf8 only through the output
    // of FromUtf8.
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, u'\xD83D')), replacement) << "half a pair";
}

}  // namespace
