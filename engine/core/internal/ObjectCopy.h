#pragma once
// Engine only: a deep copy of an object, its children and components with their authored fields,
// made through the field registry. References inside the copied hierarchy point into the copy.
// No hook runs: the caller suspends the scene's lifecycle (or fills a scene that is not live)
// and activates the copy once it is finished.
#include "engine/core/Scene.h"

namespace engine {

class ObjectCopy {
public:
    // The copy's root, made in `scene` under `parent` (a root object when null).
    static SceneObject& Into(Scene& scene, const SceneObject& original, Transform* parent);
};

}  // namespace engine
