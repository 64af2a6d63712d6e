/*
 * Ties a scene object to its components and its place in the tree. The constructor attaches a
 * transform, and parent and children are read through it from then on. Whether an object is active
 * in the hierarchy is cached: a change combines the own flag with the parent's cached value, runs
 * component hooks if the scene is live, and then moves down to the children.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/SceneLifecycle.h"

namespace engine {

Engine& SceneObject::GetEngine() const { return _scene->GetEngine(); }

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    // Attached before anything else so that it takes index 0, which the activation loops skip; the
    // empty hook set keeps it off the repeating hooks.
    _transform = static_cast<Transform*>(&Attach(std::make_unique<Transform>(), 0));
}

SceneObject::~SceneObject() = default;

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    RIPOSTE_ASSERT(component != nullptr, "a null component was added");
    const Component& made = *component;
    // Typeid on a reference gives the dynamic type, so a derived component is looked up as itself.
    const TypeInfo* type = TypeRegistry::Find(typeid(made));
    return Attach(std::move(component), type ? type->repeatingHooks : ALL_REPEATING_HOOKS);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, RepeatingHookSet hooks) {
    return SceneLifecycle::AddComponent(*this, std::move(component), hooks);
}

std::size_t SceneObject::ChildCount() const { return _transform->Children().size(); }

SceneObject& SceneObject::ChildObject(std::size_t index) const {
    RIPOSTE_ASSERT(index < ChildCount(), "child index out of range");
    return _transform->Children()[index]->GetSceneObject();
}

SceneObject* SceneObject::ParentObject() const {
    Transform* parent = _transform->Parent();
    return parent ? &parent->GetSceneObject() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    const SceneObject* parent = ParentObject();
    // Relies on the parent's cached value being up to date, hence parents are refreshed before
    // children. Under an inactive parent, SetActive(true) changes only the own flag: the result
    // stays false and the next line returns.
    const bool now = _activeSelf && (parent == nullptr || parent->_activeInHierarchy);
    if (now == _activeInHierarchy) return;  // nothing below changes either
    _activeInHierarchy = now;
    const bool runHooks = _scene->IsLive() && !SceneLifecycle::IsSuspended(*_scene);
    if (runHooks) {
        // By index: a hook may add components to this object.
        for (std::size_t i = 1; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (now) {
                SceneLifecycle::ActivateComponent(*_scene, c);
            } else {
                SceneLifecycle::DeactivateComponent(c);
            }
            if (_activeInHierarchy != now) return;  // a hook flipped us back; that call finished the job
        }
    }
    // A copy, since hooks run further down may change the child list during the loop.
    const std::vector<Transform*> children = _transform->Children();
    for (Transform* child : children) child->GetSceneObject().RefreshActiveInHierarchy();
}

// Appends parents before their children: A with children B and C gives A, B, C.
void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (Transform* child : _transform->Children()) child->GetSceneObject().CollectSubtree(out);
}

}  // namespace engine
