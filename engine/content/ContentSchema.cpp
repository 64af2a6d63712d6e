#include "engine/content/ContentSchema.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentText.h"
#include "engine/content/FieldJson.h"
#include "engine/content/StrictJson.h"
#include "engine/core/Assert.h"
#include "engine/core/FieldRecord.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Ordered, so that a type's fields come in the order it declares them.
using Json = nlohmann::ordered_json;

// The definitions of the registered types are named "component:Ingame.Aim", "override:Ingame.Aim"
// and "asset:PlayerData"; the shapes around them have plain names that hold no colon.
std::string DefName(const char* role, const std::string& typeName) { return std::string(role) + ":" + typeName; }

Json DefRef(const std::string& def) { return {{"$ref", "#/$defs" + content_text::PointerStep(def)}}; }

Json ArrayOf(Json items) { return {{"type", "array"}, {"items", std::move(items)}}; }

Json Text() { return {{"type", "string"}}; }

constexpr double FLOAT_MAX = static_cast<double>(std::numeric_limits<float>::max());

// A limit as written in content: a whole number without a fraction ("0", not "0.0").
Json Bound(double limit) {
    // Within 2^53 the conversion is exact (and defined).
    if (std::fabs(limit) < 9007199254740992.0 && limit == std::floor(limit)) return static_cast<long long>(limit);
    return limit;
}

// The names a file may give the type: its own, and every shorter one (after a dot) that the
// registry's lookup takes for this type alone.
std::vector<std::string> NamesOf(const TypeInfo& type) {
    std::vector<std::string> names{type.name};
    for (std::size_t dot = type.name.find('.'); dot != std::string::npos; dot = type.name.find('.', dot + 1)) {
        const std::string shorter = type.name.substr(dot + 1);
        const TypeInfo* found = TypeRegistry::Find(shorter);
        if (found && found->type == type.type) names.push_back(shorter);
    }
    return names;
}

std::string ReferenceDescription(const FieldInfo& field, FieldKind kind) {
    switch (kind) {
        case FieldKind::ObjectRef: {
            const std::string path = "the path of an object from a root of its scene or template (\"Player/Body\")";
            // Every object is a scene object and has a transform: only a component narrows it.
            if (field.referencedType == typeid(SceneObject) || field.referencedType == typeid(Transform))
                return path + ", or null for none";
            return path + ", whose " + TypeRegistry::NameOf(field.referencedType) + " is meant, or null for none";
        }
        case FieldKind::TemplateRef: return "the name of a template, or null for none";
        case FieldKind::AssetRef:
            return "the name of a data asset of type " + TypeRegistry::NameOf(field.referencedType) + ", or null for none";
        default: return "";
    }
}

Json FieldSchema(const FieldInfo& field, FieldKind kind);

Json RecordSchema(const RecordInfo& record) {
    Json properties = Json::object();
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const FieldInfo& member = record.fields[i];
        Json schema = FieldSchema(member, member.kind);
        if (i < record.defaults.size()) schema["default"] = FieldJson::Of(member, member.kind, record.defaults[i]);
        properties[member.name] = std::move(schema);
    }
    return {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
}

// The value of one field (or of one element of a list field: the range and the enum's names are
// the list's), as the reader takes it.
Json FieldSchema(const FieldInfo& field, FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return {{"type", "boolean"}};
        case FieldKind::Int:
            return {{"type", "integer"},
                    {"minimum", Bound(std::max(static_cast<double>(INT_MIN), field.min.value_or(INT_MIN)))},
                    {"maximum", Bound(std::min(static_cast<double>(INT_MAX), field.max.value_or(INT_MAX)))}};
        case FieldKind::Float:
            return {{"type", "number"},
                    {"minimum", Bound(std::max(-FLOAT_MAX, field.min.value_or(-FLOAT_MAX)))},
                    {"maximum", Bound(std::min(FLOAT_MAX, field.max.value_or(FLOAT_MAX)))}};
        case FieldKind::String: return Text();
        case FieldKind::Vec2: return DefRef("vector2");
        case FieldKind::Vec3: return DefRef("vector3");
        case FieldKind::Color: return DefRef("colour");
        case FieldKind::Enum: {
            if (field.enumNames.empty()) return DefRef("whole");
            const auto last = static_cast<long long>(field.enumNames.size()) - 1;
            return {{"anyOf", Json::array({{{"enum", field.enumNames}}, {{"type", "integer"}, {"minimum", 0}, {"maximum", last}}})}};
        }
        case FieldKind::ObjectRef:
        case FieldKind::TemplateRef:
        case FieldKind::AssetRef: return {{"type", Json::array({"string", "null"})}, {"description", ReferenceDescription(field, kind)}};
        case FieldKind::List: return ArrayOf(FieldSchema(field, field.elementKind));
        case FieldKind::Record:
            RIPOSTE_ASSERT(field.record != nullptr, "a record field without its record's description");
            return RecordSchema(*field.record);
    }
    return Json::object();
}

