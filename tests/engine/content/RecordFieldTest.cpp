// Plain authored records as elements of a component's list: read from content (keyed by field
// name, absent fields at their defaults, each field checked like a component's), written and read
// back through the field registry, and copied with a template so that references point into the
// copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldRecord.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"
#include "support/TestType.h"

namespace {

// The order counts: EnumNames in Spot gives the names by position, and a pose travels as its
// number, so Crouch must stay 1.
enum class Pose { Stand, Crouch };

// One test creates a Spot with braces, so the order of the members is relied on as well as the
// order of the Add calls.
struct Spot {
    // The order of the Add calls is the order of record.fields, of record.defaults and of a
    // record's list of values: target 0, weight 1, count 2, pose 3, spawn 4.
    static void DeclareFields(engine::RecordDeclarer<Spot>& fields) {
        fields.Add("target", &Spot::target);
        fields.Add("weight", &Spot::weight).Min(0);
        // Both ends are allowed: the scene below reads a count of 5, and 6 is refused.
        fields.Add("count", &Spot::count).Range(1, 5);
        fields.Add("pose", &Spot::pose).EnumNames({"Stand", "Crouch"});
        fields.Add("spawn", &Spot::spawn);
    }
    engine::Ref<engine::Transform> target;
    // What an absent field keeps and what the registry reports as the default must agree: the
    // tests expect 1.5 here and 2 for count in both places.
    float weight = 1.5f;
    int count = 2;
    Pose pose = Pose::Stand;
    engine::TemplateRef spawn;
};

class SpotList : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<SpotList>& fields) { fields.Add("spots", &SpotList::spots); }
    std::vector<Spot> spots;
};

// Content and the registry lookups find the component by this name. As an object at namespace
// scope, it is set up before the tests run.
const testing_support::TestType<SpotList> registration{"Tests.SpotList"};

// The three records are full, partly filled and empty. The first two point at Enemy's child and at
// Enemy itself, both inside what Instantiate copies, while "Spark" lies outside it; the copy test
// needs both kinds.
const char* const SCENE = R"({
  "templates": [ { "name": "Spark" } ],
  "objects": [
    { "name": "Enemy", "children": [ { "name": "Head" } ],
      "components": [ { "type": "Tests.SpotList", "spots": [
        { "target": "Enemy/Head", "weight": 3, "count": 5, "pose": "Crouch", "spawn": "Spark" },
        { "target": "Enemy" },
        {}
      ] } ] }
  ]
})";

// The spot goes in as raw JSON, so a case can pass something that is no object at all: "3" gives
// "spots": [3]. The record is then at /objects/0/components/0/spots/0.
std::string SceneWithSpot(const std::string& spot) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Tests.SpotList", "spots": [)" + spot + "]}]}]}";
}

class RecordFieldTest : public ::testing::Test {
protected:
    // Declared before the scene and so destroyed after it, since members go in reverse order.
    testing_support::TestWorld world;
    engine::Scene scene{"Read"};
};

TEST_F(RecordFieldTest, TheRegistryDescribesTheListsRecordWithItsChecksAndDefaults) {
    const engine::FieldInfo* field = engine::TypeRegistry::Find("Tests.SpotList")->FindField("spots");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind, engine::FieldKind::List);
    EXPECT_EQ(field->elementKind, engine::FieldKind::Record);
    ASSERT_NE(field->record, nullptr);
    const engine::RecordInfo& record = *field->record;
    // ASSERT, since the indexes below would run past the end of a shorter list.
    ASSERT_EQ(record.fields.size(), 5u);
    EXPECT_EQ(record.fields[0].kind, engine::FieldKind::ObjectRef);
    EXPECT_EQ(record.fields[1].min, 0.0);
    EXPECT_EQ(record.fields[2].max, 5.0);
    EXPECT_EQ(record.fields[3].enumNames, (std::vector<std::string>{"Stand", "Crouch"}));
    EXPECT_EQ(record.fields[4].kind, engine::FieldKind::TemplateRef);
    ASSERT_EQ(record.defaults.size(), 5u);
    // std::get throws when the variant holds another type, so this checks the type of the default
    // as well as its value.
    EXPECT_EQ(std::get<float>(record.defaults[1].value), 1.5f);
    EXPECT_EQ(std::get<int>(record.defaults[2].value), 2);
}

TEST_F(RecordFieldTest, ContentGivesEachRecordByNameAndAbsentFieldsKeepTheirDefaults) {
    engine::SceneFileReader::ReadText(SCENE, "spots.json", scene, world.Engine());
    engine::SceneObject* enemy = scene.Find("Enemy");
    ASSERT_NE(enemy, nullptr);
    const std::vector<Spot>& spots = enemy->GetComponent<SpotList>()->spots;
    ASSERT_EQ(spots.size(), 3u);
    // The path names an object, but the field is a Ref to a Transform: the reference leads to that
    // object's own Transform.
    EXPECT_EQ(spots[0].target.Get(), &scene.Find("Enemy/Head")->GetTransform());
    EXPECT_EQ(spots[0].weight, 3.0f);
    EXPECT_EQ(spots[0].count, 5);
    EXPECT_EQ(spots[0].pose, Pose::Crouch);
    ASSERT_FALSE(spots[0].spawn.IsMissing());
    EXPECT_EQ(spots[0].spawn->Name(), "Spark");
    EXPECT_EQ(spots[1].target.Get(), &enemy->GetTransform());
    EXPECT_EQ(spots[1].weight, 1.5f);
    EXPECT_TRUE(spots[2].target.IsMissing());
    EXPECT_EQ(spots[2].count, 2);
    EXPECT_TRUE(spots[2].spawn.IsMissing());
}

