/*
 * Walks a scene object and its children depth first and builds one JSON entry for each. Name and
 * position are written every time, the rest only where it differs from the default; for a
 * component's fields, the default is read from a newly created component of the same type. A
 * reference that HoldsReference finds ends the whole walk with an exception, because FieldJson
 * would write it as null.
 */
#include "engine/content/ObjectEntryWriter.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/content/FieldJson.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

bool IsReference(FieldKind kind) { return kind == FieldKind::ObjectRef || kind == FieldKind::TemplateRef || kind == FieldKind::AssetRef; }

bool HoldsReference(const FieldInfo& field, const FieldValue& value) {
    if (IsReference(field.kind)) return std::get<Object*>(value.value) != nullptr;
    // A list counts as soon as it has an item, even a null one.
    if (field.kind == FieldKind::List && IsReference(field.elementKind)) return !std::get<FieldList>(value.value).empty();
    return false;
}

// A pose value: the rounding noise of a world-to-local conversion (1e-8 for 0) is written as 0.
Json PoseOf(Vec3 v) {
    // 3e-8 and -0 both become 0, while 0.001 stays. Only what is written changes, not the object.
    auto clean = [](float x) { return std::fabs(x) < 1e-6f ? 0.0f : x; };
    return Json::array({FieldJson::Number(clean(v.x)), FieldJson::Number(clean(v.y)), FieldJson::Number(clean(v.z))});
}

Json ComponentOf(const Component& component) {
    const TypeInfo* type = TypeRegistry::Find(typeid(component));
    // Without `create` there is no default component to compare with below.
    if (!type || !type->create)
        throw std::logic_error("a component of a type content can't create: " + TypeRegistry::NameOf(typeid(component)));
    Json entry;
    entry["type"] = type->name;
    if (!component.Enabled()) entry["enabled"] = false;
    const std::unique_ptr<Object> fresh = type->create();
    for (const FieldInfo& field : type->fields) {
        const FieldValue value = field.get(component);
        if (HoldsReference(field, value)) throw std::logic_error(type->name + "." + field.name + " refers to an object");
        Json written = FieldJson::Of(field, field.kind, value);
        // The JSON forms are compared, not the values. With a default of 2, a field at 2 is left
        // out and one at 2.5 is written; a null reference is null on both sides and is left out.
        if (written != FieldJson::Of(field, field.kind, field.get(*fresh))) entry[field.name] = std::move(written);
    }
    return entry;
}

}  // namespace

Json ObjectEntryWriter::EntryOf(const SceneObject& object) {
    Json entry;
    entry["name"] = object.Name();
    if (!object.ActiveSelf()) entry["active"] = false;
    // Written as a number, which LayerNameTable::Resolve takes without the file having to name the
    // layer.
    if (object.Layer() != 0) entry["layer"] = object.Layer();
    const Transform& transform = object.GetTransform();
    entry["position"] = PoseOf(transform.LocalPosition());
    if (transform.LocalEulerAngles() != Vec3::Zero()) entry["rotation"] = PoseOf(transform.LocalEulerAngles());
    if (transform.LocalScale() != Vec3::One()) entry["scale"] = PoseOf(transform.LocalScale());
    Json components = Json::array();
    for (const auto& component : object.Components()) {
        // The transform is among the components, but its pose is already written above.
        if (component.get() != &transform) components.push_back(ComponentOf(*component));
    }
    if (!components.empty()) entry["components"] = std::move(components);
    if (object.ChildCount() > 0) {
        Json children = Json::array();
        // Children keep their order, and their poses are local, so they stay relative to this
        // object.
        for (std::size_t i = 0; i < object.ChildCount(); ++i) children.push_back(EntryOf(object.ChildObject(i)));
        entry["children"] = std::move(children);
    }
    return entry;
}

}  // namespace engine
