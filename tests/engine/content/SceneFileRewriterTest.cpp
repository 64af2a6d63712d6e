// Edits of a content file's text change the bytes of the change alone: whatever layout the file
// has, the rest of it reads as before.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/SceneFileRewriter.h"

namespace {

using engine::SceneFileRewriter;

// Pins down how SceneFileRewriter edits JSON text in place, comparing whole texts so that a
// changed byte anywhere shows up. A rewriter is built from the text, AppendToList and SetMember
// change it, and Text gives the result. The remaining tests cover input that must be refused and
// the one-line form Inline gives a JSON value.
struct AppendCase {
    const char* what;
    std::string before;
    std::string object;  // the pointer of the object that holds the list
    std::string key;
    std::string after;
};

TEST(SceneFileRewriterTest, AppendsToAListInTheLayoutItHas) {
    // The new element follows the separator already in use: [1,2] gains ",\"N\"" without a space,
    // while [ 1, 2 ] gains one. A lone element on its own line passes on its line break and
    // indent; hard against its brackets it gets a comma and a space. An empty list, a null and an
    // absent member all end up as ["N"]. In the pointer, ~1 stands for a slash inside a key.
    const std::vector<AppendCase> cases = {
        {"one element per line", "{\n  \"list\": [\n    1,\n    2\n  ],\n  \"next\": 0\n}\n", "", "list",
         "{\n  \"list\": [\n    1,\n    2,\n    \"N\"\n  ],\n  \"next\": 0\n}\n"},
        {"a lone element on its own line", "{ \"list\": [\n      1\n    ] }", "", "list", "{ \"list\": [\n      1,\n      \"N\"\n    ] }"},
        {"on one line, spaced", "{ \"list\": [ 1, 2 ] }", "", "list", "{ \"list\": [ 1, 2, \"N\" ] }"},
        {"on one line, packed", "{\"list\":[1,2]}", "", "list", "{\"list\":[1,2,\"N\"]}"},
        {"a lone element hard against its brackets", "{ \"list\": [1] }", "", "list", "{ \"list\": [1, \"N\"] }"},
        {"empty", "{ \"list\": [ ] }", "", "list", "{ \"list\": [\"N\"] }"},
        {"null", "{ \"list\": null }", "", "list", "{ \"list\": [\"N\"] }"},
        {"absent, members on their own lines", "{\n  \"objects\": [\n    {\n      \"name\": \"A\"\n    }\n  ]\n}", "/objects/0", "list",
         "{\n  \"objects\": [\n    {\n      \"name\": \"A\",\n      \"list\": [\"N\"]\n    }\n  ]\n}"},
        {"absent, members on one line", "{ \"objects\": [ { \"name\": \"A\" } ] }", "/objects/0", "list",
         "{ \"objects\": [ { \"name\": \"A\", \"list\": [\"N\"] } ] }"},
        {"a key holding a slash", "{ \"a/b\": { \"list\": [] } }", "/a~1b", "list", "{ \"a/b\": { \"list\": [\"N\"] } }"},
        {"texts that hold brackets and escapes before the list", "{ \"name\": \"[x] \\\"}\\\" ,\", \"list\": [ \"]\" ] }", "", "list",
         "{ \"name\": \"[x] \\\"}\\\" ,\", \"list\": [ \"]\", \"N\" ] }"},
    };
    for (const AppendCase& c : cases) {
        SceneFileRewriter rewriter(c.before);
        // The element is passed as JSON text, so a string brings its own quotes.
        rewriter.AppendToList(c.object, c.key, "\"N\"");
        EXPECT_EQ(rewriter.Text(), c.after) << c.what;
    }
}

TEST(SceneFileRewriterTest, SetMemberReplacesOnlyTheValueOrAddsTheMemberLast) {
    SceneFileRewriter rewriter("{\n  \"a\": [1,\n        2],\n  \"b\": true\n}\n");
    // The old value spans two lines, and both go, while the comma and line break after it stay.
    rewriter.SetMember("", "a", "[3]");
    EXPECT_EQ(rewriter.Text(), "{\n  \"a\": [3],\n  \"b\": true\n}\n");
    // This edit starts from the text the first one left. "c" is absent, so "b" gains a comma and
    // the new member takes a line with the same indent.
    rewriter.SetMember("", "c", "{}");
    EXPECT_EQ(rewriter.Text(), "{\n  \"a\": [3],\n  \"b\": true,\n  \"c\": {}\n}\n");
}

TEST(SceneFileRewriterTest, RefusesWhatIsNoListOrObjectAndMalformedText) {
    SceneFileRewriter rewriter("{ \"list\": 3, \"objects\": [] }");
    EXPECT_THROW(rewriter.AppendToList("", "list", "1"), std::runtime_error);
    // The objects list is empty, so index 0 finds nothing; the next call names a member that does
    // not exist.
    EXPECT_THROW(rewriter.AppendToList("/objects/0", "list", "1"), std::runtime_error);
    EXPECT_THROW(rewriter.AppendToList("/nothing", "list", "1"), std::runtime_error);
    // The three refused edits must leave the text as it was.
    EXPECT_EQ(rewriter.Text(), "{ \"list\": 3, \"objects\": [] }");
    const std::vector<std::string> malformed = {"{ \"a\": [1, 2 }", "{ \"a\" 1 }", "[\"open", "{} {}", "", std::string(2000, '[')};
    // The constructor itself throws, so no rewriter ever exists for malformed text. The message is
    // cut to 20 characters because one input is 2000 brackets long.
    for (const std::string& bad : malformed) EXPECT_THROW(SceneFileRewriter{bad}, std::runtime_error) << bad.substr(0, 20);
}

TEST(SceneFileRewriterTest, InlineWritesOneLineAsContentFilesDo) {
    // ordered_json keeps the members in the order written; plain json would sort them by key and
    // put "components" first.
    const nlohmann::ordered_json entry =
        nlohmann::ordered_json::parse(R"({"name": "P \"1\"", "position": [1.5, 0, -2], "components": [{"type": "T"}], "empty": {}})");
    EXPECT_EQ(SceneFileRewriter::Inline(entry),
              R"({ "name": "P \"1\"", "position": [1.5, 0, -2], "components": [{ "type": "T" }], "empty": {} })");
}

}  // namespace
