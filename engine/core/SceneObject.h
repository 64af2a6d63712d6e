#pragma once
// An object of a scene: a name, an active flag, a layer, a transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/RepeatingHooks.h"

namespace engine {

class Component;
class Engine;
class Transform;
class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activation runs OnCreate (first time), OnEnable and queues OnStart; deactivation runs
    // OnDisable and ends the routines of every component below.
    void SetActive(bool active);

    Transform& GetTransform() const {
        RIPOSTE_ASSERT(_transform != nullptr, "a scene object without its transform");
        return *_transform;
    }
    Scene& GetScene() const {
        RIPOSTE_ASSERT(_scene != nullptr, "a scene object outside any scene");
        return *_scene;
    }
    // The engine this object's scene runs in.
    Engine& GetEngine() const;

    // The repeating hooks that T overrides are found here, from the static type, so that a type
    // that is never registered gets them too.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds a component made elsewhere. Its repeating hooks are those its registered type
    // overrides; a type that was never registered receives all of them.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    std::size_t ChildCount() const;
    SceneObject& ChildObject(std::size_t index) const;
    SceneObject* ParentObject() const;

private:
    friend class SceneLifecycle;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component, RepeatingHookSet hooks);
    void RefreshActiveInHierarchy();  // after a change of the own flag or of the parent
    void CollectSubtree(std::vector<SceneObject*>& out);

    Scene* _scene;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
    Transform* _transform = nullptr;
};

}  // namespace engine

// Member templates below need the complete component type.
#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::unique_ptr<Component>(std::move(component)), RepeatingHooksOf<T>::SET);
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->IsMarkedForDestruction()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
        if (c->IsMarkedForDestruction()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (T* found = ChildObject(i).GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !_activeInHierarchy) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        for (T* c : ChildObject(i).GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->ParentObject()) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine

#include "engine/core/Transform.h"
