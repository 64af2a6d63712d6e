// The schema of the content files and the reader agree: every file kind may name the schema at
// its top, and the schema offers every type under exactly the names the reader's lookup takes.
// (tests/app/content_schema_check.py holds the schema against the reader on whole files.)
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentFolderFixture.h"
#include "engine/content/ContentBuild.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentSchema.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestType.h"

namespace {

using engine::ContentBuild;

// Two types of one short name: "Marker" names neither, "Left.Marker" and "Right.Marker" one each.
class LeftMarker : public engine::Component {};
class RightMarker : public engine::Component {};
const testing_support::TestType<LeftMarker> leftMarkerRegistration{"Tests.Schema.Left.Marker"};
const testing_support::TestType<RightMarker> rightMarkerRegistration{"Tests.Schema.Right.Marker"};

class ContentSchemaEntryTest : public content_samples::ContentFolderFixture {};

// A case that must load leaves both pointer and reason empty; a case that must fail sets both.
struct SchemaEntryCase {
    std::string name;
    std::string file;  // written over the build of scenes/level.json, or beside it
    std::string text;
    std::string pointer;  // "" when the content loads
    std::string reason;
};

TEST_F(ContentSchemaEntryTest, EveryKindOfFileMayNameItsSchemaAtTheTopAsAText) {
    const SchemaEntryCase cases[] = {
        {"build", "build.json", R"({ "$schema": "../docs/content.schema.json", "scenes": ["scenes/level.json"] })", "", ""},
        {"scene", "scenes/level.json", R"({ "$schema": "../../docs/content.schema.json", "objects": [ { "name": "A" } ] })", "", ""},
        {"template file", "templates/t.json", R"({ "$schema": "../../docs/content.schema.json", "templates": [ { "name": "T" } ] })", "",
         ""},
        {"data asset file", "assets/a.json",
         R"({ "$schema": "../../docs/content.schema.json", "assets": [ { "type": "Tests.Tuning", "name": "Fast" } ] })", "", ""},
        {"sound file", "sounds/s.json",
         R"({ "$schema": "https://example.org/content.schema.json", "assets": [ { "type": "Engine.Audio.SoundClip", "name": "blip" } ] })",
         "", ""},
        {"build's address a number", "build.json", R"({ "$schema": 1, "scenes": ["scenes/level.json"] })", "/$schema",
         "expected the address of a schema, got a number"},
        {"scene's address null", "scenes/level.json", R"({ "$schema": null })", "/$schema", "expected the address of a schema, got null"},
        {"shared file's address a list", "templates/t.json", R"({ "$schema": [] })", "/$schema",
         "expected the address of a schema, got a list"},
        // Only the file names its schema: inside an object the key is an entry like any other.
        {"address inside an object", "scenes/level.json", R"({ "objects": [ { "name": "A", "$schema": "x" } ] })", "/objects/0/$schema",
         "unknown entry of an object"},
        {"address inside an asset", "assets/a.json", R"({ "assets": [ { "type": "Tests.Tuning", "name": "Fast", "$schema": "x" } ] })",
         "/assets/0/$schema", "unknown field of Tests.Tuning"},
    };
    for (const SchemaEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the one temporary folder, so it is emptied first; otherwise the
        // assets/a.json of one case would still be there for the next.
        std::filesystem::remove_all(Folder());
        Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
        Write("scenes/level.json", R"({ "objects": [] })");
        // Written last, so that it replaces the valid build or scene above when the case is about
        // one of those, and otherwise lies beside them.
        Write(c.file, c.text);
        // A new engine for each case keeps what one case loaded, such as the asset "Fast", out of
        // the next.
        engine::Engine engine;
        try {
            const ContentBuild build = ContentBuild::Read(Folder());
            // The shared files are read before the scenes are checked, into the same engine. A
            // ContentError from any of these steps ends in the one handler below.
            build.ReadShared(engine);
            build.CheckScenes(engine);
            // Reached only when nothing was thrown, so a case with a pointer fails here.
            EXPECT_EQ(c.pointer, "") << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), (Folder() / c.file).string()) << e.what();
            EXPECT_EQ(e.JsonPath(), c.pointer) << e.what();
            // Searching for an empty reason succeeds at position 0, so the next check would pass
            // for any message. This one makes a case that should have loaded fail when it throws.
            EXPECT_NE(c.reason, "") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // Layer names are reset by a static call, not with the engine, and TearDown runs only
        // once, after the last case.
        engine::Layers::ResetNames();
    }
}

