#pragma once
// Parsing text from outside the program (a settings file, a content file) as JSON. Whatever the
// JSON library refuses comes back as one FormatError in our words, with where it was found
// ("line 3, column 6 (byte 19): unexpected number; expected ':'"), never as the library's own
// exception: a number too large for a double is refused as plainly as a missing quote.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/serialization/FormatError.h"
#include "engine/serialization/TextPlace.h"

namespace engine {

class JsonText {
public:
    // Deeper nesting is refused before anything is built: a few megabytes of "[" would otherwise
    // take a gigabyte of nested arrays. Content nests objects 256 deep at most, about 520 levels.
    static constexpr std::size_t MAX_DEPTH = 1024;

    // A refusal of the text itself, with its place apart from its reason for callers that word
    // the place their own way ("level.json:3:6: ...").
    class Error : public FormatError {
    public:
        // `offset` is the fault's byte from 0; the message reads "line 3, column 6 (byte 19): why".
        Error(TextPlace place, std::size_t offset, std::string reason);
        TextPlace Place() const { return _place; }
        // Why, in our words, without the place: "invalid string: missing closing quote".
        const std::string& Reason() const { return _reason; }

    private:
        TextPlace _place;
        std::string _reason;
    };

    // The document; throws Error (a FormatError) when `text` is not one. An exception `callback` throws
    // (it sees every parse event) goes on to the caller unchanged.
    static nlohmann::json Parse(std::string_view text, const nlohmann::json::parser_callback_t& callback = nullptr);
};

}  // namespace engine
