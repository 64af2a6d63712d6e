#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    // Children are freed with the vector; nothing may reach back into a freed parent.
    for (auto& object : _objects) object->GetTransform()._children.clear();
    _components.clear();
    for (auto& receivers : _receivers) receivers.clear();
    _objects.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *_objects.back();
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : _objects) {
        if (!object->GetTransform().Parent() && !object->IsMarkedForDestruction()) roots.push_back(object.get());
    }
    return roots;
}

SceneObject* Scene::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (SceneObject* root : RootObjects()) {
        if (root->Name() != head) continue;
        if (slash == std::string::npos) return root;
        if (Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return &found->GetSceneObject();
    }
    return nullptr;
}

void Scene::OnComponentAdded(Component& component) {
    if (dynamic_cast<Transform*>(&component)) return;  // transforms have no hooks to run
    _components.push_back(&component);
    for (auto& receivers : _receivers) receivers.push_back(&component);
    if (_live && !IsLifecycleSuspended() && component.GetSceneObject().ActiveInHierarchy()) ActivateComponent(component);
}

void Scene::RunRepeatingHook(RepeatingHook hook, void (*call)(Component&)) {
    std::vector<Component*>& receivers = _receivers[static_cast<unsigned>(hook)];
    // By index over the count at the start: components added meanwhile wait for their start.
    const std::size_t count = receivers.size();
    bool dropped = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = receivers[i];
        if (!c->_started || c->IsMarkedForDestruction() || !c->IsActiveAndEnabled()) continue;
        call(*c);
        dropped = dropped || !HookCaller::Uses(*c, hook);
    }
    if (dropped) std::erase_if(receivers, [hook](const Component* c) { return !HookCaller::Uses(*c, hook); });
}

void Scene::ActivateComponent(Component& component) {
    if (component.IsMarkedForDestruction() || component._destroyed) return;
    // Nothing wakes up on an object that is going, or in a scene being unloaded: a component that
    // never ran OnCreate needs no OnDestroy, so removal hooks can't keep adding work.
    if (_tearingDown || component.GetSceneObject().IsMarkedForDestruction()) return;
    HookCaller::Create(component);
    // OnCreate may have destroyed the component (a duplicate singleton) or deactivated the object.
    if (component.IsMarkedForDestruction() || !component.GetSceneObject().ActiveInHierarchy()) return;
    if (component._enabled && !component._enableCalled) {
        HookCaller::Enable(component);
        if (!component._started) QueueStart(component);
    }
}

void Scene::ActivateSubtree(SceneObject& root) {
    if (!_live || IsLifecycleSuspended() || !root.ActiveInHierarchy()) return;
    std::vector<SceneObject*> objects;
    root.CollectSubtree(objects);
    for (SceneObject* object : objects) {
        if (!object->ActiveInHierarchy()) continue;
        for (std::size_t i = 1; i < object->_components.size(); ++i) ActivateComponent(*object->_components[i]);
    }
}

void Scene::DeactivateComponent(Component& component) {
    if (component._enableCalled) HookCaller::Disable(component);
    component.StopAllRoutines();
}

void Scene::QueueStart(Component& component) {
    if (component._startQueued) return;
    component._startQueued = true;
    _pendingStart.push_back({&component, component.Handle()});
}

void Scene::RunPendingStarts() {
    // Starting one component may create others; they start in the same pass, before their first frame.
    while (!_pendingStart.empty()) {
        std::vector<PendingStart> batch;
        batch.swap(_pendingStart);
        for (const PendingStart& entry : batch) {
            if (!ObjectRegistry::IsAlive(entry.handle)) continue;
            Component& c = *entry.component;
            c._startQueued = false;
            if (c._started || c.IsMarkedForDestruction() || !c.IsActiveAndEnabled()) continue;
            HookCaller::Start(c);
        }
    }
}

void Scene::Activate() {
    _live = true;
    // By index: OnCreate may create objects; those ran their hooks as they were added.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        SceneObject& object = *_objects[i];
        if (!object.ActiveInHierarchy()) continue;
        for (std::size_t c = 1; c < object._components.size(); ++c) ActivateComponent(*object._components[c]);
    }
}

