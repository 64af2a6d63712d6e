// Where a content error points, and how much it says: every fault of a file, each at the line and
// column of what its JSON Pointer names, in the order of the text; and each fault told once, not
// again at what it leaves out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ContentSamples.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Layers.h"
#include "support/TestWorld.h"

namespace {

// The faults a read of `text` gives (none when it reads).
std::vector<engine::ContentFault> FaultsOf(const std::string& text) {
    // A world per call, so that a template or asset kept by one read can't be found by the next
    // case; several of the texts reuse the name "T".
    testing_support::TestWorld world;
    engine::Scene scene{"Read"};
    std::vector<engine::ContentFault> faults;
    // Only a ContentError is turned into faults. A sound read leaves the list empty, which the
    // tests see as a wrong count, and another kind of exception passes through and fails the test.
    try {
        engine::SceneFileReader::ReadText(text, "level.json", scene, world.Engine());
    } catch (const engine::ContentError& e) {
        faults = e.Faults();
        // The message is the faults' texts, one a line.
        std::string lines;
        // The newline goes between two texts and not after the last one: two faults give
        // "first\nsecond", one fault gives its text alone. The result has to equal what() exactly.
        for (const engine::ContentFault& fault : faults) lines += (lines.empty() ? "" : "\n") + fault.Text();
        EXPECT_EQ(e.what(), lines);
    }
    // Layer names are held outside the world, so the new world of the next call doesn't clear
    // them. Without this line, a name given by one text would still be known while the next is
    // read.
    engine::Layers::ResetNames();
    return faults;
}

struct Placed {
    std::size_t line;
    std::size_t column;
    // A JSON Pointer, compared whole. The empty string is the document itself, which the fault's
    // text prints as "/".
    const char* pointer;
    const char* problem;  // a fragment of it
};

// The expected places are counted by hand in the text, so a change to its spacing or line breaks
// means counting them again.
struct PlaceCase {
    const char* name;
    std::string text;
    std::vector<Placed> faults;  // in the order of the text
};

const PlaceCase PLACE_CASES[] = {
    {"a value on a later line: at its key",
     "{\n  \"objects\": [\n    { \"name\": \"A\",\n      \"components\": [ { \"type\": \"Tests.Sample\", \"count\": 11 } ] }\n  ]\n}\n",
     {{4, 49, "/objects/0/components/0/count", "above the most allowed 10"}}},
    {"an element of a list: at the element",
     "{\n  \"objects\": [\n    { \"name\": \"A\", \"position\": [1,\n                                    \"x\", 3] }\n  ]\n}\n",
     {{4, 37, "/objects/0/position/1", "expected a number, got a text"}}},
    {"a member left out: at the object that lacks it",
     "{\n  \"objects\": [\n    { \"name\": \"A\" },\n    { \"components\": [] }\n  ]\n}\n",
     {{4, 5, "/objects/1/name", "an object needs a name"}}},
    {"a component's check: at the component",
     R"({
  "objects": [
    { "name": "Needs", "components": [
        { "type": "Tests.Manager" },
        { "type": "Tests.Needy" } ] }
  ]
}
)",
     {{5, 9, "/objects/0/components/1", "needs its field \"target\" set"}}},
    {"the whole file: where the document starts", "\n  [1]\n", {{2, 3, "", "expected an object, got a list"}}},
    {"a byte order mark in front, which is no column",
     "\xEF\xBB\xBF{ \"objects\": 5 }",
     {{1, 3, "/objects", "expected a list of objects"}}},
    {"lines that end in CR LF", "{\r\n  \"objects\": 5\r\n}\r\n", {{2, 3, "/objects", "expected a list of objects"}}},
    {"a key holding a slash",
     "{ \"objects\": [ { \"name\": \"A\", \"components\": [ { \"type\": \"Tests.Sample\",\n  \"a/b\": 1 } ] } ] }",
     {{2, 3, "/objects/0/components/0/a~1b", "unknown field of Tests.Sample"}}},
    {"malformed JSON: where the text stops being JSON, and nothing else",
     "{\n  \"objects\": [\n    { \"name\": \"A\", \"name\": \"A\" }\n    { \"name\": \"B\" }\n  ]\n}\n",
     {{4, 5, "", "not valid JSON: unexpected '{'; expected ']'"}}},
    {"every key given twice",
     "{\n  \"objects\": [\n    { \"name\": \"A\", \"active\": true, \"name\": \"B\" },\n    { \"name\": \"C\", \"layer\": 1, \"layer\": 2 }\n  ]\n}\n",
     {{3, 36, "/objects/0/name", "the key \"name\" is given twice"}, {4, 32, "/objects/1/layer", "the key \"layer\" is given twice"}}},
    {"two bad values of one field in two components",
     R"({
  "objects": [
    { "name": "A", "components": [ { "type": "Tests.Sample", "mood": "Sad" } ] },
    { "name": "B" },
    { "name": "C", "components": [ { "type": "Tests.Sample", "mood": 7 } ] }
  ]
}
)",
     {{3, 62, "/objects/0/components/0/mood", "unknown value \"Sad\""},
      {5, 62, "/objects/2/components/0/mood", "no value has the number 7"}}},
    // A template's fields are read after every template's entries: the faults come in the order
    // of the text all the same.
    {"faults found out of the text's order",
     R"({
  "templates": [
    { "name": "T", "components": [ { "type": "Tests.Sample", "mood": "Sad" } ] },
    { "name": "U", "colour": 1 }
  ]
}
)",
     {{3, 62, "/templates/0/components/0/mood", "unknown value \"Sad\""}, {4, 20, "/templates/1/colour", "unknown entry of an object"}}},
};

