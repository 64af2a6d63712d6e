#pragma once
// Writes a scene object made by an editing operation as the entry a scene file holds for it: its
// name, its pose where it is not the default, and its components with the fields that differ from
// their type's defaults, so that reading the entry back makes the same object.
#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

class ObjectEntryWriter {
public:
    // { "name": ..., "position": [x, y, z], "components": [ { "type": ..., <changed fields> } ],
    //   "children": [ ... ] }. An object whose components refer to anything throws
    // std::logic_error: which text names a reference depends on the file it is written to.
    static nlohmann::ordered_json EntryOf(const SceneObject& object);
};

}  // namespace engine
