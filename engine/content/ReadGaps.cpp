/*
 * Matches an object path against the recorded gaps of its own tree.
 */
#include "engine/content/ReadGaps.h"

namespace engine {

bool ReadGaps::IsMissing(const SceneObject* tree, const std::string& path) const {
    for (const auto& [gapTree, gap] : _missing) {
        // The "/" test keeps a gap at "A/B" from covering "A/BC".
        if (gapTree == tree && (path == gap || (path.starts_with(gap) && path.size() > gap.size() && path[gap.size()] == '/'))) return true;
    }
    return false;
}

}  // namespace engine