// Among the game's types, the tests' own: the markers above, "Tests.Sample", ...
TEST(ContentSchemaTest, EveryTypeIsOfferedUnderExactlyTheNamesTheReaderTakesForIt) {
    const engine::ContentSchema::Made made = engine::ContentSchema::Make();
    const nlohmann::json schema = nlohmann::json::parse(made.text);
    const nlohmann::json& defs = schema.at("$defs");

    int types = 0;
    int fields = 0;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        // A type without a create function is left out of both totals.
        if (!type->create) continue;
        ++types;
        // Fields are counted once for each type, outside the loop over roles: a component with 11
        // fields adds 11, though it has two schema entries.
        fields += static_cast<int>(type->fields.size());
        // A component can be added to an object or overridden on an instance, and the schema has a
        // separate entry for each use; an asset has one.
        const std::vector<std::string> roles =
            type->isComponent ? std::vector<std::string>{"component", "override"} : std::vector<std::string>{"asset"};
        for (const std::string& role : roles) {
            SCOPED_TRACE(role + " " + type->name);
            // Stops the test here if the entry is missing, since the const lookup below needs the
            // key to exist.
            ASSERT_TRUE(defs.contains(role + ":" + type->name));
            const nlohmann::json& entry = defs.at(role + ":" + type->name);
            for (const engine::FieldInfo& field : type->fields) EXPECT_TRUE(entry.at("properties").contains(field.name)) << field.name;
            for (const std::string name : entry.at("properties").at("type").at("enum")) {
                // Takes each offered name back through the reader's own lookup. A short name
                // shared by two types, such as "Marker", must not be offered, as it leads to
                // neither.
                const engine::TypeInfo* found = engine::TypeRegistry::Find(name);
                ASSERT_NE(found, nullptr) << name;
                EXPECT_EQ(found->name, type->name) << name;
            }
        }
    }
    // The totals that the schema maker reports must match those counted from the registry.
    EXPECT_EQ(made.types, types);
    EXPECT_EQ(made.fields, fields);

    // Every name the reader takes, and no other, is offered where its kind of entry goes.
    for (const auto& [list, isComponent] : std::map<std::string, bool>{{"component", true}, {"override", true}, {"asset", false}}) {
        // Gathers the names from the general entry of this kind, not from the entries of the
        // single types checked above.
        std::set<std::string> offered;
        for (const std::string name : defs.at(list).at("properties").at("type").at("enum")) offered.insert(name);
        // Types without a create function are visited too, to check that their names are not
        // offered.
        for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
            // Steps from dot to dot to try the full name and then each shorter ending. For
            // "Tests.Schema.Left.Marker" the position goes 0, 5, 12, 17, which gives the full
            // name, "Schema.Left.Marker", "Left.Marker" and "Marker".
            for (std::size_t at = 0; at != std::string::npos; at = type->name.find('.', at + 1)) {
                const std::string name = at == 0 ? type->name : type->name.substr(at + 1);
                const engine::TypeInfo* found = engine::TypeRegistry::Find(name);
                // A name counts as taken only if it leads to a type that can be created and is of
                // this kind. "Tests.Sample" is therefore expected under component and override,
                // and must be absent under asset.
                const bool taken = found && found->create && found->isComponent == isComponent;
                // Comparing the two booleans catches both faults, a name the reader takes that is
                // not offered and an offered name it does not take.
                EXPECT_EQ(offered.contains(name), taken) << list << ": " << name;
            }
        }
    }
}

}  // namespace
