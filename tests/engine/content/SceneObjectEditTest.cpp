// What an edit of a scene file needs from the scene read from it: which entry made each object,
// and an entry for a new object that reads back as the same object.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectEntryWriter.h"
#include "engine/content/SceneFileReader.h"
#include "engine/content/SceneFileRewriter.h"
#include "engine/content/SceneObjectLocator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Covers the two directions between a scene and its file: SceneObjectLocator maps objects that
// were read back to their JSON entries, and ObjectEntryWriter turns an object made in code into an
// entry. The locator needs both the parsed text and the scene read from that same text. The
// writer's entry is checked as text and then by reading it into a second scene.
TEST(SceneObjectLocatorTest, ObjectsOfOneNameAreToldApartAndACopyIsPlacedAtItsInstance) {
    const std::string text = R"({
      "templates": [ { "name": "T", "children": [ { "name": "Inside" } ] } ],
      "objects": [
        { "name": "Twin", "children": [ { "name": "Child" }, { "name": "Child" } ] },
        { "name": "Twin" },
        { "instance": "T", "name": "Placed" }
      ] })";
    engine::Engine engine;
    engine::Scene scene("level");
    engine::SceneFileReader::ReadText(text, "level.json", scene, engine);
    // The result is keyed by object address, so two roots called "Twin" remain separate entries.
    const auto locations = engine::SceneObjectLocator::Locate(nlohmann::json::parse(text), scene);

    const std::vector<engine::SceneObject*> roots = scene.RootObjects();
    // The checks below index the roots by their place in the file, so the count has to hold first.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(locations.at(roots[0]).pointer, "/objects/0");
    // Both children are called "Child", so only their position tells them apart: child 1 belongs
    // to /children/1.
    EXPECT_EQ(locations.at(&roots[0]->ChildObject(1)).pointer, "/objects/0/children/1");
    EXPECT_EQ(locations.at(roots[1]).pointer, "/objects/1");
    // "Inside" comes from the template and has no entry under objects, so it shares the pointer of
    // the instance, /objects/2, with the copied root.
    for (const engine::SceneObject* copied : {roots[2], &roots[2]->ChildObject(0)}) {
        EXPECT_EQ(locations.at(copied).pointer, "/objects/2");
        EXPECT_EQ(locations.at(copied).instanceOf, "T");
    }
    EXPECT_EQ(locations.at(roots[0]).instanceOf, "");
}

TEST(ObjectEntryWriterTest, ANewObjectsEntryReadsBackWithItsPoseAndTheFieldsThatDifferFromTheDefaults) {
    engine::Engine engine;
    engine::Scene made("made");
    engine::SceneObject& object = made.CreateObject("Area");
    // 0.1f has no exact binary form; the entry must still say 0.1 and not the longer digits of the
    // float widened to double.
    object.GetTransform().SetLocalPosition({1.5f, -2.0f, 0.1f});
    object.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    object.AddComponent<engine::BoxCollider>().SetSize({3.0f, 1.0f, 0.25f});
    // Being disabled is the only field changed on this collider, so "enabled" is all its entry
    // holds besides the type.
    object.AddComponent<engine::SphereCollider>().SetEnabled(false);

    const nlohmann::ordered_json entry = engine::ObjectEntryWriter::EntryOf(object);
    // The defaults are left out, as an author leaves them out.
    EXPECT_EQ(
        engine::SceneFileRewriter::Inline(entry),
        R"({ "name": "Area", "position": [1.5, -2, 0.1], "scale": [2, 2, 2], "components": [)"
        R"({ "type": "Engine.Physics.BoxCollider", "size": [3, 1, 0.25] }, { "type": "Engine.Physics.SphereCollider", "enabled": false }] })");

    engine::Scene read("read");
    // The reader takes a whole scene file, so the single entry is wrapped in an objects list
    // before it is written out as text.
    engine::SceneFileReader::ReadText(nlohmann::ordered_json{{"objects", {entry}}}.dump(), "level.json", read, engine);
    const engine::SceneObject* back = read.Find("Area");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTransform().LocalPosition(), object.GetTransform().LocalPosition());
    EXPECT_EQ(back->GetTransform().LocalScale(), object.GetTransform().LocalScale());
    // Checked before the size is read through it, since GetComponent gives a pointer that may be
    // null.
    ASSERT_NE(back->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(back->GetComponent<engine::BoxCollider>()->Size(), engine::Vec3(3.0f, 1.0f, 0.25f));
    ASSERT_NE(back->GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_FALSE(back->GetComponent<engine::SphereCollider>()->Enabled());
}

}  // namespace
