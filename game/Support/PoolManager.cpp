/*
 * Builds pools of template copies up front and hands them out by advancing an index around each
 * pool's list. Both ReuseObject overloads take a record from GetObjectToReuse, which moves the
 * index on, and then let that record activate and place the copy. Handing out therefore makes no
 * new objects.
 */
#include "Support/PoolManager.h"

#include <string>

#include "Extensions/ComponentExtensions.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace Support {

void PoolManager::CreatePool(const engine::SceneObject& templateObject, int poolSize) {
    const int key = templateObject.InstanceId();
    engine::Engine& engine = GetEngine();
    engine::SceneObject& container = GetSceneObject().GetScene().CreateObject(templateObject.Name() + " pool", &GetTransform());
    if (_poolDictionary.contains(key)) {
        Extensions::ComponentExtensions::SafeDebug(*this, templateObject.Name() + " prefab has already been added to the object pool",
                                                   engine::LogType::Warning);
        return;
    }
    Pool& pool = _poolDictionary[key];
    // A negative size is treated as 0, since the cast would otherwise turn it into a huge count.
    // The pool is still registered then, but empty.
    pool.copies.reserve(static_cast<std::size_t>(poolSize > 0 ? poolSize : 0));
    for (int i = 0; i < poolSize; ++i) {
        ObjectInstance& instance = pool.copies.emplace_back(engine.Instantiate(templateObject));
        instance.SetParent(&container.GetTransform());
    }
}

std::optional<ObjectInstance> PoolManager::GetObjectToReuse(const engine::SceneObject& templateObject) {
    auto it = _poolDictionary.find(templateObject.InstanceId());
    if (it == _poolDictionary.end()) {
        Extensions::ComponentExtensions::SafeDebug(*this, templateObject.Name() + " prefab has not been added to the object pool",
                                                   engine::LogType::Warning);
        return std::nullopt;
    }
    Pool& pool = it->second;
    // A pool made with no copies has nothing to hand out.
    if (pool.copies.empty()) return std::nullopt;
    const ObjectInstance instance = pool.copies[pool.next];
    // With three copies the index runs 0, 1, 2, 0. It moves on before the copy is reused, so a
    // request made from within OnObjectReuse gets the following copy.
    pool.next = (pool.next + 1) % pool.copies.size();
    return instance;
}

bool PoolManager::HasPool(const engine::SceneObject& templateObject) const { return _poolDictionary.contains(templateObject.InstanceId()); }

engine::SceneObject* PoolManager::ReuseObject(const engine::SceneObject& templateObject, engine::Vec3 position) {
    // The turn is used up even if the copy turns out to be destroyed and null is returned.
    std::optional<ObjectInstance> instance = GetObjectToReuse(templateObject);
    return instance ? instance->Reuse(position) : nullptr;
}

engine::SceneObject* PoolManager::ReuseObject(const engine::SceneObject& templateObject, engine::Vec3 position, engine::Quat rotation) {
    std::optional<ObjectInstance> instance = GetObjectToReuse(templateObject);
    return instance ? instance->Reuse(position, rotation) : nullptr;
}

}  // namespace Support
