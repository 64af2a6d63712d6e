/*
 * Flattens the scene into one list of components and walks it once, looking for unset required
 * fields and for required types that nothing in the scene provides. The same list serves as the
 * components judged and as the candidates that may meet a requirement. Faults are added to the
 * caller's ReadFaults, so one fault does not end the walk.
 */
#include "engine/content/SceneChecks.h"

#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentText.h"
#include "engine/content/ReadFaults.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

void Collect(SceneObject& object, std::vector<Component*>& out) {
    for (const auto& component : object.Components()) out.push_back(component.get());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.ChildObject(i), out);
}

// Only a non-null Object* counts as set; a value of another kind reads as unset.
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

void SceneChecks::Run(const Scene& scene, const std::string& file, const PathOf& pathOf, const Gaps& gaps, ReadFaults& faults) {
    using content_text::Quote;
    const std::vector<Component*> components = Components(scene);
    std::unordered_map<std::type_index, bool> met;  // by required type, looked up once
    std::unordered_set<std::type_index> missed;     // said once, at the first component that needs it
    for (const Component* component : components) {
        const TypeInfo* type = TypeRegistry::Find(typeid(*component));
        if (!type) continue;
        // An empty function means no component is excused.
        const bool judgeFields = !gaps.fieldsRefused || !gaps.fieldsRefused(*component);
        for (const FieldInfo& field : type->fields) {
            if (judgeFields && field.required && !IsSet(field.get(*component))) {
                faults.Add(ContentError(file, pathOf(*component),
                                        type->name + " on " + Quote(ObjectPath(component->GetSceneObject())) + " needs its field " +
                                            Quote(field.name) + " set"));
            }
        }
        // Placed after the field loop: missing parts excuse absent managers, not unset fields.
        if (gaps.partsMissing) continue;
        for (const SceneRequirement& requirement : type->sceneRequirements) {
            // The entry is new only at the first component that needs the type, so the scan below
            // runs once per type.
            auto [known, added] = met.try_emplace(requirement.type, false);
            if (added) {
                for (const Component* other : components) known->second = known->second || requirement.isMet(*other);
            }
            // The insert runs only for an unmet type: when three components need the same absent
            // manager, the first is reported and the other two are passed over.
            if (!known->second && missed.insert(requirement.type).second) {
                faults.Add(ContentError(file, pathOf(*component),
                                        type->name + " on " + Quote(ObjectPath(component->GetSceneObject())) + " needs a " +
                                            TypeRegistry::NameOf(requirement.type) + " in the scene"));
            }
        }
    }
}

}  // namespace engine
