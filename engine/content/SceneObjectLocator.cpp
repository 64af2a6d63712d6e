/*
 * Pairs file entries with scene objects by position, level by level, and records a pointer for
 * each object. An entry with "instance" ends the descent through the file, since the objects below
 * it have no entries of their own here. The result is keyed by object address, so it is of use
 * only while the scene keeps those objects.
 */
#include "engine/content/SceneObjectLocator.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Gives the whole subtree the one pointer of its instance entry.
void LocateCopy(const SceneObject& object, const std::string& pointer, const std::string& templateName,
                SceneObjectLocator::Locations& out) {
    out[&object] = {pointer, templateName};
    for (std::size_t i = 0; i < object.ChildCount(); ++i) LocateCopy(object.ChildObject(i), pointer, templateName, out);
}

void LocateList(const Json& entries, const std::vector<const SceneObject*>& objects, const std::string& pointer,
                SceneObjectLocator::Locations& out) {
    const std::size_t count = entries.is_array() ? entries.size() : 0;
    // Checked before indexing, as the loop uses one index for both lists. Only the counts are
    // compared, not the names.
    if (count != objects.size()) throw std::logic_error("the scene does not match its file at " + pointer);
    for (std::size_t i = 0; i < count; ++i) {
        const Json& entry = entries[i];
        const SceneObject& object = *objects[i];
        const std::string itemPointer = pointer + "/" + std::to_string(i);
        if (entry.contains("instance")) {
            LocateCopy(object, itemPointer, entry["instance"].get<std::string>(), out);
            continue;
        }
        out[&object] = {itemPointer, ""};
        std::vector<const SceneObject*> children;
        for (std::size_t c = 0; c < object.ChildCount(); ++c) children.push_back(&object.ChildObject(c));
        static const Json NONE = Json::array();
        // Goes down even without "children", so that an object with children its entry does not
        // list is caught as a mismatch.
        LocateList(entry.contains("children") ? entry["children"] : NONE, children, itemPointer + "/children", out);
    }
}

}  // namespace

SceneObjectLocator::Locations SceneObjectLocator::Locate(const Json& document, const Scene& scene) {
    Locations locations;
    const std::vector<SceneObject*> roots = scene.RootObjects();
    static const Json NONE = Json::array();
    LocateList(document.contains("objects") ? document["objects"] : NONE, {roots.begin(), roots.end()}, "/objects", locations);
    return locations;
}

}  // namespace engine