void Scene::MarkForRemoval(Object& object) { _pendingRemoval.push_back(object.Handle()); }

void Scene::RemoveDestroyed() {
    while (!_pendingRemoval.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(_pendingRemoval);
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
        if (_live) {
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
            if (_componentRemoved) _componentRemoved(*c);
        }
        FreeMarked(objects, components);
    }
}

void Scene::FreeMarked(const std::vector<SceneObject*>& objects, const std::vector<Component*>& components) {
    // Only this batch: anything a hook destroyed meanwhile gets its own hooks in the next batch.
    const std::unordered_set<const Component*> doomedComponents(components.begin(), components.end());
    const std::unordered_set<const SceneObject*> doomedObjects(objects.begin(), objects.end());
    std::erase_if(_components, [&](const Component* c) { return doomedComponents.contains(c); });
    for (auto& receivers : _receivers) {
        std::erase_if(receivers, [&](const Component* c) { return doomedComponents.contains(c); });
    }
    std::erase_if(_pendingStart, [&](const PendingStart& p) {
        return !ObjectRegistry::IsAlive(p.handle) || doomedComponents.contains(p.component);
    });
    // Single components first (their objects stay).
    for (Component* c : components) {
        SceneObject& owner = *c->_sceneObject;
        if (doomedObjects.contains(&owner)) continue;
        std::erase_if(owner._components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Detach destroyed objects from surviving parents.
    for (SceneObject* object : objects) {
        Transform& t = object->GetTransform();
        if (t._parent && !doomedObjects.contains(&t._parent->GetSceneObject())) std::erase(t._parent->_children, &t);
        t._parent = nullptr;
        for (Transform* child : t._children) {
            if (!doomedObjects.contains(&child->GetSceneObject())) child->_parent = nullptr;
        }
        t._children.clear();
    }
    std::erase_if(_objects, [&](const std::unique_ptr<SceneObject>& o) { return doomedObjects.contains(o.get()); });
}

void Scene::AdoptObjectsFrom(Scene& other) {
    for (auto& object : other._objects) {
        object->_scene = this;
        _objects.push_back(std::move(object));
    }
    _components.insert(_components.end(), other._components.begin(), other._components.end());
    for (unsigned h = 0; h < static_cast<unsigned>(RepeatingHook::Count); ++h) {
        _receivers[h].insert(_receivers[h].end(), other._receivers[h].begin(), other._receivers[h].end());
        other._receivers[h].clear();
    }
    other._objects.clear();
    other._components.clear();
}

void Scene::Teardown() {
    _tearingDown = true;
    // Objects that the teardown's hooks create are taken in the next round; they run no hooks.
    while (!_objects.empty()) {
        for (auto& object : _objects) {
            object->MarkForDestruction();
            _pendingRemoval.push_back(object->Handle());
        }
        RemoveDestroyed();
    }
    _tearingDown = false;
    _live = false;
}

namespace {
void MarkSubtree(SceneObject& object) {
    object.MarkForDestruction();
    for (auto& c : object.Components()) c->MarkForDestruction();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) MarkSubtree(object.ChildObject(i));
}
}  // namespace

void Destroy(SceneObject& object) {
    if (object.IsMarkedForDestruction()) return;
    MarkSubtree(object);
    object.GetScene().MarkForRemoval(object);
    // Children are listed too, so that each is found even after its parent is detached.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        std::vector<SceneObject*> stack{&object.ChildObject(i)};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            object.GetScene().MarkForRemoval(*o);
            for (std::size_t j = 0; j < o->ChildCount(); ++j) stack.push_back(&o->ChildObject(j));
        }
    }
}

void Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("A transform can't be destroyed on its own; destroy its scene object instead");
        return;
    }
    if (component.IsMarkedForDestruction()) return;
    component.MarkForDestruction();
    component.GetSceneObject().GetScene().MarkForRemoval(component);
}

}  // namespace engine
