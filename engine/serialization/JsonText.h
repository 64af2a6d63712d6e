#pragma once
// Parsing text from outside the program (a settings file, a content file) as JSON. Whatever the
// JSON library refuses comes back as one FormatError in our words, with where it was found
// ("line 3, column 6 (byte 19): unexpected number; expected ':'"), never as the library's own
// exception: a number too large for a double is refused as plainly as a missing quote.
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonText {
public:
    // Deeper nesting is refused before anything is built: a few megabytes of "[" would otherwise
    // take a gigabyte of nested arrays. Content nests objects 256 deep at most, about 520 levels.
    static constexpr std::size_t MAX_DEPTH = 1024;

    // The document; throws FormatError when `text` is not one. An exception `callback` throws
    // (it sees every parse event) goes on to the caller unchanged.
    static nlohmann::json Parse(std::string_view text, const nlohmann::json::parser_callback_t& callback = nullptr);
};

}  // namespace engine
