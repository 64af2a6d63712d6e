#pragma once
// The base of every behaviour. A component lives on one scene object, which owns it.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;
class Collider;
struct Collision;
class Guides;
class HookCaller;

// Hooks called again and again; the scene keeps one list of receivers for each.
enum class RepeatingHook : unsigned { Frame = 0, PhysicsStep = 1, Gui = 2, Count = 3 };

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_sceneObject; }
    // The engine this component runs in (through its scene): routines, systems, settings.
    Engine& GetEngine() const;
    Transform& GetTransform() const;
    std::string Name() const override;
    // The registered type name, with namespace ("Support.InputSystem").
    std::string TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Runs the routine's first step now. Nothing starts on an inactive object (a warning is
    // logged and the handle is empty).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    // Lifecycle hooks: the engine calls them (through HookCaller) at the moments their names give.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // The three per-frame hooks tell the engine when a type does not override them, so that it
    // stops calling them (overrides must not call these base versions).
    virtual void OnFrame() { _unusedHooks |= 1u << static_cast<unsigned>(RepeatingHook::Frame); }
    virtual void OnPhysicsStep() { _unusedHooks |= 1u << static_cast<unsigned>(RepeatingHook::PhysicsStep); }
    virtual void OnTriggerEntry(Collider& other) { (void)other; }
    virtual void OnCollision(const Collision& collision) { (void)collision; }
    virtual void OnDestroy() {}
    virtual void OnGui() { _unusedHooks |= 1u << static_cast<unsigned>(RepeatingHook::Gui); }
    virtual void OnEdit() {}
    virtual void OnDrawGuides(Guides& guides) { (void)guides; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class HookCaller;
    friend class RoutineScheduler;

    SceneObject* _sceneObject = nullptr;
    int _routineCount = 0;
    unsigned _unusedHooks = 0;  // bits of RepeatingHook this type leaves to the base     // routines running on this component (stops skip the scan at 0)
    bool _enabled = true;
    bool _created = false;     // OnCreate has run
    bool _enableCalled = false;  // OnEnable ran last (rather than OnDisable)
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;   // OnDestroy has run
};

// Calls hooks on the engine's behalf. An exception that escapes a hook is logged at the exception
// level with the component's name and the frame goes on.
class HookCaller {
public:
    static void Create(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Start(Component& c);
    static void Frame(Component& c);
    static void PhysicsStep(Component& c);
    static void TriggerEntry(Component& c, Collider& other);
    static void Collide(Component& c, const Collision& collision);
    static void Destroy(Component& c);
    static void Gui(Component& c);
    static void Edit(Component& c);
    static void DrawGuides(Component& c, Guides& guides);

    static bool IsStarted(const Component& c) { return c._started; }
    static bool IsCreated(const Component& c) { return c._created; }
    static void MarkStartQueued(Component& c, bool queued) { c._startQueued = queued; }
    static bool IsStartQueued(const Component& c) { return c._startQueued; }
    static bool Uses(const Component& c, RepeatingHook hook) { return (c._unusedHooks & (1u << static_cast<unsigned>(hook))) == 0; }
    static void LogException(const Component& c, const char* hook, const char* what);
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return _sceneObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _sceneObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _sceneObject->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return _sceneObject->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _sceneObject->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
