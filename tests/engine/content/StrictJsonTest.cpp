/*
 * Checks that the strict parser refuses repeated keys and cut-off text, and that its errors say
 * where the fault is. Both tests parse a text under a file name and inspect the ContentError
 * caught: the file, the message and, for a repeat, the JSON pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/StrictJson.h"

namespace {

// In a pointer, "~1" stands for a slash and "~0" for a tilde, so the key "~" inside "a/b" is
// reported as "/a~1b/~0".
TEST(StrictJsonTest, AKeyGivenTwiceInOneObjectIsNamedByItsEscapedPointer) {
    struct Case {
        const char* text;
        const char* pointer;  // "" when the text is sound
    };
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "/a"},
        {R"({"list": [0, {"x": 1}, {"x": 1, "x": 2}]})", "/list/2/x"},
        {R"({"list": [[1, 2], [3, {"k": 0, "k": 0}]]})", "/list/1/1/k"},
        {R"({"a/b": {"~": 1, "~": 2}})", "/a~1b/~0"},
        {R"({"outer": {"in": {}, "in": {}}})", "/outer/in"},
        // One key in two objects, and in an object and its child, is no repeat.
        {R"({"x": {"x": 1}, "y": [{"x": 1}, {"x": 2}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)engine::StrictJson::Parse(c.text, "file.json");
            // Reached when the parse succeeds, which is right only for a row with an empty
            // pointer.
            EXPECT_STREQ(c.pointer, "") << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), "file.json");
            EXPECT_EQ(e.JsonPath(), c.pointer) << e.what();
            EXPECT_NE(std::string(e.what()).find("given twice"), std::string::npos) << e.what();
        }
    }
}

TEST(StrictJsonTest, MalformedTextNamesTheFile) {
    try {
        (void)engine::StrictJson::Parse("{ \"a\": ", "cut.json");
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), "cut.json");
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
}

}  // namespace
