#pragma once
// A scene owns its scene objects. A live scene runs lifecycle hooks as objects come and go; a
// scene that is not live (one being loaded, or the store of templates) only holds data.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int BuildIndex() const { return _buildIndex; }
    // The engine that runs this scene; every scene an engine makes or adopts has one.
    Engine& GetEngine() const {
        RIPOSTE_ASSERT(_engine != nullptr, "scene has no engine");
        return *_engine;
    }
    bool HasEngine() const { return _engine != nullptr; }
    // Engine use: set when the engine makes or adopts the scene.
    void SetEngine(Engine* engine) { _engine = engine; }
    void SetBuildIndex(int index) { _buildIndex = index; }

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
    std::vector<SceneObject*> RootObjects() const;
    // "Root/Child" from a root of this scene; null when absent.
    SceneObject* Find(const std::string& path) const;
    // Components in creation order (the frame's iteration order).
    const std::vector<Component*>& AllComponents() const { return _components; }
    // Calls `call` on every started, active and enabled receiver of `hook`, in creation order.
    void RunRepeatingHook(RepeatingHook hook, void (*call)(Component&));

    bool IsLive() const { return _live; }
    // Goes live: OnCreate then OnEnable for each component of every active object, in creation
    // order; OnStart follows before the first frame.
    void Activate();
    // While suspended, adding components runs no hooks (a template copy is finished first).
    void SuspendLifecycle() { ++_lifecycleSuspended; }
    void ResumeLifecycle() { --_lifecycleSuspended; }
    bool IsLifecycleSuspended() const { return _lifecycleSuspended > 0; }

    // Lifecycle bookkeeping, called by SceneObject and the engine.
    void OnComponentAdded(Component& component);
    void ActivateComponent(Component& component);  // OnCreate if needed, then OnEnable
    // Runs the activation of an object and its children that were built with hooks suspended.
    void ActivateSubtree(SceneObject& root);
    // Told about every component just before it is freed (physics drops its bodies here).
    void SetComponentRemovedListener(std::function<void(Component&)> listener) { _componentRemoved = std::move(listener); }
    void DeactivateComponent(Component& component);  // OnDisable, routines end
    void QueueStart(Component& component);
    void RunPendingStarts();
    void MarkForRemoval(Object& object);
    bool HasPendingRemovals() const { return !_pendingRemoval.empty(); }
    // Runs OnDisable/OnDestroy of everything marked, then frees it.
    void RemoveDestroyed();
    // Destroys every object (unloading): hooks first for all, memory freed after all.
    void Teardown();
    // Moves every object of `other` (not live) into this scene, which must not be live either.
    void AdoptObjectsFrom(Scene& other);

private:
    void FreeMarked(const std::vector<SceneObject*>& objects, const std::vector<Component*>& components);

    std::string _name;
    Engine* _engine = nullptr;
    int _buildIndex = -1;
    bool _live = false;
    int _lifecycleSuspended = 0;
    bool _tearingDown = false;  // Teardown is running: nothing new is activated
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _components;
    std::vector<Component*> _receivers[static_cast<unsigned>(RepeatingHook::Count)];
    struct PendingStart {
        Component* component;
        ObjectHandle handle;
    };
    std::vector<PendingStart> _pendingStart;
    std::function<void(Component&)> _componentRemoved;
    std::vector<ObjectHandle> _pendingRemoval;
};

// Marks an object (with its children and components) or a single component for removal at the
// end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);

}  // namespace engine
