#pragma once
// The checks a scene passes once all its objects are built and their fields set: every required
// reference is set, and every manager its components reach through their scene is there.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SceneChecks {
public:
    // Where the component's fields were written: the JSON Pointer an error names.
    using PathOf = std::function<std::string(const Component&)>;

    // A fault throws ContentError naming `file` and the component's path.
    static void Run(const Scene& scene, const std::string& file, const PathOf& pathOf);
    // Every component of the scene, the objects' own transforms included, parents before children.
    static std::vector<Component*> Components(const Scene& scene);
};

}  // namespace engine
