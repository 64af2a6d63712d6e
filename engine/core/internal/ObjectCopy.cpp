/*
 * Copies an object hierarchy in two passes. The first creates each object and its components and
 * records which copy stands for which original. The second reads each authored field from the
 * source, redirects references through that record and writes the value to the copy. Components
 * whose type can't be created through the registry are logged and left out.
 */
#include "engine/core/internal/ObjectCopy.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/SceneLifecycle.h"

namespace engine {

namespace {

// Lists are handled item by item, to any depth. A reference with no entry in the map, null
// included, comes back unchanged.
FieldValue RemapReferences(FieldValue value, const std::unordered_map<const Object*, Object*>& copies) {
    if (Object** object = std::get_if<Object*>(&value.value)) {
        if (auto it = copies.find(*object); it != copies.end()) *object = it->second;
    } else if (FieldList* list = std::get_if<FieldList>(&value.value)) {
        for (FieldValue& item : *list) item = RemapReferences(std::move(item), copies);
    }
    return value;
}

// Parents come before their children, which Into relies on when it looks up a copied parent.
void CollectSubtree(const SceneObject& root, std::vector<const SceneObject*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectSubtree(root.ChildObject(i), out);
}

}  // namespace

SceneObject& ObjectCopy::Into(Scene& scene, const SceneObject& original, Transform* parent) {
    std::vector<const SceneObject*> sources;
    CollectSubtree(original, sources);

    // References inside the copied hierarchy point into the copy; everything else stays as it is.
    std::unordered_map<const Object*, Object*> copies;
    struct CopiedComponent {
        const Component* source;
        Component* copy;
        const TypeInfo* type;
    };
    std::vector<CopiedComponent> componentPairs;

    SceneObject* root = nullptr;
    for (const SceneObject* source : sources) {
        // The original's own parent is not in the map, so the root takes the given parent; for the
        // others at() finds the copy made earlier in this loop.
        Transform* copyParent =
            source == &original ? parent : &static_cast<SceneObject*>(copies.at(source->ParentObject()))->GetTransform();
        SceneObject& copy = scene.CreateObject(source->Name(), nullptr);
        copy.SetActive(source->ActiveSelf());
        copy.SetLayer(source->Layer());
        const Transform& st = source->GetTransform();
        Transform& ct = copy.GetTransform();
        ct.SetLocalPosition(st.LocalPosition());
        ct.SetLocalRotation(st.LocalRotation());
        ct.SetLocalScale(st.LocalScale());
        if (copyParent) ct.SetParent(copyParent, false);
        copies[source] = &copy;
        // Transforms get no entry in componentPairs, but references to them must still be
        // redirected.
        copies[&st] = &ct;
        if (!root) root = &copy;
        for (const auto& component : source->Components()) {
            if (component.get() == &st || component->IsMarkedForDestruction()) continue;
            const Component& sourceComponent = *component;
            // Through a reference to a polymorphic object, typeid gives the actual derived type.
            const TypeInfo* info = TypeRegistry::Find(typeid(sourceComponent));
            if (!info || !info->create) {
                Log::Error("Component " + component->TypeName() + " on '" + source->Name() +
                           "' can't be copied: its type declares no authored fields");
                continue;
            }
            std::unique_ptr<Object> made = info->create();
            // The cast holds because the registry entry was found by the type of an existing
            // component. Ownership passes through the raw pointer to the new unique_ptr.
            auto* fresh = static_cast<Component*>(made.release());
            // The fields still hold their defaults here; in a live scene that is not suspended,
            // this call could run OnCreate before they are filled.
            SceneLifecycle::AddComponent(copy, std::unique_ptr<Component>(fresh), info->repeatingHooks);
            fresh->SetEnabled(component->Enabled());
            copies[component.get()] = fresh;
            componentPairs.push_back({component.get(), fresh, info});
        }
    }
    // Waits until every copy exists, since a field of the first child may refer to the second,
    // which has no entry in the map until later.
    for (const auto& [source, copy, info] : componentPairs) {
        for (const FieldInfo& field : info->fields) field.set(*copy, RemapReferences(field.get(*source), copies));
    }
    return *root;
}

}  // namespace engine
