#pragma once
// Strict reading of numbers from text (command lines, scripts): the whole text must be the
// number, so "10.5" or "10abc" is no whole number and nothing is silently cut off or wrapped.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class TextNumber {
public:
    enum class Status { Ok, NotANumber, OutOfRange };

    struct Whole {
        Status status = Status::NotANumber;
        std::int64_t value = 0;
    };
    // A whole number in decimal digits with an optional leading '-', within [min, max].
    static Whole ParseWhole(std::string_view text, std::int64_t min, std::int64_t max);
    // A finite decimal number ("12", "-0.5", "1e3"); no infinity, NaN or hexadecimal.
    static std::optional<double> ParseReal(std::string_view text);
    // The same text rules, read straight to the nearest float (no rounding through a double).
    // One reader for every standard library: some have no floating-point std::from_chars.
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace engine
