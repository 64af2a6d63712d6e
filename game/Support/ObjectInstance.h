#pragma once
// One pooled copy, as its pool keeps it. Every field is set by the constructor and never changes.
#include "Support/PoolObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Support {

class ObjectInstance {
public:
    // Wraps a freshly made copy and deactivates it.
    explicit ObjectInstance(engine::SceneObject& objectInstance);

    // Makes `parent` the copy's parent, keeping its world position.
    void SetParent(engine::Transform* parent);
    // Activates the copy, places it, tells its PoolObject and returns it. A copy that something
    // else destroyed is skipped: its turn hands out nothing (null).
    engine::SceneObject* Reuse(engine::Vec3 position);
    // The same, then the rotation: OnObjectReuse sees the new position and the old rotation.
    engine::SceneObject* Reuse(engine::Vec3 position, engine::Quat rotation);

private:
    engine::Ref<PoolObject> _poolObjectComponent;  // on the copy's own object only; may be missing
    bool _hasPoolObjectComponent;
    engine::Ref<engine::SceneObject> _sceneObject;
    engine::Ref<engine::Transform> _transform;
};

}  // namespace Support