TEST_F(RecordFieldTest, ABadRecordIsRefusedWithItsPath) {
    struct BadCase {
        const char* name;
        std::string spot;
        const char* path;
        const char* problem;
    };
    const std::string at = "/objects/0/components/0/spots/0";
    // Paths are relative to the record, so an empty one is the record itself. JSON Pointer writes
    // "~" as "~0" and "/" as "~1", so the key a/b~c appears as a~1b~0c.
    const BadCase cases[] = {
        {"not an object", "3", "", "expected an object of record fields"},
        {"unknown field", R"({"height": 1})", "/height", "unknown field of the record"},
        {"unknown field named with a slash and a tilde", R"({"a/b~c": 1})", "/a~1b~0c", "unknown field of the record"},
        {"below the least", R"({"weight": -1})", "/weight", "below the least allowed"},
        {"above the most", R"({"count": 6})", "/count", "above the most allowed"},
        {"wrong kind", R"({"count": "two"})", "/count", "whole number"},
        {"unknown enum name", R"({"pose": "Lie"})", "/pose", "allowed: Stand, Crouch"},
        {"dangling reference", R"({"target": "A/Ghost"})", "/target", "no object at"},
        {"unknown template", R"({"spawn": "Nope"})", "/spawn", "no template is named"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene per case, so that the emptiness check at the end speaks of this read alone; the
        // world is shared by the cases.
        engine::Scene target{"Bad"};
        try {
            engine::SceneFileReader::ReadText(SceneWithSpot(c.spot), "bad.json", target, world.Engine());
            // Not FAIL, which would return from the test and skip the remaining cases.
            ADD_FAILURE() << "read without an error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.JsonPath(), at + c.path);
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        EXPECT_TRUE(target.Objects().empty()) << "nothing half-loaded";
    }
}

TEST_F(RecordFieldTest, ATemplateCopyPointsItsRecordsIntoTheCopy) {
    engine::SceneFileReader::ReadText(SCENE, "spots.json", scene, world.Engine());
    engine::SceneObject& original = *scene.Find("Enemy");
    engine::SceneObject& copy = world.Engine().Instantiate(original);
    const std::vector<Spot>& spots = copy.GetComponent<SpotList>()->spots;
    ASSERT_EQ(spots.size(), 3u);
    // The original's Head has a Transform of its own at another address, so a reference carried
    // over unchanged would fail here.
    EXPECT_EQ(spots[0].target.Get(), &copy.ChildObject(0).GetTransform()) << "inside the copy";
    EXPECT_EQ(spots[1].target.Get(), &copy.GetTransform());
    EXPECT_EQ(spots[0].spawn.Get(), original.GetComponent<SpotList>()->spots[0].spawn.Get()) << "outside: as it was";
    EXPECT_EQ(spots[0].weight, 3.0f);
    EXPECT_EQ(spots[0].pose, Pose::Crouch);
}

TEST_F(RecordFieldTest, ARecordTravelsAsItsFieldValuesInDeclarationOrder) {
    engine::SceneObject& holder = world.CreateObject("Holder");
    auto& list = holder.AddComponent<SpotList>();
    list.spots = {Spot{&holder.GetTransform(), 4.0f, 3, Pose::Crouch, {}}};
    const engine::FieldInfo* field = engine::TypeRegistry::Find("Tests.SpotList")->FindField("spots");
    // The lists nest: the value is a FieldList with one entry per record, and that entry is again
    // a FieldList with one value per field.
    const engine::FieldValue value = field->get(list);
    const auto& records = std::get<engine::FieldList>(value.value);
    ASSERT_EQ(records.size(), 1u);
    const auto& fields = std::get<engine::FieldList>(records[0].value);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(std::get<engine::Object*>(fields[0].value), &holder.GetTransform());
    EXPECT_EQ(std::get<float>(fields[1].value), 4.0f);
    EXPECT_EQ(std::get<int>(fields[3].value), 1);

    auto& other = world.CreateObject("Other").AddComponent<SpotList>();
    // The value carries a pointer to the holder's Transform and not a path, so the other
    // component's record points at the holder rather than at its own object.
    field->set(other, value);
    ASSERT_EQ(other.spots.size(), 1u);
    EXPECT_EQ(other.spots[0].target.Get(), &holder.GetTransform());
    EXPECT_EQ(other.spots[0].count, 3);
    EXPECT_EQ(other.spots[0].pose, Pose::Crouch);
}

}  // namespace
