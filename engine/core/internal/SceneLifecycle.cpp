#include "engine/core/internal/SceneLifecycle.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Transform.h"
#include "engine/core/internal/HookCaller.h"

namespace engine {

Component& SceneLifecycle::AddComponent(SceneObject& object, std::unique_ptr<Component> component, RepeatingHookSet hooks) {
    RIPOSTE_ASSERT(component != nullptr, "a null component was added");
    Component& ref = *component;
    ref._sceneObject = &object;
    object._components.push_back(std::move(component));
    ComponentAdded(object.GetScene(), ref, hooks);
    return ref;
}

void SceneLifecycle::ComponentAdded(Scene& scene, Component& component, RepeatingHookSet hooks) {
    if (dynamic_cast<Transform*>(&component)) return;  // transforms have no hooks to run
    scene._components.push_back(&component);
    for (unsigned h = 0; h < static_cast<unsigned>(RepeatingHook::Count); ++h) {
        if (hooks & HookBit(static_cast<RepeatingHook>(h))) scene._receivers[h].push_back(&component);
    }
    for (auto& index : scene._indexes) {
        if (index->filter(component)) index->members.push_back(&component);
    }
    if (scene._live && !IsSuspended(scene) && component.GetSceneObject().ActiveInHierarchy()) {
        ActivateComponent(scene, component);
    }
}

void SceneLifecycle::RunRepeatingHook(Scene& scene, RepeatingHook hook, void (*call)(Component&)) {
    const std::vector<Component*>& receivers = scene._receivers[static_cast<unsigned>(hook)];
    // By index over the count at the start: components added meanwhile wait for their start.
    const std::size_t count = receivers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = receivers[i];
        if (!c->_started || c->IsMarkedForDestruction() || !c->IsActiveAndEnabled()) continue;
        call(*c);
    }
}

const std::vector<Component*>& SceneLifecycle::ComponentsMatching(Scene& scene, bool (*filter)(const Component&)) {
    for (const auto& index : scene._indexes) {
        if (index->filter == filter) return index->members;
    }
    auto index = std::make_unique<Scene::ComponentIndex>();
    index->filter = filter;
    for (Component* c : scene._components) {
        if (filter(*c)) index->members.push_back(c);
    }
    scene._indexes.push_back(std::move(index));
    return scene._indexes.back()->members;
}

void SceneLifecycle::ActivateComponent(Scene& scene, Component& component) {
    if (component.IsMarkedForDestruction() || component._destroyed) return;
    // Nothing wakes up on an object that is going, or in a scene being unloaded: a component that
    // never ran OnCreate needs no OnDestroy, so removal hooks can't keep adding work.
    if (scene._tearingDown || component.GetSceneObject().IsMarkedForDestruction()) return;
    HookCaller::Create(component);
    // OnCreate may have destroyed the component (a duplicate singleton) or deactivated the object.
    if (component.IsMarkedForDestruction() || !component.GetSceneObject().ActiveInHierarchy()) return;
    if (component._enabled && !component._enableCalled) {
        HookCaller::Enable(component);
        if (!component._started) QueueStart(scene, component);
    }
}

void SceneLifecycle::ActivateSubtree(Scene& scene, SceneObject& root) {
    if (!scene._live || IsSuspended(scene) || !root.ActiveInHierarchy()) return;
    std::vector<SceneObject*> objects;
    root.CollectSubtree(objects);
    for (SceneObject* object : objects) {
        if (!object->ActiveInHierarchy()) continue;
        for (std::size_t i = 1; i < object->_components.size(); ++i) ActivateComponent(scene, *object->_components[i]);
    }
}

void SceneLifecycle::DeactivateComponent(Component& component) {
    if (component._enableCalled) HookCaller::Disable(component);
    component.StopAllRoutines();
}

void SceneLifecycle::QueueStart(Scene& scene, Component& component) {
    if (component._startQueued) return;
    component._startQueued = true;
    scene._pendingStart.push_back({&component, component.Handle()});
}

void SceneLifecycle::RunPendingStarts(Scene& scene) {
    // Starting one component may create others; they start in the same pass, before their first frame.
    while (!scene._pendingStart.empty()) {
        std::vector<Scene::PendingStart> batch;
        batch.swap(scene._pendingStart);
        for (const Scene::PendingStart& entry : batch) {
            if (!ObjectRegistry::IsAlive(entry.handle)) continue;
            Component& c = *entry.component;
            c._startQueued = false;
            if (c._started || c.IsMarkedForDestruction() || !c.IsActiveAndEnabled()) continue;
            HookCaller::Start(c);
        }
    }
}

