// The seeds of the scene-reader fuzz target are sound files that between them set every field of
// every type content can create, so that the fuzzer starts from each field kind and range. A seed
// is read where it lies: the pictures and sounds one names are found beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "ContentSamples.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"

namespace {

const std::filesystem::path SEEDS = std::filesystem::path(RIPOSTE_CONTENT_DIR) / ".." / "fuzz" / "corpus" / "scene_reader";

using TypeAndField = std::pair<std::string, std::string>;

// Every type and field an entry of a component or asset list names, by registered type name.
void CollectEntries(const nlohmann::json& list, std::set<TypeAndField>& named) {
    if (!list.is_array()) return;
    for (const nlohmann::json& entry : list) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(entry.value("type", std::string()));
        if (!type) continue;
        named.insert({type->name, ""});
        for (const auto& [key, value] : entry.items()) named.insert({type->name, key});
    }
}

void CollectObjects(const nlohmann::json& list, std::set<TypeAndField>& named) {
    if (!list.is_array()) return;
    for (const nlohmann::json& object : list) {
        CollectEntries(object.value("components", nlohmann::json()), named);
        CollectObjects(object.value("children", nlohmann::json()), named);
    }
}

TEST(FuzzSeedsTest, EverySeedReadsAndTogetherTheyNameEveryTypeAndField) {
    std::set<TypeAndField> named;
    int seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(SEEDS)) {
        ++seeds;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        {
            testing_support::TestWorld world;
            engine::Scene scene{"Seed"};
            EXPECT_EQ(content_samples::ReadOutcome(text, world.Engine(), scene, file.path().string()), "accepted") << file.path();
            engine::Layers::ResetNames();
        }
        const nlohmann::json document = nlohmann::json::parse(text);
        CollectEntries(document.value("assets", nlohmann::json()), named);
        CollectObjects(document.value("templates", nlohmann::json()), named);
        CollectObjects(document.value("objects", nlohmann::json()), named);
    }
    ASSERT_GT(seeds, 0) << SEEDS;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        // Types of the tests themselves are not linked into the fuzz target.
        if (!type->create || type->name.starts_with("Tests.")) continue;
        EXPECT_TRUE(named.contains({type->name, ""})) << "no seed in " << SEEDS << " has a " << type->name;
        for (const engine::FieldInfo& field : type->fields) {
            EXPECT_TRUE(named.contains({type->name, field.name})) << "no seed sets " << type->name << "." << field.name;
        }
    }
}

}  // namespace
