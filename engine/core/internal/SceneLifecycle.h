#pragma once
// Engine only (game code never includes engine/core/internal/): the lifecycle bookkeeping of a
// scene. Components join the per-hook receiver lists as they are added; hooks run as objects are
// activated, started and removed; the end-of-frame pass frees what was destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/RepeatingHooks.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine;

class SceneLifecycle {
public:
    // Puts a component made elsewhere on `object`. `hooks` are the repeating hooks its type
    // overrides (RepeatingHooksOf); the component receives only those.
    static Component& AddComponent(SceneObject& object, std::unique_ptr<Component> component, RepeatingHookSet hooks);

    // Calls `call` on every started, active and enabled receiver of `hook`, in creation order.
    static void RunRepeatingHook(Scene& scene, RepeatingHook hook, void (*call)(Component&));
    // The scene's components that pass `filter`, kept up to date as components come and go. The
    // first call for a filter looks at every component once; the list lives as long as the scene.
    static const std::vector<Component*>& ComponentsMatching(Scene& scene, bool (*filter)(const Component&));

    // While suspended, adding components runs no hooks (a template copy is finished first).
    // Set when the engine makes or adopts the scene.
    static void SetEngine(Scene& scene, Engine* engine) { scene._engine = engine; }
    static void Suspend(Scene& scene) { ++scene._lifecycleSuspended; }
    static void Resume(Scene& scene) {
        RIPOSTE_ASSERT(scene._lifecycleSuspended > 0, "lifecycle resumed more often than suspended");
        --scene._lifecycleSuspended;
    }
    static bool IsSuspended(const Scene& scene) { return scene._lifecycleSuspended > 0; }
    // Runs the activation of an object and its children that were built with hooks suspended.
    static void ActivateSubtree(Scene& scene, SceneObject& root);

    static void ActivateComponent(Scene& scene, Component& component);  // OnCreate if needed, then OnEnable
    static void DeactivateComponent(Component& component);              // OnDisable, routines end
    static void RunPendingStarts(Scene& scene);

    // Told about every component just before it is freed (physics drops its bodies here).
    static void SetComponentRemovedListener(Scene& scene, std::function<void(Component&)> listener) {
        scene._componentRemoved = std::move(listener);
    }
    // Told about every object that Destroy named (not its children, nor what an unload takes)
    // after its hooks ran, while it is still whole.
    static void SetObjectDestroyedListener(Scene& scene, std::function<void(SceneObject&)> listener) {
        scene._objectDestroyed = std::move(listener);
    }
    // Destroy(): the object is marked now and listed for the end-of-frame removal.
    static void MarkForRemoval(Scene& scene, Object& object) {
        object.MarkForDestruction();
        scene._pendingRemoval.push_back(object.Handle());
    }
    static void Mark(Object& object) { object.MarkForDestruction(); }
    // Runs OnDisable/OnDestroy of everything marked, then frees it.
    static void RemoveDestroyed(Scene& scene);
    // Destroys every object (unloading): hooks first for all, memory freed after all.
    static void Teardown(Scene& scene);
    // Frees every object without running hooks (the scene's destructor).
    static void Release(Scene& scene);
    // Moves every object of `from` (not live) into `to`, which must not be live either.
    static void AdoptObjects(Scene& to, Scene& from);

private:
    static void ComponentAdded(Scene& scene, Component& component, RepeatingHookSet hooks);
    static void QueueStart(Scene& scene, Component& component);
    static void FreeMarked(Scene& scene, const std::vector<SceneObject*>& objects, const std::vector<Component*>& components);
};

}  // namespace engine
