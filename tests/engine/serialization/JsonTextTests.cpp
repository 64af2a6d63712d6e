/*
 * Checks JsonText::Parse against two tables: texts it must refuse, with the exact beginning of the
 * message, and texts it must read with the same result as the nlohmann library. Lines, columns and
 * bytes in the expected messages count from 1. The last test passes parser callbacks through Parse
 * and checks that they see the keys and that their exceptions reach the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/serialization/FormatError.h"
#include "engine/serialization/JsonText.h"

namespace {

using engine::FormatError;
using engine::JsonText;

// Nested(2, "1") gives "[[1]]", so depth is the exact number of open levels.
std::string Nested(std::size_t depth, const std::string& inside = "") { return std::string(depth, '[') + inside + std::string(depth, ']'); }

// Every refusal is a FormatError that says where (counted by us: the library gives column 0 just
// before a line break, and no place at all for a number too large) and why, without the
// library's exception id or the raw bytes it last read.
TEST(JsonText, EveryRefusalSaysWhereAndWhyInItsOwnWords) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Positions name the byte at fault: in the first row the number begins at byte 16, while a
    // missing quote is reported one past the last of 13 bytes. The texts holding a NUL are given a
    // length, since a literal would end there. In the last row the object is level 1, so the
    // 1024th bracket, at 5 + 1024 = 1029, is the first level too many.
    const Case cases[] = {
        {"number too large", R"({"save":"","x":1e999})", "line 1, column 16 (byte 16): the number 1e999 is too large"},
        {"negative number too large, on a later line", "[\n  0,\n  -1e400\n]",
         "line 3, column 3 (byte 10): the number -1e400 is too large"},
        {"missing closing quote", "{\"save\": \"abc", "line 1, column 14 (byte 14): invalid string: missing closing quote"},
        {"fault just before a line break", "{\n \"a\": \"1\",\n \"b\" 2\n}",
         "line 3, column 6 (byte 19): unexpected number literal; expected ':'"},
        {"invalid UTF-8", "{\"save\": \"\xc3\x28\"}", "line 1, column 12 (byte 12): invalid string: ill-formed UTF-8 byte"},
        {"lone surrogate", R"(["\ud800"])",
         "line 1, column 9 (byte 9): invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        {"control character", "[\"a\x01\"]",
         "line 1, column 4 (byte 4): invalid string: control character U+0001 (SOH) must be escaped to \\u0001"},
        {"empty", "", "line 1, column 1 (byte 1): unexpected end of input; expected '[', '{', or a literal"},
        {"text after the document", "{} x", "line 1, column 4 (byte 4): invalid literal; expected end of input"},
        // The library would stop at the NUL and take "{}" for the whole text.
        {"text after a NUL byte", std::string("{}\0{\"x\"", 6), "line 1, column 3 (byte 3): a NUL byte, which JSON text never holds"},
        {"a NUL byte inside a string", std::string("[\"a\0\"]", 6), "line 1, column 4 (byte 4): a NUL byte"},
        {"nested too deeply", Nested(JsonText::MAX_DEPTH + 1),
         "line 1, column 1025 (byte 1025): lists and objects are nested too deeply (more than 1024 levels)"},
        {"objects nested too deeply", "{\"a\":" + std::string(JsonText::MAX_DEPTH, '['),
         "line 1, column 1029 (byte 1029): lists and objects are nested too deeply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)JsonText::Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            // Just the beginning is compared, so a row may leave out the rest of a long message.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
            EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("last read"), std::string::npos) << e.what();
        }
    }
}

TEST(JsonText, ReadsWhatTheLibraryReadsUpToTheDepthBound) {
    struct Case {
        const char* name;
        std::string text;
    };
    // 5000 brackets would break the bound of 1024 if those inside a text were counted, and the
    // largest double must not be taken for a number too large.
    const Case cases[] = {
        {"a store", R"({"save": "AAEC", "volume": "{\"level\":0.8}"})"},
        {"a byte order mark", "\xEF\xBB\xBF{}"},
        {"brackets inside texts count for nothing", "[\"" + std::string(5000, '[') + "\\\"[[\"]"},
        {"as deep as allowed", Nested(JsonText::MAX_DEPTH, "1")},
        {"the largest double", "[1.7976931348623157e308, -1.7976931348623157e308, 4.9e-324]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonText::Parse(c.text), nlohmann::json::parse(c.text));
    }
}

TEST(JsonText, TheCallbackSeesEveryEventAndItsOwnErrorGoesOn) {
    int keys = 0;
    // Returning true keeps the value; false would make the library drop it.
    const auto count = [&keys](int, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::key) ++keys;
        return true;
    };
    (void)JsonText::Parse(R"({"a": {"b": 1}, "c": 2})", count);
    // Counts "a", "b" and "c": keys of inner objects are reported too.
    EXPECT_EQ(keys, 3);

    const auto refuse = [](int, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::key) throw std::logic_error("no keys here");
        return true;
    };
    // The callback's exception must arrive as it was thrown, not turned into a FormatError.
    EXPECT_THROW((void)JsonText::Parse(R"({"a": 1})", refuse), std::logic_error);
}

}  // namespace
