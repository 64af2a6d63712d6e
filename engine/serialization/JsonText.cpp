#include "engine/serialization/JsonText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/serialization/FormatError.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr int NUMBER_OVERFLOW = 406;

// Only listens: run again over a text the parser refused, it is told where and why the parser
// stopped, which the library's exception of a number too large does not say.
class FaultLocator final : public nlohmann::json_sax<Json> {
public:
    struct Fault {
        std::size_t position = 0;  // bytes read when the parser stopped
        std::string lastToken;
        int id = 0;  // the library's: 406 is a number too large for a double
        std::string what;
    };

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& ex) override {
        fault = Fault{position, lastToken, ex.id, ex.what()};
        return false;
    }

    std::optional<Fault> fault;
};

// The refusal at the `byte`th byte (counting from 1; one past the end for the end of the text).
// The place is counted here rather than taken from the library, whose column is 0 when the fault
// comes just before a line break.
JsonText::Error At(std::string_view text, std::size_t byte, const std::string& reason) {
    const std::size_t offset = std::min(std::max<std::size_t>(byte, 1) - 1, text.size());
    return JsonText::Error(TextPlace::Of(text, offset), offset, reason);
}

// The library's description without its exception id, its own position and the bytes it last
// read (which may be anything, invalid UTF-8 included): "invalid string: missing closing quote".
std::string Reason(std::string what, const std::string& lastToken) {
    auto dropThrough = [&what](const std::string& lead, const std::string& end) {
        if (!what.starts_with(lead)) return;
        const std::size_t at = what.find(end, lead.size());
        if (at != std::string::npos) what.erase(0, at + end.size());
    };
    dropThrough("[json.exception.", "] ");
    dropThrough("parse error", ": ");
    dropThrough("syntax error while parsing ", " - ");
    const std::string lastRead = "; last read: '" + lastToken + "'";
    if (const std::size_t at = what.find(lastRead); at != std::string::npos) what.erase(at, lastRead.size());
    return what;
}

// Where nesting first goes deeper than MAX_DEPTH (counting from 1), outside strings.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonText::MAX_DEPTH) return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

JsonText::Error::Error(TextPlace place, std::size_t offset, std::string reason)
    : FormatError("line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + " (byte " +
                  std::to_string(offset + 1) + "): " + reason),
      _place(place),
      _reason(std::move(reason)) {}

Json JsonText::Parse(std::string_view text, const Json::parser_callback_t& callback) {
    // The library takes a NUL byte for the end of the input: whatever follows one would pass
    // unread. JSON holds none, not even inside a string, where it would have to be escaped.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw At(text, nul + 1, "a NUL byte, which JSON text never holds");
    if (const std::optional<std::size_t> at = TooDeepAt(text)) {
        throw At(text, *at, "lists and objects are nested too deeply (more than " + std::to_string(MAX_DEPTH) + " levels)");
    }
    std::string refused;
    try {
        return Json::parse(text, callback);
    } catch (const Json::exception& e) {
        refused = e.what();
    }
    FaultLocator locator;
    (void)Json::sax_parse(text, &locator);
    if (!locator.fault) throw FormatError(Reason(refused, ""));  // refused by the callback, not the parser
    const FaultLocator::Fault& fault = *locator.fault;
    if (fault.id == NUMBER_OVERFLOW) {
        // Pointed at where the number starts: the parser stops at its end.
        const std::size_t start = fault.position + 1 - std::min(fault.position, fault.lastToken.size());
        throw At(text, start, "the number " + fault.lastToken + " is too large");
    }
    throw At(text, fault.position, Reason(fault.what, fault.lastToken));
}

}  // namespace engine
