#pragma once
// Copies of often-used templates, made once and handed out again and again in strict rotation:
// each request takes the copy handed out longest ago, whether or not it is still in use.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Support/MonoSingleton.h"
#include "Support/ObjectInstance.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SceneObject.h"

namespace Support {

class PoolManager : public MonoSingleton<PoolManager> {
public:
    // Makes `poolSize` inactive copies of `templateObject` under a new container object
    // "<name> pool" below this manager. A template that already has a pool keeps it unchanged
    // (the new container stays behind, empty).
    void CreatePool(const engine::SceneObject& templateObject, int poolSize);
    // Whether `templateObject` has a pool (made by CreatePool, perhaps with no copies).
    bool HasPool(const engine::SceneObject& templateObject) const;
    // Hands out the next copy at `position` and returns it, for the caller to set it going.
    // Nothing happens (null) for a template without a pool, or with a pool made with no copies.
    engine::SceneObject* ReuseObject(const engine::SceneObject& templateObject, engine::Vec3 position);
    engine::SceneObject* ReuseObject(const engine::SceneObject& templateObject, engine::Vec3 position, engine::Quat rotation);

private:
    // The copies of one template, handed out in turn. A ring over a list that never changes
    // length rather than a queue that is rotated: rotating a deque takes and frees blocks as it
    // goes, which a pool handing out bullets every frame must not do.
    struct Pool {
        std::vector<ObjectInstance> copies;
        std::size_t next = 0;  // the copy to hand out next
    };

    // The next copy in rotation; none when there is none. A copy of the record, not a pointer into
    // the pool: the copy's OnObjectReuse may ask this pool again.
    std::optional<ObjectInstance> GetObjectToReuse(const engine::SceneObject& templateObject);

    // Keyed by the template's instance id, not its name: two templates may share a name.
    std::unordered_map<int, Pool> _poolDictionary;
};

}  // namespace Support