// Faults and expectations are paired by index, so the order is checked along with the places: two
// right faults in the wrong order fail.
TEST(FaultPlaceTest, EveryFaultIsAtTheLineAndColumnOfItsPointerInTheOrderOfTheText) {
    for (const PlaceCase& c : PLACE_CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<engine::ContentFault> faults = FaultsOf(c.text);
        // EXPECT and continue rather than ASSERT, which would leave the function and skip the
        // cases after this one. The continue also keeps c.faults[i] in range below.
        EXPECT_EQ(faults.size(), c.faults.size());
        if (faults.size() != c.faults.size()) continue;
        for (std::size_t i = 0; i < faults.size(); ++i) {
            const engine::ContentFault& fault = faults[i];
            const Placed& expected = c.faults[i];
            EXPECT_EQ(fault.line, expected.line) << fault.Text();
            EXPECT_EQ(fault.column, expected.column) << fault.Text();
            EXPECT_EQ(fault.pointer, expected.pointer) << fault.Text();
            // A fragment is enough here, so the wording around it can change without touching the
            // table. The pointer above must match whole.
            EXPECT_NE(fault.problem.find(expected.problem), std::string::npos) << fault.Text();
            std::ostringstream start;
            // The printed form is file, line, column, pointer, problem. The first case must begin
            // with "level.json:4:49: /objects/0/components/0/count: ". In the whole-file case the
            // empty pointer becomes a slash: "level.json:2:3: /: ".
            start << "level.json:" << expected.line << ":" << expected.column << ": " << (*expected.pointer ? expected.pointer : "/")
                  << ": ";
            // With position 0, rfind can match at the start alone, so this asks whether the text
            // begins with the prefix.
            EXPECT_EQ(fault.Text().rfind(start.str(), 0), 0u) << fault.Text();
        }
    }
}

// Line and column are left out, since these cases are about which faults are told; the places are
// covered by PLACE_CASES.
struct OnceCase {
    const char* name;
    const char* json;
    std::vector<std::string> faults;  // "pointer: a fragment of the problem", in the order of the text
};

