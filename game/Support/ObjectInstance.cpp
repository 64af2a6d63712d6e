#include "Support/ObjectInstance.h"

namespace Support {

ObjectInstance::ObjectInstance(engine::SceneObject& objectInstance)
    : _sceneObject(&objectInstance), _transform(&objectInstance.GetTransform()) {
    objectInstance.SetActive(false);
    // Children are not searched: only the copy's own component is told.
    PoolObject* poolObject = objectInstance.GetComponent<PoolObject>();
    _poolObjectComponent = poolObject;
    _hasPoolObjectComponent = poolObject != nullptr;
}

void ObjectInstance::SetParent(engine::Transform* parent) {
    if (engine::Transform* transform = _transform.Get()) transform->SetParent(parent, true);
}

void ObjectInstance::Reuse(engine::Vec3 position) {
    engine::SceneObject* sceneObject = _sceneObject.Get();
    if (!sceneObject) return;
    sceneObject->SetActive(true);
    sceneObject->GetTransform().SetPosition(position);
    if (_hasPoolObjectComponent) {
        if (PoolObject* poolObject = _poolObjectComponent.Get()) poolObject->OnObjectReuse();
    }
}

void ObjectInstance::Reuse(engine::Vec3 position, engine::Quat rotation) {
    Reuse(position);
    if (engine::Transform* transform = _transform.Get()) transform->SetRotation(rotation);
}

}  // namespace Support
