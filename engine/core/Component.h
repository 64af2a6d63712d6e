#pragma once
// The base of every behaviour. A component lives on one scene object, which owns it.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/RepeatingHooks.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;
class Collider;
struct Collision;
class Guides;
class HookCaller;
class SceneLifecycle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const {
        RIPOSTE_ASSERT(_sceneObject != nullptr, "the component was never added to a scene object");
        return *_sceneObject;
    }
    // The engine this component runs in (through its scene): routines, systems, settings.
    Engine& GetEngine() const;
    Transform& GetTransform() const;
    std::string Name() const override;
    // The registered type name, with namespace ("Support.InputSystem").
    std::string TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Runs the routine's first step now. Nothing starts on an inactive object (a warning is
    // logged and the handle is empty).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    // Lifecycle hooks: the engine calls them at the moments their names give. Every base version
    // is empty, so an override may call it. OnFrame, OnPhysicsStep and OnGui reach only the types
    // that override them (see RepeatingHooks.h).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEntry(Collider& other) { (void)other; }
    virtual void OnCollision(const Collision& collision) { (void)collision; }
    virtual void OnDestroy() {}
    virtual void OnGui() {}
    virtual void OnEdit() {}
    virtual void OnDrawGuides(Guides& guides) { (void)guides; }

private:
    // The engine's side of a component (engine/core/internal/) reads and writes its state.
    friend class HookCaller;
    friend class SceneLifecycle;
    template <class T>
    friend struct RepeatingHooksOf;

    SceneObject* _sceneObject = nullptr;
    int _routineCount = 0;  // routines running on this component (stops skip the scan at 0)
    bool _enabled = true;
    bool _created = false;       // OnCreate has run
    bool _enableCalled = false;  // OnEnable ran last (rather than OnDisable)
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;  // OnDestroy has run
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return GetSceneObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return GetSceneObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return GetSceneObject().GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return GetSceneObject().GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return GetSceneObject().GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
