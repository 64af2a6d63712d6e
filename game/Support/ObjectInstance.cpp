/*
 * Holds one copy through engine references and looks each up before use, since the copy may be
 * destroyed while the pool still keeps its record.
 */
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

engine::SceneObject* ObjectInstance::Reuse(engine::Vec3 position) {
    engine::SceneObject* sceneObject = _sceneObject.Get();
    if (!sceneObject) return nullptr;
    // The copy becomes active while still at its old position; only OnObjectReuse is sure to see
    // the new one.
    sceneObject->SetActive(true);
    sceneObject->GetTransform().SetPosition(position);
    if (_hasPoolObjectComponent) {
        if (PoolObject* poolObject = _poolObjectComponent.Get()) poolObject->OnObjectReuse();
    }
    // OnObjectReuse may have destroyed it.
    return _sceneObject.Get();
}

engine::SceneObject* ObjectInstance::Reuse(engine::Vec3 position, engine::Quat rotation) {
    engine::SceneObject* sceneObject = Reuse(position);
    // Looked up again because OnObjectReuse, run inside the call above, may have destroyed the
    // copy.
    if (engine::Transform* transform = _transform.Get()) transform->SetRotation(rotation);
    return sceneObject;
}

}  // namespace Support
