/*
 * Keeps the scenes in the order they were added; a build index is a position in that list.
 */
#include "engine/core/SceneList.h"

namespace engine {

int SceneList::Add(std::string name, Builder builder) {
    _entries.push_back({std::move(name), std::move(builder)});
    return Count() - 1;
}

// If names repeat, the lowest index wins.
int SceneList::IndexOf(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        if (_entries[static_cast<std::size_t>(i)].name == name) return i;
    }
    return -1;
}

}  // namespace engine
