#pragma once
// A scene owns its scene objects. A live scene runs lifecycle hooks as objects come and go; a
// scene that is not live (one being loaded, or the store of templates) only holds data. The
// engine's bookkeeping on a scene (hook lists, starts, removal) is SceneLifecycle's, in
// engine/core/internal/.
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
    void SetBuildIndex(int index) { _buildIndex = index; }

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
    std::vector<SceneObject*> RootObjects() const;
    // "Root/Child" from a root of this scene; null when absent.
    SceneObject* Find(const std::string& path) const;
    // Components in creation order (the frame's iteration order).
    const std::vector<Component*>& AllComponents() const { return _components; }
    // Those of them that pass `filter`, in the same order, kept up to date as components come and
    // go: the first call for a filter looks at every component once, later ones cost a lookup.
    // Read it anew each frame; a scene torn down drops its lists.
    const std::vector<Component*>& ComponentsMatching(bool (*filter)(const Component&));

    bool IsLive() const { return _live; }
    // Goes live: OnCreate then OnEnable for each component of every active object, in creation
    // order; OnStart follows before the first frame.
    void Activate();

private:
    friend class SceneLifecycle;

    struct PendingStart {
        Component* component;
        ObjectHandle handle;
    };
    // The components that pass one filter, in creation order (pointer receivers, for example).
    struct ComponentIndex {
        bool (*filter)(const Component&);
        std::vector<Component*> members;
    };

    std::string _name;
    Engine* _engine = nullptr;
    int _buildIndex = -1;
    bool _live = false;
    int _lifecycleSuspended = 0;
    bool _tearingDown = false;  // Teardown is running: nothing new is activated
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _components;
    std::vector<Component*> _receivers[static_cast<unsigned>(RepeatingHook::Count)];
    std::vector<std::unique_ptr<ComponentIndex>> _indexes;  // by pointer: callers keep the lists
    std::vector<PendingStart> _pendingStart;
    std::function<void(Component&)> _componentRemoved;
    std::function<void(SceneObject&)> _objectDestroyed;
    std::vector<ObjectHandle> _pendingRemoval;
};

// Marks an object (with its children and components) or a single component for removal at the
// end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);

}  // namespace engine
