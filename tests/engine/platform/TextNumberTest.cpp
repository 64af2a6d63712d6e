/*
 * Pins down which texts TextNumber accepts and what it answers to the rest. Whole numbers come
 * with a range and a status that tells text that is no number from a number that does not fit.
 * Real numbers and floats come as an optional, empty on refusal. The tables go through the edges
 * of each rule, and the last test covers the rounding and the upper limit of floats.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/platform/TextNumber.h"

using engine::TextNumber;

namespace {

TEST(TextNumberTest, WholeNumbersAreTheWholeTextWithinTheirRange) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* text;
        std::int64_t min, max;
        TextNumber::Status status;
        std::int64_t value;
    };
    // A well-formed number is OutOfRange even when it is too long for 64 bits, as the one of
    // twenty digits is. Spaces, a plus sign, a fraction or an exponent make it NotANumber.
    const Case cases[] = {
        {"0", 0, 10, TextNumber::Status::Ok, 0},
        {"10", 0, 10, TextNumber::Status::Ok, 10},
        {"-3", -5, 5, TextNumber::Status::Ok, -3},
        {"9223372036854775807", 0, MAX, TextNumber::Status::Ok, MAX},
        {"11", 0, 10, TextNumber::Status::OutOfRange, 0},
        {"-1", 0, 10, TextNumber::Status::OutOfRange, 0},
        {"4294967296", 0, 4294967295, TextNumber::Status::OutOfRange, 0},
        {"99999999999999999999", 0, MAX, TextNumber::Status::OutOfRange, 0},
        {"", 0, 10, TextNumber::Status::NotANumber, 0},
        {"-", 0, 10, TextNumber::Status::NotANumber, 0},
        {"10.5", 0, 100, TextNumber::Status::NotANumber, 0},
        {"10abc", 0, 100, TextNumber::Status::NotANumber, 0},
        {" 1", 0, 100, TextNumber::Status::NotANumber, 0},
        {"+1", 0, 100, TextNumber::Status::NotANumber, 0},
        {"1e3", 0, 10000, TextNumber::Status::NotANumber, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = TextNumber::ParseWhole(c.text, c.min, c.max);
        EXPECT_EQ(parsed.status, c.status) << '"' << c.text << '"';
        // The value is only compared for Ok; the 0 in the other rows is a filler.
        if (c.status == TextNumber::Status::Ok) {
            EXPECT_EQ(parsed.value, c.value) << c.text;
        }
    }
}

TEST(TextNumberTest, RealNumbersAreFiniteDecimals) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12.0},           {"-0.5", -0.5},          {"1e3", 1000.0},       {".5", 0.5},
        {"", std::nullopt},     {"1x", std::nullopt},    {"inf", std::nullopt}, {"nan", std::nullopt},
        {"0x10", std::nullopt}, {"1e999", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        // Two empty optionals compare equal, so refused texts need no branch. "1e999" is refused
        // rather than read as infinity.
        EXPECT_EQ(TextNumber::ParseReal(c.text), c.value) << '"' << c.text << '"';
        // The float reader keeps the same rules.
        const std::optional<float> asFloat = c.value ? std::optional(static_cast<float>(*c.value)) : std::nullopt;
        EXPECT_EQ(TextNumber::ParseFloat(c.text), asFloat) << '"' << c.text << '"';
    }
}

// Floats just above 1 are 2^-23 apart, so the midpoint is 1.000000059604644775390625. The text is
// about 2.5e-17 above that, far less than the 2.2e-16 between doubles there.
TEST(TextNumberTest, FloatsAreRoundedOnceFromTheText) {
    // Just above the midpoint of 1 and the next float: through a double it lands on the midpoint
    // and rounds down to 1; read as a float it rounds up.
    EXPECT_EQ(TextNumber::ParseFloat("1.0000000596046448"), 1.00000011920928955078125f);
    // Just below the largest float, about 3.4028e38.
    EXPECT_EQ(TextNumber::ParseFloat("3.4e38"), 3.4e38f);
    EXPECT_EQ(TextNumber::ParseFloat("3.5e38"), std::nullopt);  // past the largest float
}

}  // namespace
