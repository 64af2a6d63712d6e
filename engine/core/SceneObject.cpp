#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

namespace engine {

Engine& SceneObject::GetEngine() const { return _scene->GetEngine(); }

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->_sceneObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref._sceneObject = this;
    _components.push_back(std::move(component));
    _scene->OnComponentAdded(ref);
    return ref;
}

std::size_t SceneObject::ChildCount() const { return _transform->Children().size(); }

SceneObject& SceneObject::ChildObject(std::size_t index) const {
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
    const bool now = _activeSelf && (parent == nullptr || parent->_activeInHierarchy);
    if (now == _activeInHierarchy) return;  // nothing below changes either
    _activeInHierarchy = now;
    const bool runHooks = _scene->IsLive() && !_scene->IsLifecycleSuspended();
    if (runHooks) {
        // By index: a hook may add components to this object.
        for (std::size_t i = 1; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (now) {
                _scene->ActivateComponent(c);
            } else {
                _scene->DeactivateComponent(c);
            }
            if (_activeInHierarchy != now) return;  // a hook flipped us back; that call finished the job
        }
    }
    const std::vector<Transform*> children = _transform->Children();
    for (Transform* child : children) child->GetSceneObject().RefreshActiveInHierarchy();
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (Transform* child : _transform->Children()) child->GetSceneObject().CollectSubtree(out);
}

}  // namespace engine
