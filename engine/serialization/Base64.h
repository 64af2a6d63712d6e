#pragma once
// Base64 with the standard alphabet and "=" padding, as stored text for binary data.
//
// The decoder is strict on purpose: it accepts exactly the texts that Encode produces (length a
// multiple of 4, alphabet characters only, padding only at the end, unused bits zero), so one
// stored text always means one byte sequence and nothing is silently skipped.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);

    // Throws FormatError, naming the first offending position, for any text Encode cannot produce.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace engine
