#pragma once
// The checks a scene passes once all its objects are built and their fields set: every required
// reference is set, and every manager its components reach through their scene is there. Every
// fault of the scene is reported, but none that a fault reported already would explain.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class ReadFaults;

class SceneChecks {
public:
    // Where the component's fields were written: the JSON Pointer an error names.
    using PathOf = std::function<std::string(const Component&)>;

    // What the read left out for its faults: the checks judge nothing they would miss.
    struct Gaps {
        // Components with a refused field (or an override that was refused): their required
        // references are not judged. None when empty.
        std::function<bool(const Component&)> fieldsRefused;
        // An object, a component or an instance was not built: no manager is missed.
        bool partsMissing = false;
    };

    // Every fault goes to `faults`, naming `file` and the component's path.
    static void Run(const Scene& scene, const std::string& file, const PathOf& pathOf, const Gaps& gaps, ReadFaults& faults);
    // Every component of the scene, the objects' own transforms included, parents before children.
    static std::vector<Component*> Components(const Scene& scene);
};

}  // namespace engine