// One entry of a component list, of an override list or of an asset list, of one type: its
// own entries first ("type", "enabled", ...), then every authored field with its default.
Json TypeEntry(const TypeInfo& type, const Json& ownEntries, const std::vector<std::string>& required) {
    Json properties = {{"type", {{"enum", NamesOf(type)}}}};
    for (const auto& [key, value] : ownEntries.items()) properties[key] = value;
    const std::unique_ptr<Object> fresh = type.create();
    for (const FieldInfo& field : type.fields) {
        Json schema = FieldSchema(field, field.kind);
        schema["default"] = FieldJson::Of(field, field.kind, field.get(*fresh));
        properties[field.name] = std::move(schema);
    }
    return {{"type", "object"},
            {"description", std::string(type.isComponent ? "component " : "data asset ") + type.name},
            {"properties", std::move(properties)},
            {"required", required},
            {"additionalProperties", false}};
}

// An entry of one of several types, told apart by its "type": every name is offered, and the
// entry is held to the definition of the type it names.
Json ByType(const std::vector<const TypeInfo*>& types, const char* role, const std::string& what) {
    Json names = Json::array();
    Json cases = Json::array();
    for (const TypeInfo* type : types) {
        const std::vector<std::string> ofType = NamesOf(*type);
        for (const std::string& name : ofType) names.push_back(name);
        cases.push_back({{"if", {{"properties", {{"type", {{"enum", ofType}}}}}, {"required", {"type"}}}},
                         {"then", DefRef(DefName(role, type->name))}});
    }
    return {{"type", "object"},
            {"description", what},
            {"properties", {{"type", {{"enum", std::move(names)}}}}},
            {"required", {"type"}},
            {"allOf", std::move(cases)}};
}

Json LayerNames() {
    Json numbers = Json::array();
    Json engineNames = Json::object();
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        numbers.push_back(std::to_string(layer));
        // The engine's layers keep their names: a file may restate them, not rename them.
        if (!Layers::EngineName(layer).empty()) engineNames[std::to_string(layer)] = {{"const", Layers::EngineName(layer)}};
    }
    return {{"type", "object"},
            {"description", "names of free layers by number, \"8\": \"Ignore Collision With Player\""},
            {"propertyNames", {{"enum", std::move(numbers)}}},
            {"properties", std::move(engineNames)},
            {"additionalProperties", {{"type", "string"}, {"minLength", 1}}}};
}

// The entries an object and an instance share.
Json Placement() {
    return {{"name", Text()},
            {"active", {{"type", "boolean"}}},
            {"layer",
             {{"anyOf", Json::array({{{"type", "integer"}, {"minimum", 0}, {"maximum", Layers::COUNT - 1}},
                                     {{"type", "string"}, {"minLength", 1}}})},
              {"description", "a layer's number, or a name that the engine or the same file gives"}}},
            {"position", DefRef("vector3")},
            {"rotation", DefRef("vector3")},
            {"scale", DefRef("vector3")}};
}

// An object written out, whose children are `child` entries.
Json PlainObject(const std::string& child) {
    Json properties = Placement();
    properties["components"] = ArrayOf(DefRef("component"));
    properties["children"] = ArrayOf(DefRef(child));
    return {{"type", "object"}, {"properties", std::move(properties)}, {"required", {"name"}}, {"additionalProperties", false}};
}

Json Instance() {
    Json properties = {{"instance", {{"type", "string"}, {"description", "the name of the template this object is a copy of"}}}};
    const Json placement = Placement();
    for (const auto& [key, value] : placement.items()) properties[key] = value;
    properties["overrides"] = ArrayOf(DefRef("override"));
    return {{"type", "object"}, {"properties", std::move(properties)}, {"required", {"instance"}}, {"additionalProperties", false}};
}

Json SceneFile() {
    return {{"type", "object"},
            {"description", "a scene, or a shared file of templates, data assets and sounds (which places no objects)"},
            {"properties",
             {{StrictJson::SCHEMA_KEY, Text()},
              {"layers", DefRef("layers")},
              {"assets", ArrayOf(DefRef("asset"))},
              {"templates", ArrayOf(DefRef("templateObject"))},
              {"objects", ArrayOf(DefRef("sceneObject"))}}},
            {"additionalProperties", false}};
}