// Many of these texts hold one mistake and something else that fails because of it. In the third,
// the misspelt type leaves A without a recorder, so B's reference to "A" can't be resolved, yet
// the type alone is reported. With two Tests.Needy and no manager, the fault is told at the first
// of them. A new case needs such a dependent use to show anything about repetition.
const OnceCase ONCE_CASES[] = {
    {"several faults of one object",
     R"({"objects": [{"name": "A", "active": 1, "position": [1, 2], "colour": 3}]})",
     {"/objects/0/active: true or false", "/objects/0/position: three numbers", "/objects/0/colour: unknown entry"}},
    {"each faulty element of a list",
     R"({"objects": [{"name": "A", "components": [{"type": "Tests.Sample", "waypoints": ["A/Gone", 3, "A"]}]}]})",
     {"/objects/0/components/0/waypoints/0: no object at \"A/Gone\"", "/objects/0/components/0/waypoints/1: expected an object path"}},
    {"a reference to the object of a component of an unknown type",
     R"({"objects": [{"name": "A", "components": [{"type": "Tests.HookRecordr"}]},
                     {"name": "B", "components": [{"type": "Tests.Sample", "recorder": "A"}]}]})",
     {"/objects/0/components/0/type: unknown component type \"Tests.HookRecordr\""}},
    {"a reference into an object whose children were not read",
     R"({"objects": [{"name": "A", "children": 5}, {"name": "B", "components": [{"type": "Tests.Sample", "recorder": "A/Tip"}]}]})",
     {"/objects/0/children: a list of objects"}},
    {"the uses of a faulty layer entry",
     R"({"layers": {"08": "Ghosts"}, "objects": [{"name": "A", "layer": "Ghosts"}, {"name": "B", "layer": "Ghosts"}]})",
     {"/layers/08: a layer number is 0 to 31"}},
    {"a required reference whose value was refused",
     R"({"objects": [{"name": "A", "components": [{"type": "Tests.Manager"}, {"type": "Tests.Needy", "target": 5}]}]})",
     {"/objects/0/components/1/target: expected an object path"}},
    {"a required reference misspelt",
     R"({"objects": [{"name": "A", "components": [{"type": "Tests.Manager"}, {"type": "Tests.Needy", "targett": "A"}]}]})",
     {"/objects/0/components/1/targett: unknown field of Tests.Needy"}},
    {"a manager of an unknown type",
     R"({"objects": [{"name": "A", "components": [{"type": "Tests.Manger"}, {"type": "Tests.Needy", "target": "A"}]}]})",
     {"/objects/0/components/0/type: unknown component type \"Tests.Manger\""}},
    {"a missing manager, needed twice",
     R"({"objects": [{"name": "A", "components": [{"type": "Tests.Needy", "target": "A"},
                     {"type": "Tests.Needy", "target": "A"}]}]})",
     {"/objects/0/components/0: needs a Tests.Manager in the scene"}},
    {"the uses of a refused template of the file",
     R"({"templates": [{"name": "T", "instance": "X"}],
         "objects": [{"instance": "T"}, {"name": "A", "components": [{"type": "Tests.Sample", "spawn": "T"}]}]})",
     {"/templates/0/instance: a template is not built of other templates"}},
    {"an instance of a faulty template of the file",
     R"({"templates": [{"name": "T", "components": [{"type": "Tests.Needy", "level": -1}]}],
         "objects": [{"name": "M", "components": [{"type": "Tests.Manager"}]}, {"instance": "T"}]})",
     {"/templates/0/components/0/level: below the least allowed 0"}},
    {"an override of a component the template lacks for its fault",
     R"({"templates": [{"name": "T", "components": [{"type": "Tests.Smaple"}]}],
         "objects": [{"instance": "T", "overrides": [{"type": "Tests.Sample", "count": 2}]}]})",
     {"/templates/0/components/0/type: unknown component type \"Tests.Smaple\""}},
    {"the uses of a refused data asset",
     R"({"assets": [{"type": "Tests.Nope", "name": "Fast"}],
         "objects": [{"name": "A", "components": [{"type": "Tests.Sample", "tuning": "Fast"}]}]})",
     {"/assets/0/type: unknown data asset type \"Tests.Nope\""}},
    // Told once, but what does not depend on a fault is still checked.
    {"a fault beside a refused template",
     R"({"templates": [{"name": "T", "instance": "X"}],
         "objects": [{"instance": "T", "name": "Copy"}, {"name": "A", "components": [{"type": "Tests.Sample", "recorder": "Nowhere"}]}]})",
     {"/templates/0/instance: a template is not built", "/objects/1/components/0/recorder: no object at \"Nowhere\""}},
};

// The lists are matched one for one, so a consequence reported as an extra fault fails a case just
// as a lost fault does.
TEST(FaultPlaceTest, AFaultIsToldOnceAndNotAgainAtWhatItLeavesOut) {
    for (const OnceCase& c : ONCE_CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<engine::ContentFault> faults = FaultsOf(c.json);
        // The texts of the whole read go into the failure messages: when the count is off, the
        // fault that was told again can be seen there.
        std::string all;
        for (const engine::ContentFault& fault : faults) all += fault.Text() + "\n";
        EXPECT_EQ(faults.size(), c.faults.size()) << all;
        if (faults.size() != c.faults.size()) continue;
        for (std::size_t i = 0; i < faults.size(); ++i) {
            const std::string& expected = c.faults[i];
            // Cuts at the first ": ". For "/layers/08: a layer number is 0 to 31" the split is 10,
            // so the pointer is the first 10 characters and the fragment starts at 12. An entry
            // must have the separator: without it find gives npos, and split + 2 wraps round to 1.
            const std::size_t split = expected.find(": ");
            EXPECT_EQ(faults[i].pointer, expected.substr(0, split)) << all;
            EXPECT_NE(faults[i].problem.find(expected.substr(split + 2)), std::string::npos) << all;
            // A fault that carries this flag fails the case even when its pointer and problem are
            // the expected ones.
            EXPECT_FALSE(faults[i].unchecked) << all;
        }
    }
}

}  // namespace