void SceneLifecycle::RemoveDestroyed(Scene& scene) {
    while (!scene._pendingRemoval.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(scene._pendingRemoval);
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        std::unordered_set<const Component*> seen;
        auto addComponent = [&](Component* c) {
            if (seen.insert(c).second) components.push_back(c);
        };
        for (ObjectHandle handle : batch) {
            Object* object = ObjectRegistry::Lookup(handle);
            if (!object) continue;
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
                objects.push_back(sceneObject);
                for (auto& c : sceneObject->_components) {
                    c->MarkForDestruction();
                    addComponent(c.get());
                }
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                addComponent(component);
            }
        }
        // Every hook runs before anything is freed, so that a late unsubscription from an object
        // torn down in the same pass still reaches valid memory.
        if (scene._live) {
            for (Component* c : components) {
                if (c->_enableCalled) HookCaller::Disable(*c);
                c->StopAllRoutines();
            }
            for (Component* c : components) {
                if (c->_created && !c->_destroyed) HookCaller::Destroy(*c);
            }
        }
        for (SceneObject* object : objects) {
            // Components the hooks added to a dying object go with it (they ran no hooks).
            for (auto& c : object->_components) {
                c->MarkForDestruction();
                addComponent(c.get());
            }
        }
        for (Component* c : components) {
            c->StopAllRoutines();
            if (scene._componentRemoved) scene._componentRemoved(*c);
        }
        if (scene._objectDestroyed && scene._live && !scene._tearingDown) {
            for (SceneObject* object : objects) {
                // A child goes with its parent: only the object the caller destroyed is told.
                const SceneObject* parent = object->ParentObject();
                if (!parent || !parent->IsMarkedForDestruction()) scene._objectDestroyed(*object);
            }
        }
        FreeMarked(scene, objects, components);
    }
}

void SceneLifecycle::FreeMarked(Scene& scene, const std::vector<SceneObject*>& objects, const std::vector<Component*>& components) {
    // Only this batch: anything a hook destroyed meanwhile gets its own hooks in the next batch.
    const std::unordered_set<const Component*> doomedComponents(components.begin(), components.end());
    const std::unordered_set<const SceneObject*> doomedObjects(objects.begin(), objects.end());
    const auto doomed = [&](const Component* c) { return doomedComponents.contains(c); };
    std::erase_if(scene._components, doomed);
    for (auto& receivers : scene._receivers) std::erase_if(receivers, doomed);
    for (auto& index : scene._indexes) std::erase_if(index->members, doomed);
    std::erase_if(scene._pendingStart, [&](const Scene::PendingStart& p) {
        return !ObjectRegistry::IsAlive(p.handle) || doomedComponents.contains(p.component);
    });
    // Single components first (their objects stay).
    for (Component* c : components) {
        SceneObject& owner = c->GetSceneObject();
        if (doomedObjects.contains(&owner)) continue;
        std::erase_if(owner._components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Detach destroyed objects from surviving parents.
    for (SceneObject* object : objects) {
        Transform& t = object->GetTransform();
        if (t._parent && !doomedObjects.contains(&t._parent->GetSceneObject())) std::erase(t._parent->_children, &t);
        t._parent = nullptr;
        for (Transform* child : t._children) {
            if (doomedObjects.contains(&child->GetSceneObject())) continue;
            // A survivor now stands on its own: its world pose has changed, and whatever keeps
            // a copy of it (its world pose, the physics) must see that.
            child->_parent = nullptr;
            child->Touch();
        }
        t._children.clear();
    }
    std::erase_if(scene._objects, [&](const std::unique_ptr<SceneObject>& o) { return doomedObjects.contains(o.get()); });
}

void SceneLifecycle::Release(Scene& scene) {
    // Children are freed with the vector; nothing may reach back into a freed parent.
    for (auto& object : scene._objects) object->GetTransform()._children.clear();
    scene._components.clear();
    for (auto& receivers : scene._receivers) receivers.clear();
    scene._indexes.clear();
    scene._objects.clear();
}

void SceneLifecycle::AdoptObjects(Scene& to, Scene& from) {
    RIPOSTE_ASSERT(!to._live && !from._live, "objects move only between scenes that are not live");
    for (auto& object : from._objects) {
        object->_scene = &to;
        to._objects.push_back(std::move(object));
    }
    for (Component* c : from._components) {
        to._components.push_back(c);
        for (auto& index : to._indexes) {
            if (index->filter(*c)) index->members.push_back(c);
        }
    }
    for (unsigned h = 0; h < static_cast<unsigned>(RepeatingHook::Count); ++h) {
        to._receivers[h].insert(to._receivers[h].end(), from._receivers[h].begin(), from._receivers[h].end());
        from._receivers[h].clear();
    }
    from._objects.clear();
    from._components.clear();
    from._indexes.clear();
}

void SceneLifecycle::Teardown(Scene& scene) {
    scene._tearingDown = true;
    // Objects that the teardown's hooks create are taken in the next round; they run no hooks.
    while (!scene._objects.empty()) {
        for (auto& object : scene._objects) {
            object->MarkForDestruction();
            scene._pendingRemoval.push_back(object->Handle());
        }
        RemoveDestroyed(scene);
    }
    scene._tearingDown = false;
    scene._live = false;
}

}  // namespace engine