Json BuildFile() {
    return {{"type", "object"},
            {"description", "build.json: the scenes in build order, and the renderer settings"},
            {"properties",
             {{StrictJson::SCHEMA_KEY, Text()},
              {"scenes",
               {{"type", "array"},
                {"items", Text()},
                {"minItems", 1},
                {"description", "the scene files, relative to the content folder; the first is the launch scene"}}},
              {"renderer",
               {{"type", Json::array({"string", "null"})}, {"description", "the name of the Engine.Render.RendererSettings data asset"}}}}},
            {"required", {"scenes"}},
            {"additionalProperties", false}};
}

Json ValueKinds() {
    const Json number = {{"type", "number"}, {"minimum", -FLOAT_MAX}, {"maximum", FLOAT_MAX}};
    const Json channel = {{"type", "number"}, {"minimum", 0}, {"maximum", 1}};
    auto vector = [&](int size) { return Json{{"type", "array"}, {"items", number}, {"minItems", size}, {"maxItems", size}}; };
    // Lengths as well as patterns: a pattern's "$" may match before a final line break.
    auto hex = [](int digits) {
        return Json{{"type", "string"},
                    {"minLength", digits + 1},
                    {"maxLength", digits + 1},
                    {"pattern", "^#[0-9a-fA-F]{" + std::to_string(digits) + "}$"}};
    };
    return {{"vector2", vector(2)},
            {"vector3", vector(3)},
            {"colour",
             {{"description", "[r, g, b] or [r, g, b, a] with channels in 0..1, or \"#rrggbb\" or \"#rrggbbaa\""},
              {"anyOf", Json::array({{{"type", "array"}, {"items", channel}, {"minItems", 3}, {"maxItems", 4}}, hex(6), hex(8)})}}},
            {"whole", {{"type", "integer"}, {"minimum", INT_MIN}, {"maximum", INT_MAX}}}};
}

}  // namespace

ContentSchema::Made ContentSchema::Make() {
    std::vector<const TypeInfo*> components;
    std::vector<const TypeInfo*> assets;
    Made made;
    for (const TypeInfo* type : TypeRegistry::All()) {
        // A type without a way to make one (an abstract base) is refused by the reader.
        if (!type->create) continue;
        (type->isComponent ? components : assets).push_back(type);
        ++made.types;
        made.fields += static_cast<int>(type->fields.size());
    }
    auto byName = [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; };
    std::sort(components.begin(), components.end(), byName);
    std::sort(assets.begin(), assets.end(), byName);

    Json defs = Json::object();
    defs["buildFile"] = BuildFile();
    defs["sceneFile"] = SceneFile();
    defs["layers"] = LayerNames();
    defs["sceneObject"] = {
        {"if", {{"type", "object"}, {"required", {"instance"}}}}, {"then", DefRef("instance")}, {"else", DefRef("object")}};
    defs["object"] = PlainObject("sceneObject");
    // Templates are built of objects, not of other templates.
    defs["templateObject"] = PlainObject("templateObject");
    defs["instance"] = Instance();
    defs["component"] = ByType(components, "component", "a component: its type, whether it is enabled, and its fields");
    defs["override"] = ByType(components, "override",
                              "fields of a component of the instance's copy: the first of its type on the object at the path "
                              "\"object\" below the copy's root (the root itself without it)");
    defs["asset"] = ByType(assets, "asset", "a data asset: its type, its name and its fields");
    const Json valueKinds = ValueKinds();
    for (const auto& [key, value] : valueKinds.items()) defs[key] = value;

    const Json componentEntries = {{"enabled", {{"type", "boolean"}}}};
    const Json overrideEntries = {{"object", {{"type", "string"}, {"description", "the path of the object below the instance's root"}}},
                                  {"enabled", {{"type", "boolean"}}}};
    const Json assetEntries = {{"name", Text()}};
    for (const TypeInfo* type : components) {
        defs[DefName("component", type->name)] = TypeEntry(*type, componentEntries, {"type"});
        defs[DefName("override", type->name)] = TypeEntry(*type, overrideEntries, {"type"});
    }
    for (const TypeInfo* type : assets) defs[DefName("asset", type->name)] = TypeEntry(*type, assetEntries, {"type", "name"});

    Json schema = {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                   {"title", "Riposte content"},
                   {"description",
                    "A file of the content folder: build.json (it has \"scenes\"), or a scene, template, "
                    "data asset or sound file. Made by riposte-content schema from the registered types."},
                   // build.json is told apart by its list of scenes, which no scene file has.
                   {"if", {{"type", "object"}, {"required", {"scenes"}}}},
                   {"then", DefRef("buildFile")},
                   {"else", DefRef("sceneFile")},
                   {"$defs", std::move(defs)}};
    made.text = schema.dump(2) + "\n";
    return made;
}

}  // namespace engine
