#pragma once
// Which entry of a scene file made each object of the scene read from it: an edit of the file
// needs the JSON Pointer of the object it changes. Found by walking the file's entries beside
// the objects they made (the reader makes them in file order), so that two objects of one name
// are told apart.
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class SceneObject;

struct ObjectLocation {
    // The object's own entry ("/objects/1/children/0"); for an object of a template's copy, the
    // entry of the instance that placed the copy.
    std::string pointer;
    // For an object of a template's copy: the template's name. Empty for an object the file
    // writes out.
    std::string instanceOf;
};

class SceneObjectLocator {
public:
    using Locations = std::unordered_map<const SceneObject*, ObjectLocation>;

    // `document` is the file `scene` was read from. A scene that does not match it throws
    // std::logic_error.
    static Locations Locate(const nlohmann::json& document, const Scene& scene);
};

}  // namespace engine
