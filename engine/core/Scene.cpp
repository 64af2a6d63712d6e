/*
 * Creates and looks up a scene's objects, brings the scene to life and queues objects for
 * destruction. Objects live on the heap behind unique_ptrs, so references to them survive growth
 * of the list. Hooks, component lists and the removal itself are left to SceneLifecycle; Destroy
 * only marks and lists what has to go.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/internal/SceneLifecycle.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Release runs before the members are destroyed, so it still finds the objects and lists intact.
Scene::~Scene() { SceneLifecycle::Release(*this); }

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *_objects.back();
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : _objects) {
        // Objects marked for destruction are left out, so Find doesn't start from them either.
        if (!object->GetTransform().Parent() && !object->IsMarkedForDestruction()) roots.push_back(object.get());
    }
    return roots;
}

const std::vector<Component*>& Scene::ComponentsMatching(bool (*filter)(const Component&)) {
    return SceneLifecycle::ComponentsMatching(*this, filter);
}

SceneObject* Scene::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    // Roots may share a name: when the rest of the path isn't under one, the next is tried.
    // "A/B/C" looks for root "A", then hands "B/C" to its transform; without a slash the head is
    // the whole path.
    for (SceneObject* root : RootObjects()) {
        if (root->Name() != head) continue;
        if (slash == std::string::npos) return root;
        if (Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return &found->GetSceneObject();
    }
    return nullptr;
}

void Scene::Activate() {
    _live = true;
    // By index: OnCreate may create objects; those ran their hooks as they were added.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        SceneObject& object = *_objects[i];
        if (!object.ActiveInHierarchy()) continue;
        const auto& components = object.Components();
        for (std::size_t c = 1; c < components.size(); ++c) SceneLifecycle::ActivateComponent(*this, *components[c]);
    }
}

namespace {
void MarkSubtree(SceneObject& object) {
    SceneLifecycle::Mark(object);
    for (auto& c : object.Components()) SceneLifecycle::Mark(*c);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) MarkSubtree(object.ChildObject(i));
}
}  // namespace

void Destroy(SceneObject& object) {
    if (object.IsMarkedForDestruction()) return;
    // The whole subtree is marked before anything is listed, so a later Destroy of a descendant
    // returns at the check above.
    MarkSubtree(object);
    Scene& scene = object.GetScene();
    SceneLifecycle::MarkForRemoval(scene, object);
    // Children are listed too, so that each is found even after its parent is detached.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        std::vector<SceneObject*> stack{&object.ChildObject(i)};
        // Depth first with an explicit stack, a parent before its children and the last child
        // first: a child with children X and Y is listed as child, Y, X.
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            SceneLifecycle::MarkForRemoval(scene, *o);
            for (std::size_t j = 0; j < o->ChildCount(); ++j) stack.push_back(&o->ChildObject(j));
        }
    }
}

void Destroy(Component& component) {
    // Tested before the mark, so the error is logged even when the transform's object is already
    // being destroyed.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("A transform can't be destroyed on its own; destroy its scene object instead");
        return;
    }
    if (component.IsMarkedForDestruction()) return;
    SceneLifecycle::MarkForRemoval(component.GetSceneObject().GetScene(), component);
}

}  // namespace engine
