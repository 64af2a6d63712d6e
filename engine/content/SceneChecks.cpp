/*
 * Checks a finished scene by flattening its object trees into one list of components and testing
 * each against its registered type. The first required reference left empty, or required type that
 * no component meets, throws ContentError. The scene isn't changed, but its fields must have been
 * applied before Run, or references still waiting would count as missing.
 */
#include "engine/content/SceneChecks.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentText.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// The pointers stay owned by their objects, so the list holds only while no component is removed.
void Collect(SceneObject& object, std::vector<Component*>& out) {
    for (const auto& component : object.Components()) out.push_back(component.get());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.ChildObject(i), out);
}

// A value of another kind gives a null `object` and counts as unset, so `required` suits reference
// fields alone.
bool IsSet(const FieldValue& value) {
    const Object* const* object = std::get_if<Object*>(&value.value);
    return object && *object;
}

std::string ObjectPath(const SceneObject& object) {
    const SceneObject* parent = object.ParentObject();
    return parent ? ObjectPath(*parent) + "/" + object.Name() : object.Name();
}

}  // namespace

std::vector<Component*> SceneChecks::Components(const Scene& scene) {
    std::vector<Component*> components;
    for (SceneObject* root : scene.RootObjects()) Collect(*root, components);
    return components;
}

void SceneChecks::Run(const Scene& scene, const std::string& file, const PathOf& pathOf) {
    using content_text::Quote;
    const std::vector<Component*> components = Components(scene);
    std::unordered_map<std::type_index, bool> met;  // by required type, looked up once
    for (const Component* component : components) {
        // typeid of the dereferenced pointer gives the component's actual class; classes that
        // aren't registered are skipped.
        const TypeInfo* type = TypeRegistry::Find(typeid(*component));
        if (!type) continue;
        for (const FieldInfo& field : type->fields) {
            if (field.required && !IsSet(field.get(*component))) {
                throw ContentError(file, pathOf(*component),
                                   type->name + " on " + Quote(ObjectPath(component->GetSceneObject())) + " needs its field " +
                                       Quote(field.name) + " set");
            }
        }
        for (const SceneRequirement& requirement : type->sceneRequirements) {
            // try_emplace adds an entry just the first time a type is asked for, so the scan below
            // runs once per required type and later components reuse its answer. The asking
            // component is scanned too.
            auto [known, added] = met.try_emplace(requirement.type, false);
            if (added) {
                for (const Component* other : components) known->second = known->second || requirement.isMet(*other);
            }
            if (!known->second) {
                throw ContentError(file, pathOf(*component),
                                   type->name + " on " + Quote(ObjectPath(component->GetSceneObject())) + " needs a " +
                                       TypeRegistry::NameOf(requirement.type) + " in the scene");
            }
        }
    }
}

}  // namespace engine
