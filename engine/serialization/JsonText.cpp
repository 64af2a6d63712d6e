#include "engine/serialization/JsonText.h"

#include <algorithm>
#include <optional>
#include <string>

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

// "line 3, column 6 (byte 19)" of the `byte`th byte (counting from 1; one past the end for the
// end of the text). Counted here rather than taken from the library, whose column is 0 when the
// fault comes just before a line break.
std::string Where(std::string_view text, std::size_t byte) {
    const std::size_t before = std::min(std::max<std::size_t>(byte, 1) - 1, text.size());
    const std::string_view head = text.substr(0, before);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n'));
    const std::size_t lastBreak = head.rfind('\n');
    const std::size_t column = before - (lastBreak == std::string_view::npos ? 0 : lastBreak + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " + std::to_string(before + 1) + ")";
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

Json JsonText::Parse(std::string_view text, const Json::parser_callback_t& callback) {
    if (const std::optional<std::size_t> at = TooDeepAt(text)) {
        throw FormatError(Where(text, *at) + ": lists and objects are nested too deeply (more than " + std::to_string(MAX_DEPTH) +
                          " levels)");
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
        throw FormatError(Where(text, start) + ": the number " + fault.lastToken + " is too large");
    }
    throw FormatError(Where(text, fault.position) + ": " + Reason(fault.what, fault.lastToken));
}

}  // namespace engine
